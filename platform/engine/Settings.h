#pragma once
// Stored key-value settings: 32-bit integers, 32-bit floats and strings under text keys.
// PlayerPrefs is the static facade the game calls; the backend behind it is SQLite in the
// data folder for the game and memory for tests. Reading a key stored with another type
// gives the default, as the engine the game was written for does.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    virtual void Save() = 0;
};

class MemorySettings : public SettingsBackend {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

private:
    using Value = std::variant<int, float, std::string>;
    template <typename T>
    T Get(std::string_view key, T defaultValue);
    void Put(std::string_view key, Value value);

    std::mutex mutex_;
    std::map<std::string, Value, std::less<>> values_;
};

// One SQLite file in WAL mode; every Set and Delete is its own committed transaction, so a
// killed process keeps every write that returned. A file that is not a readable settings
// store is moved aside to "<file>.corrupt-<n>" and a fresh store is started; when no file
// can be used at all the store lives in memory for the session. Both cases are logged.
class SqliteSettings : public SettingsBackend {
public:
    explicit SqliteSettings(std::filesystem::path file);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    // "<data folder>/settings.db".
    static std::shared_ptr<SqliteSettings> OpenInDataFolder();

    const std::filesystem::path& File() const { return file_; }
    bool IsPersistent() const;  // false when it fell back to memory

    int GetInt(std::string_view key, int defaultValue) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override;

private:
    struct Impl;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
};

class PlayerPrefs {
public:
    static int GetInt(std::string_view key, int defaultValue = 0) { return Backend().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) { return Backend().GetFloat(key, defaultValue); }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Backend().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Backend().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Backend().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Backend().SetString(key, value); }
    static bool HasKey(std::string_view key) { return Backend().HasKey(key); }
    static void DeleteKey(std::string_view key) { Backend().DeleteKey(key); }
    static void DeleteAll() { Backend().DeleteAll(); }
    static void Save() { Backend().Save(); }

    // Chooses the backend (start-up, tests); nullptr installs a fresh MemorySettings.
    // Not to be called while another thread is using the store.
    static void Use(std::shared_ptr<SettingsBackend> backend);
    static SettingsBackend& Backend();
};

}  // namespace engine
