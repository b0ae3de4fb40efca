/*
 * Supplies store addresses from a data asset, with built-in values as the fallback, and opens
 * them. Get loads the settings once; AppDetailsUrl checks the package and builds the address that
 * OpenAppDetails opens.
 */
#include "CrossPromotion/StoreLinks.h"

#include <cctype>

#include "core/JsonRead.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/services/url/UrlOpener.h"

namespace {

StoreLinks Load() {
    StoreLinks links;
    std::optional<std::string> text = engine::Resources::LoadData("StoreLinks");
    if (!text) return links;
    try {
        const auto json = JsonRead::Json::parse(*text);
        JsonRead::Object(json, "StoreLinks");
        JsonRead::Field(json, "appDetails", links.appDetails);
        JsonRead::Field(json, "developerPage", links.developerPage);
    } catch (const std::exception& e) {
        engine::Log::Warningf("[Store] StoreLinks is not valid ({}); the built-in addresses are used.", e.what());
        // Returns a new object instead of links, because a field may already have been read before
        // the error; a half-read asset is not mixed with the defaults.
        return StoreLinks{};
    }
    return links;
}

}  // namespace

const StoreLinks& StoreLinks::Get() {
    // Loaded at the first call and kept until the program ends, so a later change of the asset is
    // not seen.
    static const StoreLinks links = Load();
    return links;
}

bool StoreLinks::IsPackageId(const std::string& packageName) {
    if (packageName.empty() || packageName.size() > 255) return false;
    int parts = 1;
    bool partStart = true;
    // partStart is true while the current part is still empty. "com.app" ends with two parts and
    // passes; "com..app" fails at the second dot, "com." at the end, and "app" for having one
    // part. The unsigned char matters because isalnum is undefined for negative values.
    for (unsigned char c : packageName) {
        if (c == '.') {
            if (partStart) return false;
            ++parts;
            partStart = true;
            continue;
        }
        if (!std::isalnum(c) && c != '_') return false;
        partStart = false;
    }
    return !partStart && parts >= 2;
}

std::optional<std::string> StoreLinks::AppDetailsUrl(const std::string& packageName) const {
    if (!IsPackageId(packageName)) return std::nullopt;
    std::string url = appDetails;
    const size_t at = url.find("{0}");
    if (at == std::string::npos) return url + packageName;
    // The 3 is the length of "{0}", so "id={0}" becomes "id=com.app". An address without the mark
    // gets the package appended.
    return url.replace(at, 3, packageName);
}

bool StoreLinks::OpenAppDetails(const std::string& packageName) {
    std::optional<std::string> url = Get().AppDetailsUrl(packageName);
    if (!url) {
        engine::Log::Warning("[Store] Not a package id: \"" + packageName + "\"");
        return false;
    }
    return engine::services::UrlOpener::Instance().Open(*url);
}

bool StoreLinks::OpenDeveloperPage() { return engine::services::UrlOpener::Instance().Open(Get().developerPage); }
