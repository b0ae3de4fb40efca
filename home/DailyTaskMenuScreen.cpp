// The task tab's screen: the locked state or the rows of the day's set, the day's countdown,
// and what a row's tap does (claim its reward once, or go to where the task is done).
#include <algorithm>
#include <climits>
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "core/EventHandler.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/menu/BtnType.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/sound/SoundController.h"
#include "core/timing/Delay.h"
#include "core/timing/Timer.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "home/DailyTaskMenu.h"
#include "home/ShopMenu.h"
#include "home/TaskItem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "services/rating/RateUsMenu.h"

namespace {

constexpr float kAnimationDelay = 0.25f;
constexpr float kSlideSeconds = 0.4f;
// Rows overlap as they slide in: the third starts at 0.2 s and ends at 0.6 s, while the first ends
// at 0.4 s.
constexpr float kRowStagger = 0.1f;

// The challenge tasks wait for the wave that opens their challenge; they count meanwhile.
bool HiddenAtWave(std::string_view taskId, int wave) {
    struct Gate {
        std::string_view id;
        int fromWave;
    };
    static constexpr Gate kGates[] = {{"DesertStormChallenge", 21}, {"FreezyWinterChallenge", 6},
                                      {"SummerBeachChallenge", 16}, {"DenseForestChallenge", 11},
                                      {"DefeatChallengeBoss", 6},   {"CompleteChallenge", 6}};
    // The gate wave itself already shows the task: DesertStormChallenge is hidden at wave 20 and
    // listed at wave 21. An id outside the table is listed at any wave.
    for (const Gate& gate : kGates)
        if (gate.id == taskId) return wave < gate.fromWave;
    return false;
}

// The challenge a challenge task is done in (1 to 4), 0 for other tasks.
int ChallengeOf(TaskIds id) {
    // These numbers go to LoadChallenge and do not follow the order of the gates above: challenge
    // 1 waits for wave 21, challenge 2 for wave 6.
    switch (id) {
        case TaskIds::DesertStormChallenge: return 1;
        case TaskIds::FreezyWinterChallenge: return 2;
        case TaskIds::DenseForestChallenge: return 3;
        case TaskIds::SummerBeachChallenge: return 4;
        default: return 0;
    }
}

// The 30 in the shown text is written by hand, so it must change together with kNoKnifeApples,
// which is what gets paid.
DailyTaskItem WatchAdInstead() { return {"WatchAd2", "Watch Ad", 1, "Earn 30 Apples", "apple", DailyTaskMenu::kNoKnifeApples}; }

// UnlockKnife is matched by its id whatever its reward, as its goal needs a locked knife too.
bool PaysKnife(const DailyTaskItem& task) { return task.rewardType == "knife" || task.taskId == "UnlockKnife"; }

}  // namespace

void DailyTaskMenu::BindScreen() {
    engine::Ref<DailyTaskMenu> self(this);
    OnButtonPressed(backBtn.get(), [self] {
        if (self) self->CloseMenu();
    });
}

GameMode DailyTaskMenu::CurrentGameMode() const {
    // Without a manager the mode is None, which equals no mode that GotoTask compares with, so no
    // task counts as running.
    const GameManager* manager = GameManager::FindInstance();
    return manager ? manager->gameMode : GameMode::None;
}

// The tasks show only when both the caller's isUnlock and the saved unlock flag hold. The flag is
// set here, the first time the tab opens at or past dailyTaskUnlockLevel, and StartDailyTask runs
// only on that change. This comes before the flag is read below, so the same opening can already
// show the tasks.
void DailyTaskMenu::ShowMenu(bool isUnlock, int unlockAt) {
    GameManager* manager = GameManager::FindInstance();
    if (manager && manager->rcScriptable && GameData::Wave() >= manager->rcScriptable->dailyTaskUnlockLevel &&
        !GameData::DailyTaskUnlock()) {
        GameData::set_DailyTaskUnlock(true);
        StartDailyTask();
    }
    const bool unlocked = GameData::DailyTaskUnlock();
    if (content1) content1->SetActive(isUnlock && unlocked);
    if (content2) content2->SetActive(!(isUnlock && unlocked));
    if (unlockText) unlockText->SetWordID(WordIDs::UnlockAtWaveID, {std::to_string(unlockAt)});
    if (backBtn) backBtn->gameObject()->SetActive(engine::SceneManager::GetActiveSceneIndex() != GameScene::Home);
    if (!unlocked) return;
    if (manager) manager->isTaskUnlock = false;
    // Cleared before the event is raised, so a listener that reads the flag finds it already off.
    GameData::set_DailyTaskDot(false);
    EventHandler::InvokeUpdateDot();
    // Must run before InitData, which reads _isKnifeAvailable to decide whether knife tasks are
    // swapped for an ad.
    FindLockedKnife();
    // A day that ran out while the tab was closed shows its new set at once.
    if (_isDataLoaded) CheckNewTask();
    InitData();
    UpdateTimerText();
}

void DailyTaskMenu::CloseMenu() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->CloseMenu(true);
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAfterFirstTime();
}

void DailyTaskMenu::UpdateTimerText() {
    if (!timerTxt || !_isDataLoaded) return;
    timerTxt->set_text(Utils::TimeFormatText(Timer::RemindingTimeSpan(kDayTimerKey)));
}

// The answer starts as "none" and the callback turns it over, so a missing shop counts the same as
// no locked knife. _categoryId and _knifeIndex mean something only while _isKnifeAvailable is
// true. Callers read them right after this returns, so the callback has to run inside
// GetFirstLockKnife.
void DailyTaskMenu::FindLockedKnife() {
    _isKnifeAvailable = false;
    ShopMenu* shop = ShopMenu::Instance();
    if (!shop) return;
    shop->GetFirstLockKnife(
        0,
        [this](int index, const std::string& categoryId, const KnifeItem&) {
            _categoryId = categoryId;
            _knifeIndex = index;
            _isKnifeAvailable = true;
        },
        {}, true);
}

std::vector<TaskItem*> DailyTaskMenu::rows() const {
    std::vector<TaskItem*> out;
    // Destroyed rows are skipped, and hidden tasks have no row, so a position in this list is not
    // the task's index in the set.
    for (const auto& row : _rows)
        if (row) out.push_back(row.get());
    return out;
}

void DailyTaskMenu::InitData() {
    if (!content) return;
    // Rows leave the list at once, so a row built now never shares a path with an old one.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        // Counting down keeps the remaining indices valid while each child is detached.
        engine::GameObject* old = content->GetChild(i)->gameObject();
        old->SetActive(false);
        old->transform()->SetParent(nullptr, false);
        engine::Destroy(old);
    }
    _rows.clear();
    // The height is zeroed before the early return, so without a set the list has no leftover
    // scroll length.
    content->set_sizeDelta({content->sizeDelta().x, 0});
    if (!_currentTasks || !taskItem) return;
    const int wave = GameData::Wave();
    float y = 0;
    for (size_t i = 0; i < _currentTasks->dailyTaskItems.size(); ++i) {
        // A reference on purpose: the swap below rewrites the current set itself. Claim looks the
        // row's task up in that set, so a swap made only in the row would leave the ad task
        // without a reward.
        DailyTaskItem& task = _currentTasks->dailyTaskItems[i];
        if (HiddenAtWave(task.taskId, wave)) continue;
        // With no knife left to win, a knife task becomes an ad worth apples until the next set.
        if (PaysKnife(task) && !_isKnifeAvailable) task = WatchAdInstead();
        auto* row = engine::Instantiate<TaskItem>(taskItem, content.get());
        if (!row) continue;
        // The name uses the index in the set, not the place on screen: if task 0 is hidden, the
        // first row shown is TaskItem1.
        row->gameObject()->set_name(RowName(i));
        engine::RectTransform* rect = row->gameObject()->rectTransform();
        // Anchored and pivoted at the top centre, so rows stack downwards with negative y. With
        // rows 100 high the second rests at -124, and the content ends up 248 high, a gap after
        // the last row included.
        rect->SetAnchors({0.5f, 1}, {0.5f, 1});
        rect->set_pivot({0.5f, 1});
        row->restPosition = {0, -y};
        rect->set_anchoredPosition(row->restPosition);
        y += rect->sizeDelta().y + kRowGap;
        row->SetUp(task);
        _rows.emplace_back(row);
    }
    content->set_sizeDelta({content->sizeDelta().x, y});
    // When the screen is not shown, the rows simply stay visible at their rest positions, with no
    // slide pending.
    if (!IsShown()) return;
    for (const auto& row : _rows)
        if (auto* group = row->GetComponent<engine::CanvasGroup>()) group->set_alpha(0);
    engine::Ref<DailyTaskMenu> self(this);
    // The callback holds its own copy of the list. If InitData runs again within the delay, the
    // old copy refers to destroyed rows, which AnimateRows skips, and the new rows get their own
    // call.
    Delay::Create(this).Wait(kAnimationDelay, [self, rows = _rows] {
        if (self) self->AnimateRows(rows);
    });
}

void DailyTaskMenu::AnimateRows(const std::vector<engine::Ref<TaskItem>>& rows) {
    engine::Ref<DailyTaskMenu> self(this);
    float delay = 0;
    for (const auto& row : rows) {
        // A skipped row adds no delay, so the rows left still start one after the other without a
        // pause.
        if (!row) continue;
        engine::RectTransform* rect = row->gameObject()->rectTransform();
        const engine::Vector2 rest = row->restPosition;
        // The start point is derived from the stored rest position, not from where the row is now,
        // so it always ends in its place: from x -500 to 0.
        rect->set_anchoredPosition({rest.x - kRowSlide, rest.y});
        engine::DOAnchorPos(rect, rest, kSlideSeconds)
            .SetEase(engine::Ease::OutBack)
            .SetDelay(delay)
            .OnStart([self] {
                // Checked when each slide begins, since the tab may have been closed during the
                // stagger.
                if (!self || !self->IsShown()) return;
                if (SoundController* sound = SoundController::FindInstance()) sound->PlayAudio(AudioType::ChallengeItem, 1.0f);
            });
        if (auto* group = row->GetComponent<engine::CanvasGroup>()) {
            group->set_alpha(0);
            engine::DOFade(group, 1, kSlideSeconds).SetDelay(delay);
        }
        delay += kRowStagger;
    }
}

void DailyTaskMenu::OnItemClick(TaskItem* item, bool value) {
    if (!item) return;
    if (value) {
        Claim(*item);
        return;
    }
    // A copy: going to the task may rebuild the rows.
    const DailyTaskItem task = item->dailyTaskItem;
    GotoTask(task);
}

void DailyTaskMenu::Claim(TaskItem& row) {
    const DailyTaskItem task = row.dailyTaskItem;
    // A row of a set that is no longer current, or a task not complete, pays nothing.
    if (!GetTask(task.taskId) || GameData::GetInt(ProgressKey(task.taskId), 0) < task.taskCount) return;
    const std::string claimed = ClaimedKey(task.taskId);
    if (GameData::GetInt(claimed, 0) == 1) {
        Toast::Show(WordIDs::AlreadyClaimedID);
        return;
    }
    // Tested before the claimed mark is stored, so a task with an unknown reward type stays
    // unclaimed.
    if (task.rewardType != "apple" && task.rewardType != "knife") {
        engine::Log::Warning("[DailyTask] The task " + task.taskId + " pays an unknown reward '" + task.rewardType +
                             "'; nothing is paid.");
        return;
    }
    // Stored before paying: whatever happens next, the reward is never paid twice.
    GameData::SetInt(claimed, 1);
    // The mark is already stored here, so Refresh below redraws the row from its claimed state.
    PayReward(task);
    row.Refresh();
}

// Claim lets only "apple" and "knife" through, so whatever is not apples here is a knife.
void DailyTaskMenu::PayReward(const DailyTaskItem& task) {
    if (task.rewardType == "apple") {
        PayApples(task.rewardCount);
        return;
    }
    // The knife is looked for now: the one found when the tab opened may be owned since.
    FindLockedKnife();
    if (_isKnifeAvailable) {
        ShopMenu::SetKnifeUnlock(_categoryId, _knifeIndex, true, true);
        engine::Log::Info("[DailyTask] Knife " + _categoryId + "/" + std::to_string(_knifeIndex) + " won by " +
                          task.taskId + ".");
        return;
    }
    engine::Log::Info("[DailyTask] Every knife is owned; the task " + task.taskId + " pays apples instead.");
    PayApples(kNoKnifeApples);
}

void DailyTaskMenu::PayApples(int apples) {
    // A negative reward counts as 0, which also keeps INT_MAX - apples from overflowing. The
    // balance is lowered before the sum so that it stops at the top: with INT_MAX - 10 owned and
    // 30 won, it becomes INT_MAX - 30, plus 30 gives INT_MAX.
    apples = std::max(apples, 0);
    GameManager::set_Apple(std::min(GameManager::Apple(), INT_MAX - apples) + apples);
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->ShowGiftImage(apples);
}

void DailyTaskMenu::GotoTask(const DailyTaskItem& task) {
    const std::optional<TaskIds> id = TaskIdFromName(task.taskId);
    if (!id) {
        engine::Log::Warning("[DailyTask] No way to the unknown task " + task.taskId + ".");
        return;
    }
    GameManager* manager = GameManager::FindInstance();
    const GameMode mode = CurrentGameMode();
    switch (*id) {
        case TaskIds::DailyLogin:
            return;
        case TaskIds::DefeatBoss:
        case TaskIds::LevelComplete:
        case TaskIds::WaveComplete:
            PlayMode(mode == GameMode::Normal, [](GameManager& gm) { gm.LoadNormalMode(); });
            return;
        case TaskIds::UnlockKnife:
            // The tab is switched first and the category chosen after, so the shop opens on the
            // apple-priced knives.
            EventHandler::InvokeSwitchTab(BtnType::Shop);
            if (ShopMenu* shop = ShopMenu::Instance()) shop->ShowCategory(KnifeDataScriptable::kLastAppleCategory);
            return;
        case TaskIds::DesertStormChallenge:
        case TaskIds::FreezyWinterChallenge:
        case TaskIds::DenseForestChallenge:
        case TaskIds::SummerBeachChallenge: {
            const int challenge = ChallengeOf(*id);
            // Only the same challenge counts as running and is reloaded; from another challenge
            // the task goes through LoadChallenge.
            const bool running = mode == GameMode::Challenge && manager && manager->selectedChallenge == challenge;
            PlayMode(running, [challenge](GameManager& gm) { gm.LoadChallenge(challenge); });
            return;
        }
        // These tasks name no particular challenge, so the player is taken to the tab to pick one.
        case TaskIds::DefeatChallengeBoss:
        case TaskIds::CompleteChallenge:
            EventHandler::InvokeSwitchTab(BtnType::Challenge);
            return;
        case TaskIds::Share:
            if (MenuController* scene = MenuController::Instance()) scene->OpenMenu(MenuType::Setting);
            return;
        case TaskIds::RateUs:
            RateUs();
            return;
        case TaskIds::FruitLevelComplete:
            PlayMode(mode == GameMode::FruitHit, [](GameManager& gm) { gm.LoadFruitMode(); });
            return;
        case TaskIds::WatchAd:
        case TaskIds::WatchAd2:
            WatchAd(*id);
            return;
        case TaskIds::PlayMinutes:
            EventHandler::InvokeSwitchTab(BtnType::Home);
            return;
    }
}

// CloseMenu comes first, so its interstitial request is made before a level is loaded. Without a
// manager the tab still closes, but no mode is started.
void DailyTaskMenu::PlayMode(bool isRunning, const std::function<void(GameManager&)>& start) {
    CloseMenu();
    if (isRunning) {
        LevelLoader::ReloadLevel();
        return;
    }
    if (GameManager* manager = GameManager::FindInstance()) start(*manager);
}

// The task counts as soon as the store page is asked for; no result is awaited. UpdateTask has to
// precede InitData, so that the rebuilt rows show the new progress. isTaskUnlock is cleared last
// because UpdateTask may have just set it, and the player is already looking at the tasks.
void DailyTaskMenu::RateUs() {
    UpdateTask(TaskIds::RateUs);
    RateUsMenu::OpenStorePage();
    GameData::set_IsRatingSubmit(true);
    InitData();
    if (GameManager* manager = GameManager::FindInstance()) manager->isTaskUnlock = false;
}

void DailyTaskMenu::WatchAd(TaskIds id) {
    if (!Utils::CheckInternet(true)) return;
    // An ad closed before its reward leaves its request pending with nothing on screen: it
    // can never pay, so a new tap replaces it.
    const LoadingPanel* overlay = LoadingPanel::Instance();
    const AdsManager* ads = AdsManager::FindInstance();
    // Either sign is enough to keep the request: the loading overlay may be up before the ad
    // itself shows.
    const bool onScreen = (overlay && overlay->isActive()) || (ads && ads->isAdShowing());
    if (_offer.pending() && !onScreen) _offer.Cancel();
    engine::Ref<DailyTaskMenu> self(this);
    // The watched ad counts for the row that asked for it.
    _offer.Request(
        [self, id] {
            if (!self) return;
            // Same order as in RateUs: count, rebuild the rows, then drop the completion flag the
            // step may have raised.
            self->UpdateTask(id);
            self->InitData();
            if (GameManager* manager = GameManager::FindInstance()) manager->isTaskUnlock = false;
        },
        {}, AdTypeEnum::Rewarded, true);
}
