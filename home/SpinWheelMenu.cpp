/*
 * Runs the spin wheel screen, from choosing the sector set to paying the reward. Enabling it looks
 * up the first locked knife, loads the sectors and shows either the free button or the timer with
 * the other ways to turn. The three turn buttons end in TurnWheel, which draws the winning sector
 * before anything moves; SpinRoutine then animates towards it and GiveReward pays it.
 * FindLockedKnife has to run before LoadData, since knife sectors are filled from its result. The
 * _spinning flag spans the time from the draw to the payment and blocks a second turn.
 */
#include "home/SpinWheelMenu.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ads/AdsManager.h"
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/remote/RcScriptable.h"
#include "core/timing/Timer.h"
#include "core/ui/Toasty.h"
#include "core/utils/Utils.h"
#include "gameplay/dialogs/KnifeUnlockMenu.h"
#include "home/Reward2XMenu.h"
#include "home/ShopMenu.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace {

SpinWheelMenu* g_instance = nullptr;

constexpr const char* kLevelToast = "Complete 5 Levels";

void SpinEvent(const char* parameter) {
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::SpinWheel, parameter, 1);
}

// Without a game manager or remote settings this is an empty string, which makes spin::Load go
// straight to the built-in data.
std::string RemoteSpinData() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->rcScriptable ? gm->rcScriptable->spinData : std::string();
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}

}  // namespace

SpinWheelMenu* SpinWheelMenu::Instance() { return g_instance; }

void SpinWheelMenu::Awake() {
    Menu::Awake();
    // The first menu to wake keeps the slot; OnDestroy clears it just when the menu being
    // destroyed is the one registered.
    if (!g_instance) g_instance = this;
}

void SpinWheelMenu::OnDestroy() {
    if (g_instance == this) g_instance = nullptr;
}

void SpinWheelMenu::Start() {
    engine::Ref<SpinWheelMenu> self(this);
    OnButtonPressed(watchAdBtn.get(), [self] {
        if (self) self->WatchAdBtn();
    });
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->CloseBtn();
    });
    OnButtonPressed(freeBtn.get(), [self] {
        if (self) self->FreeBtn();
    });
    OnButtonPressed(free2Btn.get(), [self] {
        if (self) self->LevelBtn();
    });
}

void SpinWheelMenu::OnEnable() {
    EventHandler::OnSecondTick.Add(this, [this] { OnSecondTick(); });
    ShowMenu();
}

void SpinWheelMenu::OnDisable() {
    EventHandler::OnSecondTick.Remove(this);
    _slide.Kill();
    // A closed wheel's ad offer is over: a late completion turns nothing.
    _offer.Cancel();
    // A turn already drawn is paid even when the screen closes mid-spin.
    if (_spinning) {
        _currentLerpRotationTime = kSpinSeconds;
        // The wheel jumps to the angle it was heading for. The reward depends on _finalSector,
        // fixed when the turn began, so cutting the animation short does not change it.
        if (circle) circle->set_localRotationZ(_finalAngle);
        GiveReward();
    }
}

void SpinWheelMenu::ShowMenu() {
    SetActive(clickBlocker, false);
    FindLockedKnife();
    const bool stored = Timer::StoredFileTime(LastFreeTurnTimeName).has_value();
    // With no stored time, or one that has run out, the wheel moves on to the next sector set and
    // offers the free turn. Otherwise the current set is shown again.
    if (!stored || Timer::RemindingTimeSpan(LastFreeTurnTimeName).TotalSeconds() <= 0) {
        LoadData(true);
        _isFreeTurnAvailable = true;
    } else {
        OnSecondTick();
        LoadData(false);
    }
    UpdateTurnButtons();
}

void SpinWheelMenu::FindLockedKnife() {
    // Cleared first, so a missing shop counts as having no knife to win. Callers read the flag
    // right after this returns and so rely on the callbacks having run by then.
    _isKnifeAvailable = false;
    ShopMenu* shop = ShopMenu::Instance();
    if (!shop) return;
    shop->GetFirstLockKnife(
        0,
        [this](int index, const std::string& categoryId, const KnifeItem& item) {
            _isKnifeAvailable = true;
            _knifeIndex = index;
            _categoryId = categoryId;
            _knifeInfo = item;
        },
        [this] { _isKnifeAvailable = false; }, true);
}

std::shared_ptr<engine::Sprite> SpinWheelMenu::SectorSprite(SpinRewardType type) const {
    const auto i = static_cast<std::size_t>(type);
    // A type with no sprite in the list gives null instead of reading past its end.
    return i < itemSprite.size() ? itemSprite[i] : nullptr;
}

void SpinWheelMenu::LoadData(bool updateNewData) {
    const std::vector<SpinData> sets = spin::Load(RemoteSpinData(), static_cast<int>(sectors.size()));
    // With no usable data the sectors, the stored index and the level progress stay as they were.
    if (sets.empty()) return;
    const int count = static_cast<int>(sets.size());
    // A stored index from an older, longer data set wraps into the current one.
    int index = ((GameData::SpinData() % count) + count) % count;
    // Moving to a new set also restarts the count towards the level turn. With 3 sets, index 2 is
    // followed by 0, and the new index is stored so that later loads show the same set.
    if (updateNewData) {
        GameData::set_FreeSpinLevel(0);
        index = (index + 1) % count;
        GameData::set_SpinData(index);
    }
    const SpinData& set = sets[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < set.spinItem.size() && i < sectors.size(); ++i) {
        const SpinItem& item = set.spinItem[i];
        FortuneWheelSector& sector = sectors[i];
        sector.itemTypes = item.type;
        sector.rewardTxt = item.rewardTxt;
        sector.rewardValue = item.rewardValue;
        sector.probability = item.probability;
        // With no locked knife left, a knife sector becomes 100 apples at weight 20, whatever
        // weight the data gave it. The weights can then add up to a different sum from the one
        // validated, which is why TurnWheel gathers them from the sectors.
        if (item.type == SpinRewardType::Knife && !_isKnifeAvailable) {
            sector.itemTypes = SpinRewardType::Apple;
            sector.probability = 20;
            sector.rewardValue = 100;
            sector.rewardTxt = "100";
        }
        // The values above are set even for a sector without a view, so it still takes part in the
        // draw.
        if (!sector.item) continue;
        if (sector.itemTypes == SpinRewardType::Knife) sector.item->SetUp(_knifeInfo.sprite, sector.rewardTxt);
        else sector.item->SetUp(SectorSprite(sector.itemTypes), sector.rewardTxt);
    }
}

void SpinWheelMenu::UpdateTurnButtons() {
    // The timer and the other turn buttons appear while no free turn is available, and the free
    // button takes their place when one is.
    SetActive(refreshTime, !_isFreeTurnAvailable);
    SetActive(btnParent, !_isFreeTurnAvailable);
    if (freeBtn) freeBtn->gameObject()->SetActive(_isFreeTurnAvailable);
    UpdateSlider();
}

void SpinWheelMenu::UpdateSlider() {
    if (!freeSpinSlider) return;
    freeSpinSlider->set_maxValue(static_cast<float>(kLevelTurns));
    // Stops a slide still running from an earlier call, which would otherwise keep moving the
    // value set below.
    _slide.Kill();
    const int level = GameData::FreeSpinLevel();
    // A full count is set outright, while a lower one slides into place: level 3 slides to 3 and
    // reads "3/5".
    if (level >= kLevelTurns) {
        freeSpinSlider->set_value(static_cast<float>(kLevelTurns));
        if (freeSpinText) freeSpinText->set_text("5/5");
        return;
    }
    _slide = engine::DOValue(freeSpinSlider.get(), static_cast<float>(std::max(level, 0)), kSliderSeconds)
                 .SetEase(engine::Ease::Linear);
    if (freeSpinText) freeSpinText->set_text(std::to_string(level) + "/5");
}

void SpinWheelMenu::OnSecondTick() {
    const engine::TimeSpan left = Timer::RemindingTimeSpan(LastFreeTurnTimeName);
    if (left.TotalSeconds() <= 0) {
        _isFreeTurnAvailable = true;
        return;
    }
    if (nextFreeTurnTimerText) nextFreeTurnTimerText->set_text(Utils::TimeFormat(left));
    // The changeover comes in the last second before zero. Setting the flag makes later ticks stop
    // here, so the set is not advanced again for the same free turn.
    if (left.TotalSeconds() > 1 || _isFreeTurnAvailable) return;
    _isFreeTurnAvailable = true;
    LoadData(true);
    UpdateTurnButtons();
}

void SpinWheelMenu::FreeBtn() {
    if (!_isFreeTurnAvailable || _spinning) return;
    SpinEvent("FreeSpin");
    TurnWheel(true);
}

void SpinWheelMenu::LevelBtn() {
    if (_spinning) return;
    if (GameData::FreeSpinLevel() < kLevelTurns) {
        if (Toasty* toasty = Toasty::Instance()) toasty->ShowMessage(kLevelToast, 1.5f, ToastyImage::None);
        return;
    }
    SpinEvent("LevelFreeSpin");
    // The earned turn is spent before the wheel starts, so the slider drops back while it spins.
    GameData::set_FreeSpinLevel(0);
    UpdateSlider();
    TurnWheel(false);
}

void SpinWheelMenu::WatchAdBtn() {
    if (_spinning) return;
    engine::Ref<SpinWheelMenu> self(this);
    // The turn is the reward, so it waits for the network to report the ad watched.
    _offer.Request([self] {
        // The ad can finish after the screen has gone, so both the menu and its visibility are
        // checked at that moment.
        if (self && self->IsShown()) self->TurnWheelWithAd();
    });
}

void SpinWheelMenu::TurnWheelWithAd() {
    SpinEvent("FreeSpinWithAd");
    TurnWheel(false);
}

void SpinWheelMenu::TurnWheel(bool setNewTime) {
    if (_spinning || sectors.empty()) return;
    SetActive(clickBlocker, true);
    _currentLerpRotationTime = 0;
    std::vector<int> weights;
    weights.reserve(sectors.size());
    for (const FortuneWheelSector& s : sectors) weights.push_back(s.probability);
    // The result is settled here; the animation merely leads to it. The weights come from the
    // sectors as shown, including knives replaced by apples.
    _finalSector = spin::DrawSlot(weights);
    // The extra 1800 degrees are five full turns. Slot 3 of 8 sits at 135, so the wheel heads for
    // 1935.
    _finalAngle = static_cast<float>(spin::SlotAngle(_finalSector, static_cast<int>(sectors.size())) + kFullTurns);
    _spinning = true;
    // The free turn is used up when the wheel starts, not when it stops, so closing the screen
    // mid-spin does not give it back.
    if (setNewTime) SetNextFreeTime();
    StartRoutine(SpinRoutine());
}

engine::Routine SpinWheelMenu::SpinRoutine() {
    while (_currentLerpRotationTime < kSpinSeconds) {
        _currentLerpRotationTime += engine::Time::deltaTime();
        const float t = _currentLerpRotationTime / kSpinSeconds;
        // Eases in and out: t = 0.5 gives 0.125 * (10 - 6) = 0.5, and t = 1 gives 1. The last
        // frame can run past four seconds, and the clamp then holds the wheel exactly at
        // _finalAngle.
        const float s = std::clamp(t * t * t * (10 + t * (6 * t - 15)), 0.0f, 1.0f);
        if (circle) circle->set_localRotationZ(_startAngle + (_finalAngle - _startAngle) * s);
        co_await engine::NextFrame();
    }
    GiveReward();
}

void SpinWheelMenu::GiveReward() {
    _spinning = false;
    _currentLerpRotationTime = kSpinSeconds;
    // Drops the full turns so the next spin starts from the angle in view: 1935 becomes 135.
    // Without this the next target could lie behind the start or barely ahead of it.
    _startAngle = std::fmod(_finalAngle, 360.0f);
    SetActive(clickBlocker, false);
    if (_finalSector < 0 || _finalSector >= static_cast<int>(sectors.size())) return;
    const FortuneWheelSector& sector = sectors[static_cast<std::size_t>(_finalSector)];
    engine::Log::Infof("Reward {} {}", static_cast<int>(sector.itemTypes), sector.rewardValue);
    if (sector.itemTypes == SpinRewardType::Knife) {
        // GiveKnife reloads the sectors in place, so the sector reference above may describe a
        // different reward afterwards and must not be read again.
        GiveKnife();
    } else {
        Reward2XMenu::Offer(sector.itemTypes, SectorSprite(sector.itemTypes), sector.rewardValue);
    }
    UpdateTurnButtons();
}

void SpinWheelMenu::GiveKnife() {
    // The knife shown may have been won already (an earlier turn, the shop): look it up again.
    FindLockedKnife();
    // With no knife left to unlock, the turn pays the same 100 apples that a replaced knife sector
    // shows, and the reload brings the wheel into line.
    if (!_isKnifeAvailable) {
        Reward2XMenu::Offer(SpinRewardType::Apple, SectorSprite(SpinRewardType::Apple), 100);
        LoadData(false);
        return;
    }
    // Must come before the second lookup below, which replaces the category and index of the knife
    // just won.
    ShopMenu::SetKnifeUnlock(_categoryId, _knifeIndex, true, true);
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) {
        // The id and knife are copied into the callback because both members are overwritten right
        // after this block.
        popups->OpenMenu(MenuType::KnifeUnlock, [id = _categoryId, item = _knifeInfo](Menu* menu) {
            if (auto* dialog = dynamic_cast<KnifeUnlockMenu*>(menu)) dialog->UpdateData(id, item, {});
        });
    }
    // The knife sectors now show the next locked knife, or become apples.
    FindLockedKnife();
    LoadData(false);
}

void SpinWheelMenu::SetNextFreeTime() {
    // The wait is counted from now in UTC: with 6 hours, a turn at 10:00 makes the next one due at
    // 16:00.
    Timer::SetNextTime(LastFreeTurnTimeName, engine::Clock::UtcNow() + engine::TimeSpan::FromHours(timerMaxHours));
    _isFreeTurnAvailable = false;
    UpdateTurnButtons();
}

void SpinWheelMenu::CloseBtn() {
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
}

void SpinWheelMenu::ResetTimer() {
    // Changes the stored time alone; the flag and buttons follow through the second tick.
    Timer::SetNextTime(LastFreeTurnTimeName, engine::Clock::UtcNow() + engine::TimeSpan::FromSeconds(2));
}
