/*
 * Opens a web game through the GameLauncher service. LoadGameActivity first tests the address,
 * then marks the game activity in GameManager, and only then passes the address, the texts and the
 * ad units on.
 */
#include "CrossPromotion/GamelibManager.h"

#include <fmt/format.h>

#include "CrossPromotion/Glide.h"
#include "core/GameManager.h"
#include "platform/engine/Log.h"
#include "platform/services/plugins/GameLauncher.h"

void GamelibManager::Start() { _plugin = true; }

bool GamelibManager::IsGameAddress(const std::string& gameUrl) {
    // NormalizeUrl lower-cases the scheme and gives an empty text for an address it refuses, so an
    // upper-case scheme passes and a malformed address fails. rfind from 0 tests the start only.
    return Glide::NormalizeUrl(gameUrl).rfind("https://", 0) == 0;
}

bool GamelibManager::LoadGameActivity(const std::string& gameUrl, const std::string& gameName,
                                      const std::string& logoUrl, bool isRemoveAds) {
    if (!IsGameAddress(gameUrl)) {
        engine::Log::Warningf("[MoreGames] {} is not opened: game pages are https only ({})", gameName, gameUrl);
        return false;
    }
    if (GameManager* manager = GameManager::Instance()) manager->fromGameActivity = true;
    engine::Log::Info(fmt::format("Game Name : {0} Game Url : {1} logoUrl : {2} isRemoveAds : {3}", gameName, gameUrl,
                                  logoUrl, isRemoveAds ? "True" : "False"));
    // False until Start has run, so an earlier call does not reach the launcher.
    if (!_plugin) return false;
    return engine::services::GameLauncher::Instance().LoadGameActivity(gameUrl, gameName, logoUrl, bannerAd,
                                                                       interstitialAd, rewardedAd, isRemoveAds);
}
