// PLACEHOLDER until the boss fights are written: the boss stage is a plain board, and the
// wave's end opens the boss-defeat screen through the menu framework. The boss-fight
// engineer replaces this file whole.
#include "core/menu/MenuController.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/Log.h"

void GamePlayManager::ChooseBoss() { engine::Log::Info("[GamePlayManager] Boss choice is not available yet."); }

void GamePlayManager::OnBossFightStart() { SetupGame(); }

void GamePlayManager::OnBossFightEnd() {
    if (MenuController* menus = MenuController::Instance()) menus->OpenMenu(MenuType::BossDefeat);
}
