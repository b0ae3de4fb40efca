/*
 * Keeps three maps of text values (defaults, fetched and active) and answers a lookup from the
 * active map first, then from the defaults. A fetch reads the server file into the fetched map and
 * marks it pending; activation copies that map over the active one and clears the mark. Both save
 * the outcome to a cache file, which is read back once, before the maps are first used. Results
 * reach the caller through tasks that are completed by delayed callbacks.
 */
#include "platform/services/firebase/RemoteConfig.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/engine/Clock.h"
#include "platform/engine/Files.h"
#include "platform/engine/JsonInput.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/Services.h"
#include "platform/services/net/Reachability.h"

namespace engine::services {
namespace {

using nlohmann::json;
constexpr const char* kTag = "[RemoteConfig]";
constexpr double kUsualFetchDelay = 0.3;
constexpr double kUsualLocalDelay = 0.05;

std::filesystem::path CacheFile() { return DataFolder::File("remote_config.json"); }

DateTime Epoch() { return DateTime::FromUnixSeconds(0); }

// Strings pass through without quotes; other JSON becomes its compact text, so 1.5 gives "1.5" and
// [1, 2] gives "[1,2]".
std::string TextOf(const json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump();
}

template <typename Map>
json ToJson(const Map& m) {
    json o = json::object();
    for (const auto& [k, v] : m) o[k] = v;
    return o;
}

// A value longer than any the game uses is refused whole, with one line, so that neither the
// log, the cache nor the stored settings grow with what a server or a planted cache sends.
bool FitsInAValue(const std::string& key, size_t size) {
    // The limit counts bytes and is inclusive: 65536 bytes pass, 65537 are refused.
    if (size <= RemoteConfig::kMaxValueBytes) return true;
    Log::Warningf("{} the value of {} is {} bytes, more than {}; it is ignored", kTag, Log::Excerpt(key, 64), size,
                  RemoteConfig::kMaxValueBytes);
    return false;
}

template <typename Map>
void FromJson(const json& o, Map& m) {
    // Clearing first means that input which is not an object leaves an empty map, not the old
    // values.
    m.clear();
    if (!o.is_object()) return;
    for (const auto& [k, v] : o.items()) {
        // The cache is written with string values only, so a value of another type is skipped here
        // and not converted.
        if (v.is_string() && FitsInAValue(k, v.template get_ref<const std::string&>().size())) {
            m[k] = v.template get<std::string>();
        }
    }
}

// A refused text leaves its key out of the map, so after activation a lookup of that key falls
// back to the in-app default.
void Keep(std::map<std::string, std::string>& values, const std::string& key, std::string text) {
    if (FitsInAValue(key, text.size())) values[key] = std::move(text);
}

}  // namespace

const char* LastFetchStatusName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
    }
    return "Failure";
}

// The float is formatted as a float: 0.1f gives "0.1", while widening it to double first would
// give "0.10000000149011612".
ConfigDefault::ConfigDefault(float v) : text_(fmt::format("{}", v)) {}
ConfigDefault::ConfigDefault(double v) : text_(fmt::format("{}", v)) {}

RemoteConfig& RemoteConfig::DefaultInstance() { return Services::Get().Ensure<RemoteConfig>(); }

std::optional<std::map<std::string, std::string>> RemoteConfig::ParseServerValues(std::string_view text) {
    const json root = JsonInput::Parse(text, "The remote-config server file");
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    std::map<std::string, std::string> values;
    // An object under "parameters" selects the template form, and the keys beside it are then
    // ignored. If "parameters" holds anything else, the file is read as the flat form and
    // "parameters" is an ordinary key.
    if (auto p = root.find("parameters"); p != root.end() && p->is_object()) {
        for (const auto& [key, parameter] : p->items()) {
            // An entry without a usable defaultValue is passed over and does not make the whole
            // file invalid.
            if (!parameter.is_object()) continue;
            const auto d = parameter.find("defaultValue");
            if (d == parameter.end() || !d->is_object()) continue;
            const auto v = d->find("value");
            if (v != d->end() && !v->is_null()) Keep(values, key, TextOf(*v));
        }
        return values;
    }
    for (const auto& [key, value] : root.items()) {
        // A null counts as no value, so the key is left out and does not become the text "null".
        if (!value.is_null()) Keep(values, key, TextOf(value));
    }
    return values;
}

void RemoteConfig::EnsureLoaded() {
    if (loaded_) return;
    // Set before the read, so a missing or broken cache is tried once and the object carries on
    // with empty maps.
    loaded_ = true;
    // The epoch stands for "no fetch yet". It is set ahead of the early returns below, so they
    // leave that meaning in place.
    info_.fetchTime = Epoch();
    info_.throttledEndTime = Epoch();
    std::string text;
    if (!Files::ReadAllText(CacheFile(), text)) return;
    const json cache = JsonInput::Parse(text, "The remote-config cache");
    if (cache.is_discarded() || !cache.is_object()) {
        Log::Warningf("{} the cached values do not parse; starting without them", kTag);
        return;
    }
    FromJson(JsonValue(cache, "active", json::object()), active_);
    // A true flag restores a fetch that was never activated before the restart, so ActivateAsync
    // can still apply it.
    fetchedPending_ = JsonValue(cache, "fetchedPending", false);
    // The fetched values are kept apart only while they wait for activation.
    if (fetchedPending_) FromJson(JsonValue(cache, "fetched", json::object()), fetched_);
    else fetched_ = active_;
    const int64_t fetchTime = JsonValue(cache, "fetchTime", int64_t{-1});
    if (fetchTime >= 0) info_.fetchTime = DateTime::FromFileTimeUtc(fetchTime);
}

void RemoteConfig::Persist() const {
    json cache;
    cache["active"] = ToJson(active_);
    if (fetchedPending_) cache["fetched"] = ToJson(fetched_);
    cache["fetchedPending"] = fetchedPending_;
    // The epoch is written as -1, which EnsureLoaded reads back as "no fetch yet" because it
    // accepts only times of zero or more.
    cache["fetchTime"] = info_.fetchTime == Epoch() ? int64_t{-1} : info_.fetchTime.ToFileTimeUtc();
    Files::WriteAllTextAtomic(CacheFile(), cache.dump(1));
}

std::optional<std::filesystem::path> RemoteConfig::ServerFile() const {
    if (serverFile_) return serverFile_;
    // An empty path in the option counts as not given, whereas a path set through SetServerFile is
    // returned as it is.
    if (const auto& option = Services::Get().Options().remoteConfigFile; option && !option->empty()) return option;
    return Resources::RemotePath("console.json");
}

Task<> RemoteConfig::SetDefaultsAsync(const std::vector<std::pair<std::string, ConfigDefault>>& defaults) {
    EnsureLoaded();
    TaskSource<> source;
    const CallScript call = Services::Get().Script().Next("remoteConfig", "setDefaults");
    // The defaults are captured by copy because the callback can run after the caller's vector is
    // gone.
    delivery_.Answer(call, kUsualLocalDelay, [this, source, call, defaults] {
        if (!call.Succeeds()) {
            Log::Warningf("{} setting defaults failed (code {})", kTag, call.code);
            source.SetError({ServiceDomain::RemoteConfig, call.code, "setting the defaults failed"});
            return;
        }
        // The new set replaces the old one whole. A key that appears twice in the list keeps its
        // last value. Defaults are not written to the cache, so they must be set again after a
        // restart.
        defaults_.clear();
        for (const auto& [key, value] : defaults) defaults_[key] = value.Text();
        Log::Infof("{} {} defaults set", kTag, defaults_.size());
        source.SetResult(Unit{});
    });
    return source.GetTask();
}

// The fetched map, its pending mark and the fetch time stay untouched, so values from an earlier
// fetch can still be activated after a failure.
void RemoteConfig::FailFetch(const TaskSource<>& source, RemoteConfigError code, std::string message) {
    info_.lastFetchStatus = LastFetchStatus::Failure;
    info_.lastFetchFailureReason = FetchFailureReason::Error;
    Log::Warningf("{} fetch failed: {}", kTag, message);
    source.SetError({ServiceDomain::RemoteConfig, static_cast<int>(code), std::move(message)});
}

Task<> RemoteConfig::FetchAsync(TimeSpan cacheExpiration) {
    EnsureLoaded();
    TaskSource<> source;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    Log::Infof("{} fetch requested (cache expiry {} s)", kTag, cacheExpiration.TotalSeconds());
    // Tested before the script entry is taken, so an offline fetch does not use up a scripted
    // answer.
    if (!Reachability::IsReachable()) {
        delivery_.After(kUsualFetchDelay, [this, source] {
            FailFetch(source, RemoteConfigError::Network, "the network is not reachable");
        });
        return source.GetTask();
    }
    const CallScript call = Services::Get().Script().Next("remoteConfig", "fetch");
    // No callback is scheduled here, not even the time-out, so the last fetch status stays Pending
    // along with the task.
    if (!call.Answers()) {
        Log::Infof("{} the server will not answer this fetch", kTag);
        return source.GetTask();
    }
    const double delay = call.DelayOr(kUsualFetchDelay);
    // With the default limit of 5 s, a delay of 4.9 s completes and one of 5 s already times out.
    // The scripted outcome is then ignored and the server file is not read.
    if (delay >= fetchTimeout_) {
        delivery_.After(fetchTimeout_, [this, source] {
            FailFetch(source, RemoteConfigError::Timeout, "the fetch timed out");
        });
        return source.GetTask();
    }
    delivery_.After(delay, [this, source, call, cacheExpiration] { CompleteFetch(source, call, cacheExpiration); });
    return source.GetTask();
}

void RemoteConfig::CompleteFetch(const TaskSource<>& source, const CallScript& call, TimeSpan cacheExpiration) {
    if (!call.Succeeds()) {
        FailFetch(source, RemoteConfigError::Scripted, fmt::format("the server answered code {}", call.code));
        return;
    }
    // A missing field means Success. Any other text ends the fetch here without a fault, so the
    // caller has to look at Info() to learn of it; values, fetch time and cache stay as they were.
    if (call.Field<std::string>("lastFetchStatus", "Success") != "Success") {
        info_.lastFetchStatus = call.Field<std::string>("lastFetchStatus", "") == "Pending" ? LastFetchStatus::Pending
                                                                                            : LastFetchStatus::Failure;
        info_.lastFetchFailureReason =
            call.Field<std::string>("reason", "Error") == "Throttled" ? FetchFailureReason::Throttled : FetchFailureReason::Error;
        Log::Warningf("{} fetch completed unsuccessfully ({})", kTag, LastFetchStatusName(info_.lastFetchStatus));
        source.SetResult(Unit{});
        return;
    }
    const DateTime now = Clock::UtcNow();
    // With an expiry of 3600 s and a last fetch 600 s ago, the server file is not read and the
    // fetch still reports Success. An expiry of zero forces a read.
    const bool cacheFresh = cacheExpiration > TimeSpan::Zero() && info_.fetchTime != Epoch() &&
                            now - info_.fetchTime < cacheExpiration;
    if (!cacheFresh) {
        const auto file = ServerFile();
        std::string text;
        if (file && Files::ReadAllText(*file, text)) {
            auto values = ParseServerValues(text);
            if (!values) {
                FailFetch(source, RemoteConfigError::ServerFile, "the server file is not a valid configuration");
                return;
            }
            // Replaced only after the text has parsed, so a malformed file keeps the earlier
            // values. The entries are moved one by one because the two maps have different
            // comparator types and cannot be assigned.
            fetched_.clear();
            for (auto& [k, v] : *values) fetched_[k] = std::move(v);
        } else {
            Log::Infof("{} no server file; the server serves no values", kTag);
            fetched_.clear();
        }
        // Set even if the values equal the active ones or no file was found. In the latter case
        // the next activation empties the active map and still answers true.
        fetchedPending_ = true;
        info_.fetchTime = now;
    }
    info_.lastFetchStatus = LastFetchStatus::Success;
    Persist();
    Log::Infof("{} fetched {} values", kTag, fetched_.size());
    source.SetResult(Unit{});
}

Task<bool> RemoteConfig::ActivateAsync() {
    EnsureLoaded();
    TaskSource<bool> source;
    const CallScript call = Services::Get().Script().Next("remoteConfig", "activate");
    delivery_.Answer(call, kUsualLocalDelay, [this, source, call] {
        if (!call.Succeeds()) {
            Log::Warningf("{} activation failed (code {})", kTag, call.code);
            source.SetError({ServiceDomain::RemoteConfig, call.code, "activation failed"});
            return;
        }
        // Having nothing to activate is a normal answer, and the cache is not rewritten for it.
        if (!fetchedPending_) {
            source.SetResult(false);
            return;
        }
        // Copied, not moved, because a later fetch that finds the cache fresh still reports the
        // size of the fetched map.
        active_ = fetched_;
        fetchedPending_ = false;
        Persist();
        Log::Infof("{} activated {} values", kTag, active_.size());
        source.SetResult(true);
    });
    return source.GetTask();
}

// An active value wins even when its text is empty. A key found in neither map gives empty text
// marked StaticValue, not an error. The maps' transparent comparator lets the string_view be
// looked up without building a string.
ConfigValue RemoteConfig::GetValue(std::string_view key) {
    EnsureLoaded();
    if (auto it = active_.find(key); it != active_.end()) return ConfigValue(it->second, ValueSource::RemoteValue);
    if (auto it = defaults_.find(key); it != defaults_.end()) return ConfigValue(it->second, ValueSource::DefaultValue);
    return ConfigValue({}, ValueSource::StaticValue);
}

std::vector<std::string> RemoteConfig::Keys() {
    EnsureLoaded();
    // The map serves as a sorted set, so a key with both a default and an active value is listed
    // once.
    std::map<std::string, int, std::less<>> all;
    for (const auto& [k, v] : defaults_) all[k] = 0;
    for (const auto& [k, v] : active_) all[k] = 0;
    std::vector<std::string> keys;
    for (const auto& [k, v] : all) keys.push_back(k);
    return keys;
}

const ConfigInfo& RemoteConfig::Info() {
    EnsureLoaded();
    return info_;
}

}  // namespace engine::services
