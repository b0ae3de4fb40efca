#pragma once
// What each stand-in answers, per service and per call. The script is JSON:
//
//   { "<service>": { "<call>": {"outcome": "succeed"|"fail"|"late"|"never", "code": 3, "delay": 0.5, ...},
//                    "units": { "<ad unit id>": { "<call>": {...}, "fill": false, ... } },
//                    "<service-specific field>": ... } }
//
// A call entry may also be a list, consumed one entry per call (the last one repeats).
// Anything not scripted gets the stand-in's default: success after its usual latency.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::services {

enum class Outcome { Succeed, Fail, Late, Never };

// object[key] as T, or fallback when object is not an object, the key is absent or the type differs.
template <typename T>
T JsonValue(const nlohmann::json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return fallback;
    try {
        return it->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}
inline std::string JsonText(const nlohmann::json& object, std::string_view key, std::string fallback) {
    return JsonValue<std::string>(object, key, std::move(fallback));
}

const char* OutcomeName(Outcome outcome);

struct CallScript {
    // Answer delay of a "late" call that gives no delay of its own.
    static constexpr double kLateDelay = 10.0;

    Outcome outcome = Outcome::Succeed;
    int code = 0;
    std::optional<double> delay;
    nlohmann::json fields = nlohmann::json::object();  // the whole entry, for service-specific values

    static CallScript Succeed(std::optional<double> delay = std::nullopt);
    static CallScript Fail(int code, std::optional<double> delay = std::nullopt);
    static CallScript Late(double delay = kLateDelay);
    static CallScript Never();

    bool Answers() const { return outcome != Outcome::Never; }
    // Late answers succeed, only later.
    bool Succeeds() const { return outcome == Outcome::Succeed || outcome == Outcome::Late; }
    double DelayOr(double usualDelay) const;

    template <typename T>
    T Field(std::string_view key, T fallback) const {
        const auto it = fields.find(key);
        if (it == fields.end() || it->is_null()) return fallback;
        try {
            return it->get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
    // A copy carrying extra fields (code-side scripting helper).
    CallScript With(std::string_view key, nlohmann::json value) const;
};

class ServiceScript {
public:
    ServiceScript() = default;
    explicit ServiceScript(nlohmann::json root);

    // nullopt (and the reason in error) when the text is not a JSON object.
    static std::optional<ServiceScript> Parse(std::string_view text, std::string* error = nullptr);
    // The start-up script: `file` when given, else <data>/services.json, else defaults.
    // A file that is missing or malformed logs one line and gives the defaults.
    static ServiceScript Load(const std::optional<std::filesystem::path>& file);

    // The answer for the next call of `call` on `service`.
    CallScript Next(std::string_view service, std::string_view call);
    // Same for an ad unit (or any keyed item): units.<unit>.<call> first, then the service's <call>.
    CallScript NextFor(std::string_view service, std::string_view unit, std::string_view call);

    // A service-specific value: <service>.<key>, or fallback.
    nlohmann::json Value(std::string_view service, std::string_view key, nlohmann::json fallback = nullptr) const;
    // Same for an item: <service>.units.<unit>.<key>, then <service>.<key>.
    nlohmann::json ValueFor(std::string_view service, std::string_view unit, std::string_view key,
                            nlohmann::json fallback = nullptr) const;

    // Typed forms: fallback when the value is absent or of another type.
    template <typename T>
    T ValueAs(std::string_view service, std::string_view key, T fallback) const {
        return Typed(Value(service, key), std::move(fallback));
    }
    template <typename T>
    T ValueForAs(std::string_view service, std::string_view unit, std::string_view key, T fallback) const {
        return Typed(ValueFor(service, unit, key), std::move(fallback));
    }

    // Code-side scripting (tests, harness).
    void Set(std::string_view service, std::string_view call, const CallScript& script);
    void SetFor(std::string_view service, std::string_view unit, std::string_view call, const CallScript& script);
    void SetValue(std::string_view service, std::string_view key, nlohmann::json value);
    void Merge(const nlohmann::json& patch);  // JSON merge patch
    const nlohmann::json& Raw() const { return root_; }

private:
    template <typename T>
    static T Typed(const nlohmann::json& v, T fallback) {
        if (v.is_null()) return fallback;
        try {
            return v.get<T>();
        } catch (const nlohmann::json::exception&) {
            return fallback;
        }
    }
    CallScript Take(const nlohmann::json* entry, const std::string& cursorKey);
    const nlohmann::json* Find(std::initializer_list<std::string_view> path) const;

    nlohmann::json root_ = nlohmann::json::object();
    std::map<std::string, size_t> cursors_;
};

}  // namespace engine::services
