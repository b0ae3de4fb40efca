/*
 * Keeps one ServiceSettings value for the whole process and fills it from a JSON asset on the
 * first Get. Parse starts from the struct's defaults and overwrites only what reads well. A Set
 * before the first Get fills the same slot, so the asset is then not loaded.
 */
#include "services/ServiceSettings.h"

#include <exception>
#include <optional>

#include "core/JsonRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

// An empty optional means nothing is loaded yet. As a function-local static it is built on first
// use, whatever the order of static initialisation.
std::optional<ServiceSettings>& Loaded() {
    static std::optional<ServiceSettings> settings;
    return settings;
}

template <typename T>
void Read(const JsonRead::Json& root, const char* key, T& field) {
    const auto it = root.find(key);
    if (it == root.end() || it->is_null()) return;
    try {
        // A failed conversion throws before the assignment, so the field still holds its default.
        field = it->get<T>();
    } catch (const std::exception&) {
        engine::Log::Warningf("[ServiceSettings] '{}' is not of the expected kind; the default is kept.", key);
    }
}

}  // namespace

ServiceSettings ServiceSettings::Parse(const std::string& text) {
    ServiceSettings settings;
    JsonRead::Json root;
    try {
        root = JsonRead::Json::parse(text, nullptr, true, false);
    } catch (const std::exception&) {
        engine::Log::Warning("[ServiceSettings] The settings do not parse; the defaults are used.");
        return settings;
    }
    if (!root.is_object()) return settings;
    Read(root, "feedbackEmail", settings.feedbackEmail);
    Read(root, "androidStorePage", settings.androidStorePage);
    Read(root, "appStorePage", settings.appStorePage);
    Read(root, "shareUrl", settings.shareUrl);
    Read(root, "appsFlyerDevKey", settings.appsFlyerDevKey);
    Read(root, "attributionDebug", settings.attributionDebug);
    return settings;
}

const ServiceSettings& ServiceSettings::Get() {
    auto& loaded = Loaded();
    if (!loaded) {
        const auto text = engine::Resources::LoadData("ServiceSettings");
        if (!text) engine::Log::Warning("[ServiceSettings] No settings asset; the defaults are used.");
        // The defaults are stored as well, so a missing asset is looked up and reported once.
        loaded = text ? Parse(*text) : ServiceSettings{};
    }
    return *loaded;
}

// A reference handed out earlier by Get sees the new values, since a filled optional is assigned
// in place.
void ServiceSettings::Set(ServiceSettings settings) { Loaded() = std::move(settings); }

std::string ServiceSettings::Page(const std::string& pattern, const std::string& id) {
    std::string out = pattern;
    // Just the first "{0}" is replaced: "id{0}" with "42" gives "id42". A pattern without one
    // comes back unchanged.
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, id);
    return out;
}
