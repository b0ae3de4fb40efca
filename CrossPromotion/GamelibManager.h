#pragma once
// The bridge to the web-game launcher, which runs a game page in its own activity with its
// own ads and hands the player back to the app afterwards.
#include <string>

#include "core/Singleton.h"

class GamelibManager : public Singleton<GamelibManager> {
public:
    // Ad units the launcher shows inside its games.
    std::string bannerAd = "torvane-gamelib-banner";
    std::string interstitialAd = "torvane-gamelib-interstitial";
    std::string rewardedAd = "torvane-gamelib-rewarded";

    void Start() override;
    // Only https game pages are opened; false (logged) for any other address or without
    // the launcher.
    bool LoadGameActivity(const std::string& gameUrl, const std::string& gameName, const std::string& logoUrl,
                          bool isRemoveAds);
    static bool IsGameAddress(const std::string& gameUrl);

private:
    bool _plugin = false;
};
