#include "ads/AdsRcDataScriptable.h"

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
