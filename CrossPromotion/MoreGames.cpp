/*
 * Opens and closes the more-games screens and handles the back key for them. The game manager's
 * flag decides which of the two lists is current, and ShowMenu records that choice in currentMenu,
 * which BackPress later closes.
 */
#include "CrossPromotion/MoreGames.h"

#include "CrossPromotion/CrossProUtils.h"
#include "CrossPromotion/PlayAndInstallMenu.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"

void MoreGames::Awake() {
    // The first object to wake stays the instance; a later one returns without choosing a menu.
    if (instance_) return;
    instance_ = engine::Ref<MoreGames>(this);
    currentMenu = engine::Ref<engine::GameObject>(GetCurrentMenu());
}

void MoreGames::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

engine::GameObject* MoreGames::GetCurrentMenu() const {
    GameManager* manager = GameManager::FindInstance();
    // Without a game manager the plain list is used.
    return manager && manager->moreGameCategoryUI ? moreGamesCategoryMenu.get() : moreGamesMenu.get();
}

void MoreGames::ShowMenu(bool isActive) {
    // Chosen again at each call, as the flag may have changed since Awake.
    currentMenu = engine::Ref<engine::GameObject>(GetCurrentMenu());
    CrossProUtils::CheckMenuTweenUI(currentMenu.get(), isActive);
}

void MoreGames::ShowMenuDefault(bool isActive) { CrossProUtils::CheckMenuTweenUI(moreGamesMenu.get(), isActive); }

void MoreGames::ShowMoreGamesCategoryMenu(bool isActive) {
    CrossProUtils::CheckMenuTweenUI(moreGamesCategoryMenu.get(), isActive);
}

void MoreGames::ShowPlayAndInstallMenu(bool isActive) {
    if (playAndInstallMenu) CrossProUtils::CheckMenuTweenUI(playAndInstallMenu->gameObject(), isActive);
}

void MoreGames::BackPress(std::function<void()> action) {
    if (!currentMenu || !currentMenu->activeSelf()) return;
    // The install screen closes first and the action does not run; the next press closes the list
    // and runs it.
    if (playAndInstallMenu && playAndInstallMenu->gameObject()->activeSelf()) {
        ShowPlayAndInstallMenu(false);
        return;
    }
    CrossProUtils::CheckMenuTweenUI(currentMenu.get(), false);
    if (action) action();
}
