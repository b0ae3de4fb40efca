/*
 * Opens the scene's first screen and routes the back key through two menu layers. A press is
 * offered to the popup layer's current kind first; when that layer has no case for it, this
 * controller's own current kind decides. Each layer keeps its own stack and current kind, so
 * closing a popup leaves the scene screen beneath it unchanged.
 */
#include "core/menu/MenuController.h"

#include "ads/AdsManager.h"
#include "ads/IAPMenu.h"

#include "core/GameConstants.h"
#include "core/menu/BtnType.h"
#include "core/EventHandler.h"
#include "core/GameManager.h"
#include "core/menu/LevelLoader.h"
#include "core/ui/LoadingPanel.h"
#include "core/menu/MenuControllerDdl.h"
#include "home/MainMenu.h"
#include "platform/engine/ui/Input.h"

namespace {

void InterstitialAfterClosedMenu() {
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
}

void RefreshDailyRewardDot() {
    if (MainMenu* home = MainMenu::Instance()) home->UpdateDailyRewardDot();
}

bool WaitingOverlayShows() {
    LoadingPanel* panel = LoadingPanel::Instance();
    return panel && panel->IsLoadingShown();
}

}  // namespace

void MenuController::Awake() {
    // A duplicate that is removing itself stops here, so it neither hides the menus nor opens a
    // start screen.
    if (!RegisterController()) return;
    // Registration must come first: it fills the table OpenMenu searches, and it hides each menu,
    // so running it later would hide the start screen again.
    RegisterAllMenus();
    OpenMenu(defaultMenu);
}

void MenuController::ScreenEventUpdate() {
    if (_currentMenu == MenuType::None) return;
    Menu* menu = GetMenu(_currentMenu);
    FirebaseScreenEvent(_currentMenu, menu ? menu->ClassName() : std::string());
}

void MenuController::GetMobileInput() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // A press made while the loading panel shows is dropped, not kept for later.
    if (WaitingOverlayShows()) return;
    HandleBackKey();
}

void MenuController::HandleBackKey() {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    // With no popup open the kind is None, which has no case in the popup switch, so the scene
    // gets the press.
    if (popups && HandlePopupBack(popups->Type())) return;
    HandleSceneBack();
}

bool MenuController::HandlePopupBack(MenuType popup) {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    switch (popup) {
        case MenuType::Challenges:
            EventHandler::InvokeSwitchTab(BtnType::Home);
            return true;
        case MenuType::Shop:
        case MenuType::DailyTask:
        case MenuType::LeaderBoard:
            EventHandler::InvokeSwitchTab(BtnType::Home);
            InterstitialAfterClosedMenu();
            return true;
        case MenuType::FirstDailyReward:
        case MenuType::DailyReward:
            popups->CloseMenu(true);
            InterstitialAfterClosedMenu();
            RefreshDailyRewardDot();
            return true;
        case MenuType::IAP:
            // A store of the expected class closes through its own CloseBtn; the plain close
            // covers a menu of another class.
            if (auto* store = dynamic_cast<IAPMenu*>(popups->GetMenu(MenuType::IAP))) {
                store->CloseBtn();
            } else {
                popups->CloseMenu(true);
            }
            return true;
        case MenuType::MoreGames:
            popups->CloseMenu(true);
            InterstitialAfterClosedMenu();
            return true;
        case MenuType::NotEnoughCoins:
        case MenuType::RateUs:
        case MenuType::NoInternet:
        case MenuType::UpdateDownloaded:
        case MenuType::AddPowerUps:
        case MenuType::Pause:
        case MenuType::AppleShop:
        // The profile popups lie over the home screen: left to it, the key would open the
        // quit dialog hidden beneath them.
        case MenuType::Profile:
        case MenuType::Stats:
            popups->CloseMenu(true);
            return true;
        default:
            // A kind without a case, such as Welcome or Spin, lets the press act on the scene's
            // screen.
            return false;
    }
}

void MenuController::HandleSceneBack() {
    switch (_currentMenu) {
        case MenuType::Main:
            // Exit goes on top of Main, so a second press finds Exit current and closes it, back
            // to Main.
            OpenMenu(MenuType::Exit);
            return;
        case MenuType::Gameplay: {
            GameManager* manager = GameManager::FindInstance();
            // In the other modes, or once the run is over, the press does nothing here.
            if (manager && manager->gameMode == GameMode::FruitHit && !manager->isGameOver) OpenMenu(MenuType::Pause);
            return;
        }
        case MenuType::GameOver:
            LevelLoader::LoadLevel(GameScene::Home);
            return;
        case MenuType::Setting:
        case MenuType::Exit:
        case MenuType::WatchAd:
        case MenuType::Home:
        case MenuType::AddLife:
        case MenuType::FruitHitExitDialog:
        case MenuType::DailyRewardTimeBased:
            CloseMenu(true);
            return;
        default:
            return;
    }
}
