/*
 * Reads and writes the ad settings as JSON and loads the asset that holds them. Load parses the
 * text, and the reader for the whole asset hands each section to that section's own reader.
 * Failures are absorbed in Load, so its callers get a usable object and no exception.
 */
#include "ads/AdsRcDataScriptable.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

using JsonRead::Field;
using JsonRead::Json;

void from_json(const Json& j, InterstitialConfig& v) {
    JsonRead::Object(j, "InterstitialConfig");
    Field(j, "interstitialStartFromLvl", v.interstitialStartFromLvl);
    Field(j, "interstitialLvlDifference", v.interstitialLvlDifference);
}
void to_json(Json& j, const InterstitialConfig& v) {
    j = Json{{"interstitialStartFromLvl", v.interstitialStartFromLvl},
             {"interstitialLvlDifference", v.interstitialLvlDifference}};
}

void from_json(const Json& j, BannerConfig& v) {
    JsonRead::Object(j, "BannerConfig");
    Field(j, "bannerStartFromLvl", v.bannerStartFromLvl);
    Field(j, "showOnHomeScreen", v.showOnHomeScreen);
    Field(j, "showOnGameplay", v.showOnGameplay);
}
void to_json(Json& j, const BannerConfig& v) {
    j = Json{{"bannerStartFromLvl", v.bannerStartFromLvl},
             {"showOnHomeScreen", v.showOnHomeScreen},
             {"showOnGameplay", v.showOnGameplay}};
}

void from_json(const Json& j, AdsRcDataScriptable& v) {
    JsonRead::Object(j, "AdsRcDataScriptable");
    // An absent or null section is skipped and v keeps what it already holds; get_to fills the
    // existing member in place.
    if (auto it = j.find("rcData"); it != j.end() && !it->is_null()) it->get_to(v.rcData);
    if (auto it = j.find("interstitialConfig"); it != j.end() && !it->is_null()) it->get_to(v.interstitialConfig);
    if (auto it = j.find("bannerConfig"); it != j.end() && !it->is_null()) it->get_to(v.bannerConfig);
    Field(j, "isShowAppOpen", v.isShowAppOpen);
}

AdsRcDataScriptable AdsRcDataScriptable::Load(std::string_view name) {
    const auto text = engine::Resources::LoadData(name);
    if (!text) {
        engine::Log::Warningf("[Ads] No ad data asset {}; empty ad data is used.", name);
        return {};
    }
    try {
        // The values are read into a new object, so an exception halfway leaves no mixed result:
        // if bannerConfig throws, the rcData read before it is dropped too.
        return Json::parse(*text).get<AdsRcDataScriptable>();
    } catch (const std::exception& e) {
        engine::Log::Warningf("[Ads] Ad data asset {} is malformed ({}); empty ad data is used.", name, e.what());
        return {};
    }
}
