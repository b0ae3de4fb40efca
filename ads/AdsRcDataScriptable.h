#pragma once
// The ad layer's remote-data asset: the remote ad data, the interstitial and banner settings
// and the app-open switch. Remote configuration overwrites it in memory at start-up.
#include <string_view>

#include "ads/AdRcData.h"
#include "core/JsonRead.h"

struct InterstitialConfig {
    int interstitialStartFromLvl = 0;  // first wave at which interstitials may show
    int interstitialLvlDifference = 0;
};

struct BannerConfig {
    int bannerStartFromLvl = 0;
    bool showOnHomeScreen = false;
    bool showOnGameplay = false;
};

class AdsRcDataScriptable {
public:
    AdRcData rcData;
    InterstitialConfig interstitialConfig;
    BannerConfig bannerConfig;
    bool isShowAppOpen = false;

    // The shipped asset assets/data/<name>.json; empty values (and a log line) when it is missing or malformed.
    static AdsRcDataScriptable Load(std::string_view name);
};

void from_json(const JsonRead::Json& j, AdsRcDataScriptable& v);

void from_json(const JsonRead::Json& j, InterstitialConfig& v);
void to_json(JsonRead::Json& j, const InterstitialConfig& v);
void from_json(const JsonRead::Json& j, BannerConfig& v);
void to_json(JsonRead::Json& j, const BannerConfig& v);
