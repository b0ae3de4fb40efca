/*
 * Runs the leaderboard screen from opening to the filled list. ShowMenu picks the locked or
 * unlocked content, CheckLoginBtn goes through the connection and login checks, and LoadData asks
 * LeaderBoardManager for the player's own entry and the full list, which the scroll controller
 * then draws. Login and both score requests answer by callback, so they share the counter
 * request_: a callback acts only while its captured number is still the current one and the screen
 * is shown. The flag overlayShown_ records whether this screen has the waiting overlay up, so that
 * it closes only an overlay it raised itself.
 */
#include "services/leaderboard/LeaderBoardMenu.h"

#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "ads/AdsManager.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Delay.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "services/leaderboard/LeaderBoardManager.h"
#include "services/leaderboard/LeaderBoardScrollViewController.h"

namespace {
void Show(const engine::Ref<TextPro>& text, bool value) { Utils::SetActive(text.get(), value); }
}  // namespace

std::string LeaderBoardMenu::PlayerId() { return LeaderBoardManager::PlayerId(); }

void LeaderBoardMenu::Start() {
    instance_ = engine::Ref<LeaderBoardMenu>(this);
    OnButtonPressed(close.get(), [this] { CloseBtn(); });
    OnButtonPressed(refreshBtn.get(), [this] { RefreshBtn(); });
    OnButtonPressed(loginBtn.get(), [this] { CheckLoginBtn(); });
}

// Raising the counter makes each callback captured earlier fail its comparison, so a late answer
// cannot write into a closed screen.
void LeaderBoardMenu::OnDisable() {
    // Whatever is still under way belongs to a screen that is gone.
    ++request_;
    CloseOverlay();
}

void LeaderBoardMenu::OnDestroy() {
    // Another instance may have taken the static reference in its own Start, and that one must
    // stay registered.
    if (instance_.get() == this) instance_.reset();
}

void LeaderBoardMenu::ShowMenu(bool isUnlock, int unlockAt) {
    if (content1) content1->SetActive(isUnlock);
    if (content2) content2->SetActive(!isUnlock);
    if (unlockText) unlockText->SetWordID(WordIDs::UnlockAtWaveID, {std::to_string(unlockAt)});
    // A locked screen stops here: no login or score request is sent and the rank dot stays as it
    // was.
    if (!isUnlock) return;
    if (Utils::CheckInternet(false)) CheckLoginBtn();
    else ShowNoInternet();
    GameData::set_RankDot(false);
    EventHandler::InvokeUpdateDot();
}

// Serves both ShowMenu and the login button, so it must work from any state: offline shows the
// offline text, logged in loads at once, otherwise a manual login starts and OnLogin continues
// from its answer.
void LeaderBoardMenu::CheckLoginBtn() {
    if (!Utils::CheckInternet(true)) {
        ShowNoInternet();
        return;
    }
    LeaderBoardManager* manager = LeaderBoardManager::Instance();
    if (!manager) return;
    if (manager->_isLogin) {
        Show(loginText, false);
        LoadData();
        return;
    }
    if (midUi) midUi->SetActive(false);
    engine::Ref<LeaderBoardMenu> self(this);
    // Login draws its number from the same counter as LoadData. With request_ at 4 the login gets
    // 5; if a load then raises it to 6, the login answer is dropped.
    const int request = ++request_;
    manager->ManualLogin([self, request](bool isSuccess) {
        if (self && self->request_ == request && self->IsShown()) self->OnLogin(isSuccess);
    });
}

void LeaderBoardMenu::OnLogin(bool isSuccess) {
    if (!isSuccess) {
        // A failed login leaves midUi hidden, as CheckLoginBtn set it, and relabels the button so
        // that the player can try again.
        if (loginText) loginText->SetWordID(WordIDs::ConnectWithGoogleID);
        if (loginBtnTxt) loginBtnTxt->SetWordID(WordIDs::ConnectID);
        Show(loginText, true);
        Toast::Show(WordIDs::GooglePlayNotAuthenticateID);
        return;
    }
    Show(loginText, false);
    if (midUi) midUi->SetActive(true);
    InfoText(WordIDs::LoadingID, false);
    // The list is requested three seconds after the login answer; until then the loading text set
    // above fills the space.
    Delay::Create(this).Wait(kLoginLoadDelay, [this] { LoadData(); });
}

void LeaderBoardMenu::ShowNoInternet() {
    if (loginText) loginText->SetWordID(WordIDs::NoInternetID);
    Show(loginText, true);
    if (midUi) midUi->SetActive(false);
    // The login button doubles as the retry button here: a press runs CheckLoginBtn again, which
    // repeats the connection check.
    if (loginBtnTxt) loginBtnTxt->SetWordID(WordIDs::RefreshID);
}

void LeaderBoardMenu::LoadData() {
    if (midUi) midUi->SetActive(true);
    StopLoading();
    LoadData(LeaderboardNames::Wave);
}

// Raises the waiting overlay through StartLoading. The callback clears overlayShown_ before the
// toast, so a list answer that comes after it finds nothing to close and leaves alone an overlay
// raised by someone else.
void LeaderBoardMenu::StopLoading() {
    LoadingPanel* overlay = LoadingPanel::Instance();
    if (!overlay) return;
    overlayShown_ = true;
    engine::Ref<LeaderBoardMenu> self(this);
    overlay->StartLoading(false, [self] {
        if (self) self->overlayShown_ = false;
        Toast::Show(WordIDs::RetryID);
    });
}

// May be called repeatedly: the flag is cleared on the first call, and later calls return at once
// until StopLoading sets it again.
void LeaderBoardMenu::CloseOverlay() {
    if (!overlayShown_) return;
    overlayShown_ = false;
    if (LoadingPanel* overlay = LoadingPanel::Instance()) overlay->StopLoading(false);
}

// Scrolling stops and the old entries are cleared before the new requests go out. The overlay is
// not raised here but by the callers, LoadData() and RefreshBtn.
void LeaderBoardMenu::LoadData(LeaderboardNames board) {
    if (controller) controller->StopScroll();
    _currentNames = board;
    if (controller) controller->ClearAll();
    LeaderBoardManager* manager = LeaderBoardManager::Instance();
    if (!manager) return;
    engine::Ref<LeaderBoardMenu> self(this);
    // Both requests below share this one number, so the own entry and the list are accepted in
    // whichever order they arrive, while answers to an earlier load are dropped.
    const int request = ++request_;
    auto live = [self, request] { return self && self->request_ == request && self->IsShown(); };
    manager->GetScore(
        board, [self, live](const Entry& entry) { if (live()) self->SetCurrentData(entry); },
        [self, live](int) { if (live()) self->SetCurrentData(std::nullopt); });
    manager->GetAllUsers(
        board, [self, live](const std::vector<Entry>& list) { if (live()) self->OnList(list); },
        kEntryCount, [self, live](int reason) { if (live()) self->OnListFailure(reason); });
}

void LeaderBoardMenu::OnList(const std::vector<Entry>& list) {
    Show(infoText, false);
    CloseOverlay();
    LeaderBoard = list;
    if (controller) controller->LoadData(list, PlayerId(), false);
}

// Only a missing entry on the Wave board gets a text; other failures just close the overlay. A
// player at wave 5 sees the entry-not-found text with the refresh button, one at wave 1 the
// no-level-completed text without it.
void LeaderBoardMenu::OnListFailure(int reason) {
    CloseOverlay();
    if (reason != static_cast<int>(engine::services::LeaderboardErrorCode::EntryNotFound) ||
        _currentNames != LeaderboardNames::Wave)
        return;
    if (GameData::Wave() > 1) InfoText(WordIDs::EntryNotFoundID, true);
    else InfoText(WordIDs::NolevelCompletedID, false);
}

void LeaderBoardMenu::RefreshBtn() {
    if (!Utils::CheckInternet(true)) return;
    StopLoading();
    if (_currentNames != LeaderboardNames::Wave || GameData::Wave() <= 1) return;
    InfoText(WordIDs::RefreshingID, false);
    if (LeaderBoardManager* manager = LeaderBoardManager::Instance())
        manager->SubmitScore(LeaderboardNames::Wave, GameData::Wave());
    // The score is submitted first and the board read two seconds later. _currentNames is read
    // when the delay ends, not when the button is pressed.
    Delay::Create(this).Wait(kRefreshDelay, [this] { LoadData(_currentNames); });
}

// Sets text and refresh button together, so each caller has to say whether the button belongs to
// its message.
void LeaderBoardMenu::InfoText(WordIDs value, bool isActiveRefresh) {
    Utils::SetActive(refreshBtn.get(), isActiveRefresh);
    if (infoText) infoText->SetWordID(value);
    Show(infoText, true);
}

void LeaderBoardMenu::SetCurrentData(const std::optional<Entry>& entry) {
    if (controller) controller->SetCurrentData(entry);
}

void LeaderBoardMenu::CloseBtn() {
    // Back to the Home tab, as the back key does; without a bar the screen just closes.
    EventHandler::InvokeSwitchTab(BtnType::Home);
    // The tab switch comes first; the popup is closed only if the leaderboard is still the menu on
    // top of the controller, so another menu is not closed by mistake.
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (popups && popups->Type() == MenuType::LeaderBoard) popups->CloseMenu(true);
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
}
