/*
 * Runs the home screen. OnEnable takes the game manager and the current wave, and the button
 * gates, start-up popup and mode reset then work from them. Feature taps are tested by PassGate,
 * and a tap that starts a run also by BeginModeStart, before anything opens or loads. Start-up
 * popups wait on a Delay, and callbacks that use the screen hold a Ref and test it first, since
 * the screen may be gone by then.
 */
#include "home/MainMenu.h"

#include "ads/AdsManager.h"

#include <string>
#include <string_view>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Delay.h"
#include "core/timing/Timer.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "home/DailyRewardMenu.h"
#include "home/DailyRewardTimeBased.h"
#include "home/DailyRewardTimeBasedEvent.h"
#include "platform/engine/GameObject.h"
#include "services/notification/NotificationManager.h"
#include "services/update/InAppUpdateManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr float kSlideFrom = 600;
constexpr float kSlideSeconds = 0.5f;

engine::Ref<MainMenu> instance_;

void HomeButtonEvent(std::string_view action) {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::home_screen_button, AnalyticParameter::Actions, action);
}

// Screens still to come are simply not registered: their button then opens nothing.
template <typename Controller>
bool OpenIfRegistered(Controller* controller, MenuType type) {
    if (!controller || !controller->MenuExist(type)) return false;
    controller->OpenMenu(type);
    return true;
}

void AskEntryInterstitial() {
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowEntryBtnInterstitialAd();
}

bool OpenOnScene(MenuType type) { return OpenIfRegistered(MenuController::Instance(), type); }
bool OpenOnPopups(MenuType type) { return OpenIfRegistered(MenuControllerDdl::Instance(), type); }

// An index outside the list, or an empty slot in it, leaves the image's present picture alone.
template <typename T>
void ShowEntry(const std::vector<std::shared_ptr<T>>& list, int index, engine::Image* image) {
    if (!image || index < 0 || index >= static_cast<int>(list.size()) || !list[static_cast<size_t>(index)]) return;
    image->set_sprite(list[static_cast<size_t>(index)]);
}

}  // namespace

MainMenu* MainMenu::Instance() { return instance_.get(); }

void MainMenu::Awake() {
    Menu::Awake();
    if (!instance_) instance_ = engine::Ref<MainMenu>(this);
}

// Only the registered screen clears the slot, so destroying a second one does not drop the first.
void MainMenu::OnDestroy() {
    if (instance_.get() == this) instance_.reset();
}

void MainMenu::Start() {
    if (bestScore) bestScore->SetWordID(WordIDs::ScoreID, {std::to_string(GameManager::HighScore())});
    BindButtons();
    // Both values come from OnEnable, so this relies on OnEnable having run before Start. On the
    // first showing ever OnEnable clears requestNotification, and the permission is then not asked
    // for.
    if (_gameManager && _gameManager->requestNotification) {
        engine::Ref<MainMenu> self(this);
        Delay::Create(this).Wait(kPopupDelay, [self] {
            if (self) self->RequestNotification();
        });
    }
    if (AdsManager* ads = AdsManager::FindInstance()) ads->LoadRewardedAd(AdTypeEnum::Rewarded);
}

void MainMenu::BindButtons() {
    engine::Ref<MainMenu> self(this);
    // The member pointer lets one lambda serve each handler without arguments. FreeRewardBtn takes
    // one, so it is bound by hand below.
    auto bind = [this, self](engine::Button* button, void (MainMenu::*handler)(), AudioType sound) {
        OnButtonPressed(
            button,
            [self, handler] {
                if (self) (self.get()->*handler)();
            },
            sound);
    };
    bind(waveBtn.get(), &MainMenu::OnPlayClick, AudioType::Click2);
    bind(fruitHiBtn.get(), &MainMenu::OnFruitModeClick, AudioType::Click);
    bind(spinBtn.get(), &MainMenu::SpinBtn, AudioType::Click);
    OnButtonPressed(freeRewardBtn.get(), [self] {
        if (self) self->FreeRewardBtn(true);
    });
    bind(dailyRewardBtn.get(), &MainMenu::DailyRewardBtn, AudioType::Click);
    bind(moreGamesBtn.get(), &MainMenu::MoreGamesBtn, AudioType::Click);
    bind(settingsBtn.get(), &MainMenu::SettingsBtn, AudioType::Click);
    bind(profileBtn.get(), &MainMenu::ProfileBtn, AudioType::Click);
    bind(iapBtn.get(), &MainMenu::IapBtn, AudioType::Click);
}

void MainMenu::OnEnable() {
    // A new showing arms the mode buttons again; without this the flag left by the last start
    // would keep them dead.
    _modeStarting = false;
    _gameManager = GameManager::Instance();
    _rcData = _gameManager ? _gameManager->rcScriptable : nullptr;
    // Must be read before SetupBtn and ChooseStartupPopup, because the gates are judged against
    // _currentLevel.
    _currentLevel = GameData::Wave();
    SetupBtn();
    UpdateProfile();
    // Both handlers are added here and removed in OnDisable, so a hidden screen gets no events.
    // UpdateProfile and the reward count are also run once by hand, to catch what changed while
    // nobody was listening.
    EventHandler::UpdateProfile.Add(this, &MainMenu::UpdateProfile);
    DailyRewardTimeBasedEvent::RemainingClaimItemInDailyRewardTimeBased.Add(
        this, &MainMenu::UpdateRemainingClaimItemInDailyRewardTimeBased);
    UpdateRemainingClaimItemInDailyRewardTimeBased();
    if (_gameManager) {
        _gameManager->ratingShowInNextSession = false;
        // The stored flag is false until the first showing, which sets it and holds the
        // notification request back. Any later showing finds it true and allows the request.
        if (!GameData::IsFirstTime()) {
            _gameManager->isFirstTime = true;
            GameData::set_IsFirstTime(true);
            _gameManager->requestNotification = false;
        } else {
            _gameManager->requestNotification = true;
        }
    }
    ChooseStartupPopup();
    if (waveText) waveText->SetWordID(WordIDs::WaveID, {std::to_string(GameData::Wave())});
    SlideIn();
    ReturnFromMode();
    engine::Ref<MainMenu> self(this);
    // UpdateDailyRewardDot may open the calendar by itself, so it waits the same 0.4 seconds as
    // the start-up popups.
    Delay::Create(this).Wait(kPopupDelay, [self] {
        if (!self) return;
        if (InAppUpdateManager* updates = InAppUpdateManager::FindInstance()) updates->CheckIfUpdateDownloaded();
        self->UpdateDailyRewardDot();
    });
}

void MainMenu::OnDisable() {
    EventHandler::UpdateProfile.Remove(this);
    DailyRewardTimeBasedEvent::RemainingClaimItemInDailyRewardTimeBased.Remove(this);
}

// The first condition that holds wins: welcome screen, then task tab, then free rewards, with the
// rating as the fallback. The three delayed actions run 0.4 seconds later and only if the screen
// still exists. The task branch asks for the rating too, after switching the tab.
void MainMenu::ChooseStartupPopup() {
    engine::Ref<MainMenu> self(this);
    auto later = [this, self](std::function<void(MainMenu&)> action) {
        Delay::Create(this).Wait(kPopupDelay, [self, action] {
            if (self) action(*self);
        });
    };
    if (!GameData::WelcomeScreen()) {
        later([](MainMenu& m) { m.OpenWelcomeMenu(); });
        return;
    }
    if (_gameManager && _gameManager->isTaskUnlock) {
        later([](MainMenu& m) {
            EventHandler::InvokeSwitchTab(BtnType::DailyTask);
            m.ShowRating();
        });
        return;
    }
    // A stored value of 4 still leaves one reward of the chain, 5 - 4 = 1; at 5 nothing is left
    // and the popup is passed over.
    if (_gameManager && _gameManager->isShowFreeDailyReward && GameData::DailyRewardTimeBasedItemToBeClaim() <= 4) {
        later([](MainMenu& m) { m.FreeRewardBtn(false); });
        return;
    }
    ShowRating();
}

// Puts the block at y 600 and eases it to y 0 over half a second, keeping its x. OutBack runs a
// little past the target before it settles.
void MainMenu::SlideIn() {
    if (!midUi) return;
    engine::Vector2 from = midUi->anchoredPosition();
    from.y = kSlideFrom;
    midUi->set_anchoredPosition(from);
    engine::DOAnchorPos(midUi.get(), {from.x, 0}, kSlideSeconds).SetEase(engine::Ease::OutBack);
}

// Clears the mode just left, so showing the screen again does not act on it a second time. Only a
// return from FruitHit asks for an interstitial here, and a mode outside the three listed is left
// as it is.
void MainMenu::ReturnFromMode() {
    if (!_gameManager) return;
    switch (_gameManager->gameMode) {
        case GameMode::Normal:
        case GameMode::Challenge:
            _gameManager->gameMode = GameMode::None;
            return;
        case GameMode::FruitHit:
            _gameManager->gameMode = GameMode::None;
            if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
            return;
        default:
            return;
    }
}

// ---- buttons ----

bool MainMenu::BeginModeStart() {
    // A true result also means that _gameManager is not null, which is why the callers use it
    // unchecked. The flag then stays set until the next OnEnable.
    if (_modeStarting || !_gameManager) return false;
    _modeStarting = true;
    return true;
}

void MainMenu::OnPlayClick() {
    if (!BeginModeStart()) return;
    HomeButtonEvent("PlayButton");
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
    _gameManager->LoadNormalMode();
}

void MainMenu::OnFruitModeClick() {
    // The gate has to be tested first. BeginModeStart sets its flag when it succeeds, so in the
    // other order a tap on a locked fruit mode would leave the flag set and block the play button
    // as well.
    if (!PassGate(HomeBtnType::FruitHit, true) || !BeginModeStart()) return;
    HomeButtonEvent("FruitHitButton");
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
    _gameManager->LoadFruitMode();
}

void MainMenu::SpinBtn() {
    if (!PassGate(HomeBtnType::Spin, true)) return;
    OpenOnScene(MenuType::Spin);
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent("SpinButtonPressed");
}

// The names cross here: the DailyReward gate guards the timed free rewards, while the FreeGift
// gate guards the calendar in DailyRewardBtn. SetupBtn uses the same pairs to show the buttons, so
// a change to one must be made in the other.
void MainMenu::FreeRewardBtn(bool isEvent) {
    if (!PassGate(HomeBtnType::DailyReward, isEvent)) return;
    OpenOnScene(MenuType::DailyRewardTimeBased);
    if (isEvent) HomeButtonEvent("FreeRewardButton");
}

void MainMenu::DailyRewardBtn() {
    if (!PassGate(HomeBtnType::FreeGift, true)) return;
    OpenOnPopups(MenuType::DailyReward);
    HomeButtonEvent("DailyRewardButton");
}

void MainMenu::MoreGamesBtn() {
    if (!PassGate(HomeBtnType::MoreGame, true)) return;
    HomeButtonEvent("MoreGamesButton");
    OpenOnPopups(MenuType::MoreGames);
    AskEntryInterstitial();
}

void MainMenu::SettingsBtn() {
    OpenOnScene(MenuType::Setting);
    HomeButtonEvent("SettingsButton");
}

void MainMenu::ProfileBtn() { OpenOnPopups(MenuType::Stats); }

void MainMenu::IapBtn() {
    if (Utils::CheckInternet(true)) {
        OpenOnPopups(MenuType::IAP);
        if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
            analytics->FirebaseAnalyticEvent(AnalyticsEvent::IAPBtn, AnalyticParameter::Actions, "IAPButton");
    }
    // Asked for whether or not the internet check passed and the shop was opened.
    AskEntryInterstitial();
}

// The wave used is the one OnEnable stored, not a fresh reading. A hidden feature is refused
// without a toast even when withToast is true, as its button is not on show; the start-up popup
// can still ask about one through FreeRewardBtn.
bool MainMenu::PassGate(HomeBtnType type, bool withToast) {
    const auto gate = home_gate::Record(type);
    switch (home_gate::StateOf(gate, _currentLevel)) {
        case GateState::Usable:
            return true;
        case GateState::Locked:
            if (!withToast) return false;
            if (Toast* toast = Toast::Instance()) {
                toast->ShowMessage(WordIDs::UnlockAtWaveID, {std::to_string(gate->unlockAt)});
            }
            return false;
        case GateState::Hidden:
            return false;
    }
    // Reached only by a value outside the three states; the function needs a result for that case
    // too.
    return false;
}

// ---- marks and popups ----

void MainMenu::SetupBtn() {
    // A locked feature keeps its button, so that a tap can answer with the unlock toast; only the
    // Hidden state removes it. The last argument adds a condition of its own, used for
    // moreGamesBtn alone, which also needs isAndroid.
    auto show = [this](engine::Button* button, HomeBtnType type, bool also = true) {
        if (!button) return;
        const bool shown = also && home_gate::StateOf(home_gate::Record(type), _currentLevel) != GateState::Hidden;
        button->gameObject()->SetActive(shown);
    };
    show(fruitHiBtn.get(), HomeBtnType::FruitHit);
    show(spinBtn.get(), HomeBtnType::Spin);
    show(freeRewardBtn.get(), HomeBtnType::DailyReward);
    show(dailyRewardBtn.get(), HomeBtnType::FreeGift);
    show(moreGamesBtn.get(), HomeBtnType::MoreGame, _gameManager && _gameManager->isAndroid);
}

void MainMenu::UpdateProfile() {
    ShowEntry(profileAvatars, GameData::SelectedAvatar(), avatar.get());
    ShowEntry(profileFrames, GameData::SelectedFrame(), frame.get());
}

void MainMenu::UpdateRemainingClaimItemInDailyRewardTimeBased() {
    engine::Text* badge = remainingClaimItemInDailyRewardTimeBased.get();
    if (!badge) return;
    // A stored value of 3 gives 5 - 3 = 2 left. At zero or below the parent is switched off rather
    // than the badge, so whatever surrounds the number goes with it.
    const int left = kFreeRewardChain - GameData::DailyRewardTimeBasedItemToBeClaim();
    if (engine::Transform* parent = badge->transform()->parent()) parent->gameObject()->SetActive(left > 0);
    badge->set_text(std::to_string(left));
    if (Timer::IsFreeAvailable(DailyRewardTimeBased::DailyRewardTimeBasedResetTimeKey))
        badge->set_text(std::to_string(kFreeRewardChain));
}

void MainMenu::UpdateDailyRewardDot() {
    // The day of the cycle is worked out here too, so the dot is right before the calendar
    // has ever been opened and after a day has passed in a long session.
    const int day = DailyRewardMenu::DailyRewardTime();
    // The key carries the day, for example RewardDay3 on day 3, and the dot shows while that day's
    // flag is unset.
    if (dailyRewardDot) dailyRewardDot->SetActive(!GameData::IsBool("RewardDay" + std::to_string(day)));
    if (!_gameManager || !_gameManager->showDailyReward) return;
    // Acted on once: a later return to the home screen does not open the calendar again.
    _gameManager->showDailyReward = false;
    // Takes the same path as a tap, so a locked calendar answers with the toast instead of
    // opening, and one that passes the gate is counted in analytics like a tap.
    DailyRewardBtn();
}

void MainMenu::ShowRating() {
    if (!GameData::IsRatingShow()) return;
    // Hosted by the scene's controller: the task tab opened just before hides this screen.
    engine::Behaviour* host = MenuController::Instance();
    // The callback captures nothing of this screen, so it stays valid after the screen is
    // destroyed. Without a scene controller the delay falls back to this screen as its host.
    Delay::Create(host ? host : this).Wait(kRatingDelay, [] { OpenOnPopups(MenuType::RateUs); });
}

void MainMenu::OpenWelcomeMenu() { OpenOnScene(MenuType::Welcome); }

void MainMenu::RequestNotification() {
    if (!_gameManager || !_gameManager->changeLikeOrmund.showNotificationPermission) return;
    engine::Log::Info("[MainMenu] The notification permission is asked for.");
    if (NotificationManager* notifications = NotificationManager::FindInstance()) notifications->RequestPermission();
}
