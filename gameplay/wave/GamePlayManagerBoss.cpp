// The wave mode's boss stage: the boss is chosen the stage before, the cut-in runs, the boss
// board is played, and beating it completes the wave.
#include <memory>
#include <string>

#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/menu/MenuController.h"
#include "core/timing/Timer.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/boss/BossFight.h"
#include "gameplay/wave/GamePlayManager.h"
#include "home/DailyTaskMenu.h"
#include "services/leaderboard/LeaderBoardManager.h"
#include "home/KnifeItem.h"
#include "home/ShopMenu.h"
#include "home/SpinWheelMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Text.h"

namespace {

// The boss entry of a wave: 0 for the easy start's first three waves, else by wave mod 3.
int BossEntry(int wave, bool easyStart) {
    if (easyStart && wave <= 3) return 0;
    // C++ remainders keep the sign of the wave, so 3 is added and the remainder taken again to
    // land in 0 to 2: wave -1 gives -1, then 2. Wave 4 gives case 1 and entry 0, wave 5 entry 1,
    // wave 6 the default entry 2. Without the easy start, waves 2 and 3 already use entries 1 and
    // 2.
    switch (((wave % 3) + 3) % 3) {
        case 1: return 0;
        case 2: return 1;
        default: return 2;
    }
}

bool ReachedWave(int wave, int unlockLevel) { return wave >= unlockLevel; }

}  // namespace

void GamePlayManager::ChooseBoss() {
    const GameManager* manager = _gameManager.get();
    const bool easy = manager && manager->rcScriptable && manager->rcScriptable->easyStartingWave;
    const int entry = BossEntry(GameData::Wave(), easy);
    // The entry is 0 to 2, so only the upper bound is tested, and it must come before the list is
    // indexed.
    if (entry >= static_cast<int>(bosses.size()) || bosses[static_cast<size_t>(entry)].circles.empty()) {
        engine::Log::Warningf("[GamePlayManager] No boss in entry {}; the boss stage gets a plain board.", entry);
        // Clearing both drops the previous wave's boss. The empty bossId then makes OnBossFightEnd
        // skip the defeat count and CheckKnifeUnlock return early.
        currentBoss = {};
        _currentBossName.clear();
        return;
    }
    const auto& circles = bosses[static_cast<size_t>(entry)].circles;
    currentBoss = circles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(circles.size())))];
    _currentBossName = currentBoss.Bossname;
}

void GamePlayManager::OnBossFightStart() {
    // The cut-in receives this callback, so it holds a Ref and tests it before use, in case the
    // manager is gone by then.
    engine::Ref<GamePlayManager> self(this);
    auto start = [self] {
        if (!self) return;
        // Setup comes before the label lookup, so a scene without bossNameTxt still gets its
        // stage.
        self->SetupGame();
        engine::Text* name = self->bossNameTxt.get();
        if (!name) return;
        name->gameObject()->SetActive(true);
        name->set_text(self->_currentBossName);
        name->transform()->set_localScale({0, 0, 0});
        engine::DOScale(name->transform(), 1.0f, 1.0f).SetEase(engine::Ease::OutBounce);
    };
    BossFight* cutIn = bossFightStart.get();
    // With no cut-in in the scene the callback runs at once; otherwise the stage would never be
    // set up.
    if (!cutIn) {
        start();
        return;
    }
    cutIn->gameObject()->SetActive(true);
    cutIn->SetUp(_currentBossName, start);
}

void GamePlayManager::OnBossFightEnd() {
    GameManager* manager = _gameManager.get();
    const RcScriptable* rc = manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
    if (GameManager::Score() >= GameManager::HighScore()) GameManager::set_HighScore(GameManager::Score());
    const int wave = GameData::Wave();
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) {
        // Analytics gets the wave just beaten, so this stays ahead of the step to the next one.
        analytics->LevelEnded(wave, difficulty);
        analytics->LevelCompleteSubmit();
    }
    // From here on the new wave number counts: beating wave 4 makes reached 5, which is stored,
    // submitted and compared with the unlock levels.
    const int reached = wave + 1;
    GameData::set_Wave(reached);
    if (rc && ReachedWave(reached, rc->leaderboardUnlockLevel) && !GameData::LeaderBoardUnlock())
        GameData::set_LeaderBoardUnlock(true);
    EventHandler::InvokeUpdatePowerUpBtn();
    // The level rises only while the free turn's timer has time left; at zero or below it stays as
    // it is.
    if (Timer::RemindingTimeSpan(SpinWheelMenu::LastFreeTurnTimeName).TotalSeconds() > 0) GameData::set_FreeSpinLevel(GameData::FreeSpinLevel() + 1);
    if (LeaderBoardManager* board = LeaderBoardManager::FindInstance()) board->SubmitScore(LeaderboardNames::Wave, reached);
    DailyTaskMenu::Update(TaskIds::WaveComplete);
    ++currentBossDefeated;
    // The count must be stored before CheckKnifeUnlock reads it back: a third defeat stores 3 and
    // the shop is asked with 3.
    if (!currentBoss.bossId.empty()) GameData::SetInt(currentBoss.bossId, GameData::GetInt(currentBoss.bossId, 0) + 1);
    if (MenuController* menus = MenuController::Instance()) {
        menus->OpenMenu(MenuType::BossDefeat);
    } else {
        engine::Log::Warning("[GamePlayManager] No menu controller for the boss-defeat screen.");
    }
    if (bossNameTxt) bossNameTxt->gameObject()->SetActive(false);
    DailyTaskMenu::Update(TaskIds::DefeatBoss);
    // The stored flag makes this happen once, and the at-least test also covers a player already
    // past the unlock level. Without rc the unlock is skipped.
    if (rc && ReachedWave(reached, rc->dailyTaskUnlockLevel) && !GameData::DailyTaskUnlock()) {
        GameData::set_DailyTaskUnlock(true);
        GameData::set_DailyTaskDot(true);
        if (DailyTaskMenu* tasks = DailyTaskMenu::Instance()) tasks->StartDailyTask();
    }
    // These are exact matches, so the dot is set on beating waves 4, 10, 15 and 20 and not on
    // those between.
    if (reached == 5 || reached == 11 || reached == 16 || reached == 21) GameData::set_ChallengeDot(true);
    UpdateWaveTxt();
    GameData::set_BossDefeat(GameData::BossDefeat() + 1);
    CheckKnifeUnlock();
}

void GamePlayManager::CheckKnifeUnlock() {
    ShopMenu* shop = ShopMenu::Instance();
    if (!shop || currentBoss.bossId.empty()) return;
    engine::Ref<GamePlayManager> self(this);
    shop->UnlockDefeatBossKnife(currentBoss.bossId, GameData::GetInt(currentBoss.bossId, 0),
                                [self](const std::string& category, const KnifeItem& item) {
                                    if (!self) return;
                                    self->categoryId = category;
                                    // The item arrives by reference, so the manager keeps its own
                                    // copy, which outlives the callback.
                                    self->knifeItem = std::make_shared<KnifeItem>(item);
                                    self->isShowKnifeUnlock = true;
                                });
}
