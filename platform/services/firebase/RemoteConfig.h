#pragma once
// Remote configuration: in-app defaults, a fetch from the stand-in server (the file
// assets/remote/console.json, or the --remote-config file), activation, and the values by key.
// Activated values and the last fetch survive a restart in <data>/remote_config.json, like
// the real cache. A fetch gives up after the fetch time-out (5 s), which is shorter than the
// start-up loading bar.
//
// Server file: a JSON object of key to value (text as is; numbers, booleans, objects and
// lists as their JSON text), or the console's template form {"parameters": {key:
// {"defaultValue": {"value": text}}}}. A missing file serves no values; a malformed one
// fails the fetch.
//
// Script "remoteConfig": {"setDefaults", "fetch", "activate"} — a fetch entry may carry
// "lastFetchStatus": "Failure" (with "reason": "Throttled") to complete without faulting
// while reporting an unsuccessful fetch. A fetch answering later than the time-out faults at
// the time-out; "never" leaves the task pending for good.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/DateTime.h"
#include "platform/services/Delivery.h"
#include "platform/services/Task.h"
#include "platform/services/firebase/ConfigValue.h"

namespace engine::services {

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

const char* LastFetchStatusName(LastFetchStatus status);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Success;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    DateTime fetchTime;  // of the last successful fetch; the Unix epoch when there was none
    DateTime throttledEndTime;
};

// Error codes of faulted remote-config tasks.
enum class RemoteConfigError { Scripted = 1, Timeout = 2, Network = 3, ServerFile = 4 };

// An in-app default, stored as text the way the service stores it.
class ConfigDefault {
public:
    ConfigDefault(bool v) : text_(v ? "true" : "false") {}
    ConfigDefault(int v) : text_(std::to_string(v)) {}
    ConfigDefault(int64_t v) : text_(std::to_string(v)) {}
    ConfigDefault(float v);
    ConfigDefault(double v);
    ConfigDefault(const char* v) : text_(v) {}
    ConfigDefault(std::string v) : text_(std::move(v)) {}
    ConfigDefault(std::string_view v) : text_(v) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

class RemoteConfig {
public:
    static constexpr double kDefaultFetchTimeout = 5.0;
    // The longest value served or cached; the game's largest is a few kilobytes.
    static constexpr size_t kMaxValueBytes = 64 * 1024;

    static RemoteConfig& DefaultInstance();

    Task<> SetDefaultsAsync(const std::vector<std::pair<std::string, ConfigDefault>>& defaults);
    Task<> FetchAsync(TimeSpan cacheExpiration);
    // True when fetched values replaced the active ones, false when there was nothing new.
    Task<bool> ActivateAsync();

    ConfigValue GetValue(std::string_view key);
    std::vector<std::string> Keys();
    const ConfigInfo& Info();

    void SetFetchTimeout(double seconds) { fetchTimeout_ = seconds; }
    // Overrides the server file (else --remote-config, else assets/remote/console.json).
    void SetServerFile(std::filesystem::path file) { serverFile_ = std::move(file); }

    // The server file's values; nullopt when the text is not a valid server file.
    static std::optional<std::map<std::string, std::string>> ParseServerValues(std::string_view text);

private:
    void EnsureLoaded();
    void Persist() const;
    void CompleteFetch(const TaskSource<>& source, const CallScript& call, TimeSpan cacheExpiration);
    void FailFetch(const TaskSource<>& source, RemoteConfigError code, std::string message);
    std::optional<std::filesystem::path> ServerFile() const;

    Delivery delivery_;
    bool loaded_ = false;
    double fetchTimeout_ = kDefaultFetchTimeout;
    std::optional<std::filesystem::path> serverFile_;
    std::map<std::string, std::string, std::less<>> defaults_;
    std::map<std::string, std::string, std::less<>> active_;
    std::map<std::string, std::string, std::less<>> fetched_;
    bool fetchedPending_ = false;  // fetched values newer than the active ones
    ConfigInfo info_;
};

}  // namespace engine::services
