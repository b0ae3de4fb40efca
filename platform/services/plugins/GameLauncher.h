#pragma once
// The web-game launcher: opens the game's page through the checked URL opener and simulates
// the player leaving the app and coming back: the app goes to the background, and after
// "returnAfter" seconds (script "gameLauncher", default 3; 0 waits for ReturnNow) it comes
// back to the foreground and Returned is raised. Only http and https pages are launched.
#include <string>
#include <vector>

#include "platform/services/Delivery.h"
#include "platform/services/ServiceEvent.h"

namespace engine::services {

struct LaunchedGame {
    std::string gameUrl;
    std::string gameName;
    std::string logoUrl;
    bool adsRemoved = false;
};

class GameLauncher {
public:
    static GameLauncher& Instance();

    ServiceEvent<> Left;
    ServiceEvent<> Returned;

    // False when the page was refused (nothing opens, the app stays in front).
    bool LoadGameActivity(const std::string& gameUrl, const std::string& gameName, const std::string& logoUrl,
                          const std::string& bannerAd, const std::string& interstitialAd, const std::string& rewardedAd,
                          bool adsRemoved);
    bool IsInGame() const { return inGame_; }
    void ReturnNow();
    const std::vector<LaunchedGame>& Launched() const { return launched_; }

private:
    Delivery delivery_;
    bool inGame_ = false;
    int visit_ = 0;
    std::vector<LaunchedGame> launched_;
};

}  // namespace engine::services
