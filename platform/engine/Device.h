#pragma once
// What the game asks of the device and the application: hardware facts, display mode,
// frame-rate and quality settings, platform flags, identity and quit. Hardware facts are
// read from the system once; every value can be overridden (backends, tests), and
// Reset() returns to the defaults.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Numbered like the platform the game code was written for, so values compare directly.
enum class SystemLanguage {
    English = 10,
    French = 14,
    German = 15,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Polish = 27,
    Portuguese = 28,
    Russian = 30,
    Spanish = 34,
    Vietnamese = 39,
    Unknown = 42,
};

struct SystemLanguageInfo {
    const char* code;  // the locale's language part: "fr" in "fr_FR.UTF-8"
    SystemLanguage language;
    const char* name;
};

inline constexpr SystemLanguageInfo kSystemLanguages[] = {
    {"en", SystemLanguage::English, "English"},       {"fr", SystemLanguage::French, "French"},
    {"de", SystemLanguage::German, "German"},         {"it", SystemLanguage::Italian, "Italian"},
    {"ja", SystemLanguage::Japanese, "Japanese"},     {"ko", SystemLanguage::Korean, "Korean"},
    {"pl", SystemLanguage::Polish, "Polish"},         {"pt", SystemLanguage::Portuguese, "Portuguese"},
    {"ru", SystemLanguage::Russian, "Russian"},       {"es", SystemLanguage::Spanish, "Spanish"},
    {"vi", SystemLanguage::Vietnamese, "Vietnamese"},
};

struct RefreshRate {
    unsigned numerator = 0;
    unsigned denominator = 1;
    double Hz() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
};

struct Resolution {
    int width = 0;
    int height = 0;
    RefreshRate refreshRateRatio;
};

class Device {
public:
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;

    // Hardware and system.
    static int SystemMemorySize();  // MB
    static void SetSystemMemorySize(int megabytes);  // 0 or less: read /proc/meminfo again
    static std::string DeviceModel();
    static std::string OperatingSystem();
    static std::string ProcessorType();
    static void SetDeviceModel(std::string model);
    // From the first set of LC_ALL, LC_MESSAGES, LANG ("fr_FR.UTF-8" gives "French");
    // "Unknown" for a language the game does not know.
    static std::string SystemLanguage();
    static engine::SystemLanguage SystemLanguageValue();
    static void SetSystemLanguage(engine::SystemLanguage language);
    static void SetLocale(std::string locale);  // read instead of the environment
    static engine::SystemLanguage LanguageFromLocale(std::string_view locale);
    static constexpr const char* LanguageName(engine::SystemLanguage language) {
        for (const SystemLanguageInfo& info : kSystemLanguages) {
            if (info.language == language) return info.name;
        }
        return "Unknown";
    }

    // Platform flags: the stand-ins serve what the phone would, so mobile and Android are on.
    static bool IsMobilePlatform();
    static bool IsAndroid();
    static bool IsEditor() { return false; }
    static void SetPlatform(bool mobile, bool android);

    // Identity.
    static constexpr const char* AppIdentifier() { return "com.halden.torvane"; }
    static constexpr const char* AppVersion() { return "1.0.32"; }
    static constexpr const char* ProductName() { return "Torvane"; }

    // Display, as the video backend reports it; 0 means unknown.
    static int ScreenWidth();
    static int ScreenHeight();
    static void SetScreenSize(int width, int height);
    static Resolution CurrentResolution();
    static void SetCurrentResolution(Resolution resolution);
    static std::vector<Resolution> SupportedResolutions();
    static void SetSupportedResolutions(std::vector<Resolution> resolutions);

    // Frame pacing and quality. A target of -1 means the platform default.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static int QualityLevel();
    static void SetQualityLevel(int level);  // clamped to the list
    static std::vector<std::string> QualityNames();
    static std::string QualityName(int level);  // empty outside the list
    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);

    static void RequestQuit();
    static bool QuitRequested();

    static void Reset();
};

}  // namespace engine
