/*
 * Runs the screen of a reward chain whose progress is a single stored index: cells below it are
 * claimed, the cell at it can be claimed, cells above it are locked. Rewards flow from the remote
 * text through reward_chain::Load into dailyRewardTimeBasedData and on to the cells by SetUpItem.
 * Claiming the first cell calls AddDailyTime, which stores a deadline; Update polls it, feeding
 * the time left to cell 0 until it passes and then putting the index back to 0. Ad claims go
 * through the one offer the screen owns.
 */
#include "home/DailyRewardTimeBased.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/remote/RcScriptable.h"
#include "core/timing/Timer.h"
#include "home/DailyRewardTimeBasedEvent.h"
#include "home/DailyRewardTimeBasedItem.h"
#include "platform/engine/Clock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Slider.h"
#include "services/notification/NotificationManager.h"

namespace {

constexpr const char* kStartKey = "IsDailyRewardTimeBasedStart";

engine::Ref<DailyRewardTimeBased> g_instance;

std::string RemoteChainData() {
    GameManager* gm = GameManager::Instance();
    return gm && gm->rcScriptable ? gm->rcScriptable->timeBasedReward : std::string();
}

}  // namespace

DailyRewardTimeBased* DailyRewardTimeBased::Instance() { return g_instance.get(); }

int DailyRewardTimeBased::NextIndex() { return std::max(GameData::DailyRewardTimeBasedItemToBeClaim(), 0); }

void DailyRewardTimeBased::Awake() {
    Menu::Awake();
    // A second screen that wakes while the first is held does not replace it, and OnDestroy clears
    // the instance only for its holder.
    if (!g_instance) g_instance = engine::Ref<DailyRewardTimeBased>(this);
}

void DailyRewardTimeBased::OnDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void DailyRewardTimeBased::Start() {
    engine::Ref<DailyRewardTimeBased> self(this);
    OnButtonPressed(closeBtn.get(), [self] {
        if (self) self->CloseBtnPressed();
    });
    LoadData();
}

void DailyRewardTimeBased::OnEnable() { ShowMenu(); }

void DailyRewardTimeBased::OnDisable() {
    // A closed chain's ad offer is over: a late completion claims nothing.
    _offer.Cancel();
    // Leaving the scene is not closing the screen.
    if (!gameObject()->destroyPending()) ShowRatingAfterFirstShowing();
}

void DailyRewardTimeBased::ShowRatingAfterFirstShowing() {
    GameManager* gm = GameManager::FindInstance();
    if (!gm || !gm->isShowFreeDailyReward) return;
    // Cleared before the rating conditions are tested, so the first closing uses up the chance
    // even when no rating dialog opens.
    gm->isShowFreeDailyReward = false;
    if (!GameData::IsRatingShow()) return;
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (popups && popups->MenuExist(MenuType::RateUs)) popups->OpenMenu(MenuType::RateUs);
}

void DailyRewardTimeBased::ShowMenu() {
    // Lets the next Update that finds the deadline passed reload the cells and raise the badge
    // event once more.
    _isUpdate = false;
    LoadData();
}

void DailyRewardTimeBased::LoadData() {
    // Parsed again only when the remote text changed, so a refused text is logged once.
    const std::string remote = RemoteChainData();
    // _loadedFrom is unset until the first load, so the first call parses whatever the remote text
    // is, even an empty one.
    if (!_loadedFrom || *_loadedFrom != remote) {
        std::optional<DailyRewardTimeBasedData> data = reward_chain::Load(remote, rewardItem.size());
        _loadedFrom = remote;
        _hasData = data.has_value();
        if (data) dailyRewardTimeBasedData = std::move(*data);
    }
    // With no usable data the cells keep what they show.
    if (!_hasData) return;
    SetUpData();
    UpdateSlider();
}

void DailyRewardTimeBased::SetUpData() {
    const auto& rewards = dailyRewardTimeBasedData.reward;
    // Cell i takes reward i. Load refuses a list shorter than the cells, so a longer list just
    // leaves its last rewards without a cell.
    for (std::size_t i = 0; i < rewardItem.size() && i < rewards.size(); ++i) {
        if (DailyRewardTimeBasedItem* cell = rewardItem[i].get()) cell->SetUpItem(static_cast<int>(i), rewards[i]);
    }
}

void DailyRewardTimeBased::UpdateSlider() {
    const auto n = static_cast<std::size_t>(NextIndex());
    // After the last claim the index equals the number of cells, so the slider stays where it is:
    // with 5 cells, claiming cell 4 stores 5, and 5 >= 5 returns here.
    if (!slider || n >= rewardItem.size() || n >= sliderValue.size()) return;
    slider->set_value(sliderValue[n]);
}

void DailyRewardTimeBased::AddDailyTime() {
    const int minutes = AdsManager::TestMode() ? kTestModeMinutes : dailyRewardTimeBasedData.timerInMinutes;
    const engine::DateTime now = engine::Clock::UtcNow();
    const engine::DateTime deadline = now + engine::TimeSpan::FromMinutes(minutes);
    Timer::SetNextTime(DailyRewardTimeBasedResetTimeKey, deadline);
    // This countdown's end must be handled even if an earlier one was handled while open.
    _isUpdate = false;
    // Deadline and notification share the same now, so both fall at the same moment: 30 minutes in
    // test mode give 1800 seconds.
    const auto seconds = static_cast<int64_t>((deadline - now).TotalSeconds());
    if (NotificationManager* notifications = NotificationManager::FindInstance())
        notifications->ScheduleDailyRewardNotification(seconds);
}

void DailyRewardTimeBased::Update() {
    if (!Timer::IsFreeAvailable(DailyRewardTimeBasedResetTimeKey)) {
        if (!rewardItem.empty() && rewardItem[0])
            rewardItem[0]->SetTimer(Timer::RemindingTimeSpan(DailyRewardTimeBasedResetTimeKey));
        return;
    }
    // The reset must come before LoadData, because SetUpItem and UpdateSlider read the stored
    // index and would otherwise draw the old progress. It runs on each frame without a countdown,
    // while the part below runs once until _isUpdate is cleared.
    ResetChain();
    if (_isUpdate) return;
    _isUpdate = true;
    LoadData();
    DailyRewardTimeBasedEvent::InvokeRemainingClaimItemInDailyRewardTimeBased();
}

void DailyRewardTimeBased::ResetChain() {
    // Written only when they change: this runs every frame while the chain waits.
    if (GameData::IsBool(kStartKey)) GameData::set_IsDailyRewardTimeBasedStart(false);
    if (GameData::DailyRewardTimeBasedItemToBeClaim() != 0) GameData::set_DailyRewardTimeBasedItemToBeClaim(0);
}

void DailyRewardTimeBased::ShakeToBeClaimBtn() {
    const int n = NextIndex();
    // A fully claimed chain has no cell left to shake.
    if (n >= static_cast<int>(rewardItem.size())) return;
    if (DailyRewardTimeBasedItem* cell = rewardItem[static_cast<std::size_t>(n)].get()) cell->ShakeClaimBtn();
}

void DailyRewardTimeBased::CloseBtnPressed() {
    if (MenuController* scene = MenuController::Instance()) scene->CloseMenu(true);
}

bool DailyRewardTimeBased::RequestAdClaim(DailyRewardTimeBasedItem* cell) {
    if (!cell) return false;
    engine::Ref<DailyRewardTimeBasedItem> target(cell);
    // The index is copied at request time, so the callback can tell whether the cell still stands
    // at the same position; ClaimReward then checks the state and the stored index itself.
    const int index = cell->_index;
    return _offer.Request(
        [target, index] {
            // The chain may have moved on while the ad played (a reset, the screen rebuilt).
            if (target && target->_index == index) target->ClaimReward();
        },
        {}, AdTypeEnum::Rewarded, /*withToast=*/true);
}

std::shared_ptr<engine::Sprite> DailyRewardTimeBased::Icon(std::size_t index) const {
    return index < icons.size() ? icons[index] : nullptr;
}
