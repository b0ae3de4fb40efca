/*
 * Answers questions about the machine and holds the application's display, pacing and quality
 * settings in one process-wide record. Getters and setters of stored values go through With, which
 * locks that record, so several threads may call them. Memory size and model are read from the
 * system when first asked for and then kept, while a language that was not set is worked out from
 * the locale on each call. OperatingSystem and ProcessorType bypass the record and ask the system
 * each time. Reset puts the defaults back.
 */
#include "platform/engine/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>

namespace engine {
namespace {

// An empty optional, or a memoryMb of 0, means the value is not known yet and its getter has to
// look it up. The values are kept apart from the mutex so that Reset can assign a fresh set; a
// mutex cannot be assigned.
struct DeviceValues {
    int memoryMb = 0;
    std::optional<std::string> model;
    std::optional<engine::SystemLanguage> language;
    std::optional<std::string> locale;
    bool mobile = true;
    bool android = true;
    Resolution current;
    std::vector<Resolution> supported;
    int targetFrameRate = -1;
    int vSyncCount = 1;
    std::vector<std::string> qualityNames = {"Very Low", "Low", "Medium", "High", "Very High"};
    int qualityLevel = 4;
    int sleepTimeout = Device::kSystemSleepSetting;
    bool quitRequested = false;
};

struct DeviceState {
    std::mutex mutex;
    DeviceValues values;
};

DeviceState& State() {
    // Built on first use, so a caller running during static initialization finds it ready.
    static DeviceState state;
    return state;
}

// Runs f on the values under the lock.
template <typename F>
auto With(F f) {
    DeviceState& s = State();
    // The mutex is not recursive: f must not call a Device function that itself uses With. The
    // plain auto return type drops references, so callers get a copy made under the lock.
    std::lock_guard lock(s.mutex);
    return f(s.values);
}

std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    // A file that cannot be opened leaves line empty, which DeviceModel takes as no answer.
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

// The value after "key:" on the first matching line of a "key: value" file.
std::string FieldOf(const char* path, std::string_view key) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // Searching backwards from position 0 can only match at the start of the line, so this is
        // a prefix test.
        if (line.rfind(key, 0) != 0) continue;
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        const size_t start = line.find_first_not_of(" \t", colon + 1);
        return start == std::string::npos ? std::string() : line.substr(start);
    }
    return {};
}

int ReadMemoryMb() {
    const std::string total = FieldOf("/proc/meminfo", "MemTotal");  // "16318228 kB"
    // atoll stops at the space, so "16318228 kB" becomes 16318228 and then 15935 MB by integer
    // division. A missing field gives 0.
    const long long kb = std::atoll(total.c_str());
    return kb > 0 ? static_cast<int>(kb / 1024) : 0;
}

std::string EnvironmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to an empty string counts as unset, and the next name is tried.
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

}  // namespace

int Device::SystemMemorySize() {
    return With([&](DeviceValues& s) {
        // A failed read leaves 0 here, so the next call tries again.
        if (s.memoryMb <= 0) s.memoryMb = ReadMemoryMb();
        return s.memoryMb;
    });
}

void Device::SetSystemMemorySize(int megabytes) {
    return With([&](DeviceValues& s) {
        s.memoryMb = megabytes;
    });
}

std::string Device::DeviceModel() {
    return With([&](DeviceValues& s) {
        // A model set to an empty string still counts as set and prevents the lookup.
        if (!s.model) {
            const std::string product = FirstLine("/sys/class/dmi/id/product_name");
            const std::string vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
            if (product.empty()) s.model = "Linux PC";
            else s.model = vendor.empty() ? product : product + " (" + vendor + ")";
        }
        return *s.model;
    });
}

void Device::SetDeviceModel(std::string model) {
    return With([&](DeviceValues& s) {
        s.model = std::move(model);
    });
}

std::string Device::OperatingSystem() {
    utsname names{};
    std::string os = "Linux";
    if (uname(&names) == 0) os = std::string(names.sysname) + " " + names.release;
    std::string pretty = FieldOf("/etc/os-release", "PRETTY_NAME");
    pretty.erase(std::remove(pretty.begin(), pretty.end(), '"'), pretty.end());
    if (!pretty.empty()) os += " (" + pretty + ")";
    return os;
}

std::string Device::ProcessorType() {
    std::string model = FieldOf("/proc/cpuinfo", "model name");
    // Without a "model name" line the machine's architecture name from uname stands in.
    if (!model.empty()) return model;
    utsname names{};
    return uname(&names) == 0 ? std::string(names.machine) : std::string("Unknown");
}

engine::SystemLanguage Device::LanguageFromLocale(std::string_view locale) {
    const size_t end = locale.find_first_of("_.@-");
    // With no separator, end is npos and the whole text is kept. "pt_BR.UTF-8" is cut to "pt" and
    // gives Portuguese; "C.UTF-8" is cut to "C" and gives Unknown. The comparison is
    // case-sensitive.
    const std::string_view code = locale.substr(0, end);
    for (const SystemLanguageInfo& info : kSystemLanguages) {
        if (code == info.code) return info.language;
    }
    return SystemLanguage::Unknown;
}

engine::SystemLanguage Device::SystemLanguageValue() {
    return With([&](DeviceValues& s) {
        // A language set directly wins over a set locale, and that over the environment. A locale
        // set to an empty string still hides the environment and gives Unknown.
        if (s.language) return *s.language;
        return LanguageFromLocale(s.locale ? *s.locale : EnvironmentLocale());
    });
}

std::string Device::SystemLanguage() { return LanguageName(SystemLanguageValue()); }

void Device::SetSystemLanguage(engine::SystemLanguage language) {
    return With([&](DeviceValues& s) {
        s.language = language;
    });
}

void Device::SetLocale(std::string locale) {
    return With([&](DeviceValues& s) {
        // A language set earlier would otherwise keep winning over the new locale.
        s.language.reset();
        s.locale = std::move(locale);
    });
}

bool Device::IsMobilePlatform() {
    return With([&](DeviceValues& s) {
        return s.mobile;
    });
}

bool Device::IsAndroid() {
    return With([&](DeviceValues& s) {
        return s.android;
    });
}

void Device::SetPlatform(bool mobile, bool android) {
    return With([&](DeviceValues& s) {
        s.mobile = mobile;
        s.android = android;
    });
}

// Width and height each take the lock separately; a caller that needs a matching pair should call
// CurrentResolution once.
int Device::ScreenWidth() { return CurrentResolution().width; }
int Device::ScreenHeight() { return CurrentResolution().height; }

void Device::SetScreenSize(int width, int height) {
    return With([&](DeviceValues& s) {
        // The refresh rate stays as it was; SetCurrentResolution replaces all three.
        s.current.width = width;
        s.current.height = height;
    });
}

Resolution Device::CurrentResolution() {
    return With([&](DeviceValues& s) {
        return s.current;
    });
}

void Device::SetCurrentResolution(Resolution resolution) {
    return With([&](DeviceValues& s) {
        s.current = resolution;
    });
}

std::vector<Resolution> Device::SupportedResolutions() {
    return With([&](DeviceValues& s) {
        return s.supported;
    });
}

void Device::SetSupportedResolutions(std::vector<Resolution> resolutions) {
    return With([&](DeviceValues& s) {
        s.supported = std::move(resolutions);
    });
}

int Device::TargetFrameRate() {
    return With([&](DeviceValues& s) {
        return s.targetFrameRate;
    });
}

void Device::SetTargetFrameRate(int fps) {
    return With([&](DeviceValues& s) {
        // Zero and negative rates are all stored as -1, so readers have one value to test for the
        // default.
        s.targetFrameRate = fps <= 0 ? -1 : fps;
    });
}

int Device::VSyncCount() {
    return With([&](DeviceValues& s) {
        return s.vSyncCount;
    });
}

void Device::SetVSyncCount(int count) {
    return With([&](DeviceValues& s) {
        s.vSyncCount = std::clamp(count, 0, 4);
    });
}

int Device::QualityLevel() {
    return With([&](DeviceValues& s) {
        return s.qualityLevel;
    });
}

void Device::SetQualityLevel(int level) {
    return With([&](DeviceValues& s) {
        // With the five default names the range is 0 to 4, so 9 is stored as 4. The clamp needs a
        // list that is not empty.
        s.qualityLevel = std::clamp(level, 0, static_cast<int>(s.qualityNames.size()) - 1);
    });
}

std::vector<std::string> Device::QualityNames() {
    return With([&](DeviceValues& s) {
        return s.qualityNames;
    });
}

std::string Device::QualityName(int level) {
    return With([&](DeviceValues& s) -> std::string {
        if (level < 0 || level >= static_cast<int>(s.qualityNames.size())) return {};
        return s.qualityNames[static_cast<size_t>(level)];
    });
}

int Device::SleepTimeout() {
    return With([&](DeviceValues& s) {
        return s.sleepTimeout;
    });
}

void Device::SetSleepTimeout(int timeout) {
    return With([&](DeviceValues& s) {
        // Stored unclamped, because the negative values kNeverSleep and kSystemSleepSetting have
        // their own meaning.
        s.sleepTimeout = timeout;
    });
}

void Device::RequestQuit() {
    return With([&](DeviceValues& s) {
        // Only raises a flag for others to poll through QuitRequested; here only Reset lowers it.
        s.quitRequested = true;
    });
}

bool Device::QuitRequested() {
    return With([&](DeviceValues& s) {
        return s.quitRequested;
    });
}

void Device::Reset() {
    // Also forgets the cached memory size and model, so the next request reads them again.
    With([](DeviceValues& s) { s = DeviceValues{}; });
}

}  // namespace engine
