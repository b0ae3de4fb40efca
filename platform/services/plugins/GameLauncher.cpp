/*
 * Opens a game's page and plays out the trip away from the app and back. A launch sends the app to
 * the background at once and may start a timer; the timer and outside callers both end the visit
 * through ReturnNow. The Left and Returned events follow one frame after the app state changes.
 */
#include "platform/services/plugins/GameLauncher.h"

#include <cctype>

#include "platform/engine/Log.h"
#include "platform/services/AppState.h"
#include "platform/services/Services.h"
#include "platform/services/url/UrlOpener.h"

namespace engine::services {
namespace {
bool IsWebPage(const std::string& url) {
    if (!UrlOpener::IsAllowed(url)) return false;
    const auto colon = url.find(':');
    std::string scheme = url.substr(0, colon);
    // Schemes are case-insensitive, so "HTTPS" has to match as well.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme == "http" || scheme == "https";
}
}  // namespace

GameLauncher& GameLauncher::Instance() { return Services::Get().Ensure<GameLauncher>(); }

bool GameLauncher::LoadGameActivity(const std::string& gameUrl, const std::string& gameName, const std::string& logoUrl,
                                    const std::string&, const std::string&, const std::string&, bool adsRemoved) {
    if (!IsWebPage(gameUrl) || !UrlOpener::Instance().Open(gameUrl)) {
        Log::Warning("[GameLauncher] the game's page was refused");
        return false;
    }
    launched_.push_back({gameUrl, gameName, logoUrl, adsRemoved});
    Log::Infof("[GameLauncher] playing {}", gameName);
    inGame_ = true;
    // Each launch gets a number that its timer remembers. If visit 1 ends early and visit 2
    // begins, the first timer finds 2 and does not cut the new visit short.
    const int visit = ++visit_;
    AppStateNotifier::Instance().Raise(AppState::Background);
    delivery_.NextFrame([this] { Left.Invoke(); });
    const double returnAfter = Services::Get().Script().ValueAs<double>("gameLauncher", "returnAfter", 3.0);
    if (returnAfter > 0) {
        delivery_.After(returnAfter, [this, visit] {
            if (visit == visit_) ReturnNow();
        });
    }
    return true;
}

void GameLauncher::ReturnNow() {
    // Makes a second return harmless, such as the timer firing after a manual one.
    if (!inGame_) return;
    inGame_ = false;
    Log::Info("[GameLauncher] back from the game");
    AppStateNotifier::Instance().Raise(AppState::Foreground);
    delivery_.NextFrame([this] { Returned.Invoke(); });
}

}  // namespace engine::services
