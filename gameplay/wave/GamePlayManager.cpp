/*
 * Runs the wave mode: it puts up a board per stage, hands out knives one at a time and deals with
 * the run's end. Start loads the tables, StartGame resets the run, and SetupGame spawns a board
 * and starts the knife supply. A throw restarts that supply, and NextLevel leads on to the next
 * board or a boss step. GameOver opens the revive offer, whose menus come back through Revive or
 * ShowKnifeUnlockAndGameOver. The supply, the throws and the counter display share
 * totalSpawnKnife_, the number of knives handed out for the current board.
 */
#include "gameplay/wave/GamePlayManager.h"

#include "ads/AdsManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "core/Contract.h"
#include "core/timing/Delay.h"
#include "core/EventHandler.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/SceneInstance.h"
#include "core/ui/TextAnimation.h"
#include "core/localization/TextPro.h"
#include "core/utils/Utils.h"
#include "home/DailyTaskMenu.h"
#include "home/ExitMenu.h"
#include "home/KnifeItem.h"
#include "home/ShopMenu.h"
#include "gameplay/board/Circle.h"
#include "gameplay/data/CircleData.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/dialogs/KnifeUnlockMenu.h"
#include "gameplay/knife/KnifeCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/PolygonRenderer.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/tween/TweenSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Kept outside the scene object, so the revive menus can read the label for their events without
// an instance. It is empty until a first run starts.
std::string& LastDifficultyLabel() {
    static std::string label;
    return label;
}

// In C++ the remainder keeps the sign, so the second step brings it into 0 to 2: wave -1 gives -1,
// then 2.
int WaveRemainder(int wave) { return ((wave % 3) + 3) % 3; }

// The run-start label of a wave: remainder 1 "Normal", 2 "Medium", 0 "Hard".
std::string WaveLabel(int wave) {
    // Wave 4 is "Normal", wave 5 "Medium" and wave 6 "Hard".
    switch (WaveRemainder(wave)) {
        case 1: return "Normal";
        case 2: return "Medium";
        default: return "Hard";
    }
}

// Difficulty by wave when the remote table does not name the wave.
int WaveDifficultyIndex(int wave) {
    // The results 0 to 2 match the cases of DifficultyLabel and are passed to LevelBoard as the
    // difficulty.
    switch (WaveRemainder(wave)) {
        case 1: return 0;
        case 2: return 1;
        default: return 2;
    }
}

std::string DifficultyLabel(int d) {
    switch (d) {
        case 0: return "Normal";
        case 1: return "Medium";
        case 2: return "Hard";
        case 3: return "VeryHard";
        // An unknown difficulty gives an empty label but still gets a board, since
        // SelectDifficulty maps it to list 0.
        default: return "";
    }
}

// A threshold of the start-wave record; a missing one is never reached (logged).
int Threshold(const RcNewWave& record, const std::string& key) {
    if (const int* value = record.DifficultyStartFrom.Find(key)) return *value;
    engine::Log::Warningf("[GamePlayManager] The start-wave record has no \"{}\" threshold.", key);
    // No int is greater than INT_MAX, so the caller's "wave > threshold" test fails for this
    // difficulty.
    return INT_MAX;
}

template <typename T>
const T* At(const std::vector<T>& list, int index) {
    // Callers pass indexes computed from stages and waves, which may be negative or past the end;
    // both give null. The pointer refers into the list and holds only while the list is unchanged.
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

}  // namespace

GamePlayManager* GamePlayManager::Instance() { return SceneInstance<GamePlayManager>::Get(); }
const std::string& GamePlayManager::LastDifficulty() { return LastDifficultyLabel(); }

// Registered in Awake, so other components can find the instance by the time their own Start runs.
void GamePlayManager::Awake() { SceneInstance<GamePlayManager>::Register(this); }
void GamePlayManager::OnDestroy() { SceneInstance<GamePlayManager>::Unregister(this); }

// ---- scene and run start ----

void GamePlayManager::Start() {
    GameManager* manager = GameManager::Instance();
    // Without a GameManager the run does not start: no board and no knives.
    if (!manager) return;
    _gameManager = Ref<GameManager>(manager);
    // When the asset is missing, the list already held by this component stays in use.
    if (auto asset = WaveScriptable::Instance()) waves = asset->waves;
    if (auto asset = BossScriptable::Instance()) bosses = asset->bosses;
    _circleData = manager->circleData;
    if (!_circleData) {
        engine::Log::Warning("[GamePlayManager] No board levels were loaded; the built-in ones are used.");
        // Must be settled before StartGame, which spawns the first board from this data.
        _circleData = CircleData::BuiltIn();
    }
    StartGame();
    if (manager->isPlay) {
        if (!Utils::CheckInternet(false)) {
            ExitMenu::OpenNoInternet(true);
        }
        // Cleared whatever the connection check found, so a reload of the scene does not repeat
        // the check.
        manager->isPlay = false;
    }
    manager->SetRatingIndex();
    RestartInterstitial();
    // Cleared only after RestartInterstitial has read it, so one refusal ad suppresses the restart
    // ad at one run start.
    manager->isShowNoThanksAd = false;
    // Requested at the start, so an ad has time to load before a revive is offered.
    if (AdsManager* ads = AdsManager::FindInstance()) ads->LoadRewardedAd(AdTypeEnum::Rewarded);
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::SelectedKnife, "SelectedKnife", GameManager::SelectedKnife());
}

void GamePlayManager::RestartInterstitial() {
    GameManager* manager = _gameManager.get();
    // After a refusal ad the count is left as it is, so a restart ad that was due can still come
    // at a later start.
    if (!manager || manager->isShowNoThanksAd) return;
    if (manager->gameRestartCount < manager->showAdOnRestart.restartAdCount) return;
    // With restartAdCount 3, the start that finds a count of 3 resets it. The reset happens even
    // when the ad itself is switched off.
    manager->gameRestartCount = 0;
    if (!manager->showAdOnRestart.isShowAdOnRestart) return;
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
}

void GamePlayManager::StartGame() {
    // _gameManager is set in Start; the fallback serves a call made before that.
    GameManager* manager = _gameManager ? _gameManager.get() : GameManager::Instance();
    GameManager::set_Score(0);
    GameManager::set_Stage(1);
    if (manager) manager->isGameOver = false;
    // A power-up pending from an earlier run or scene must not reach this run's knife.
    if (manager) manager->activePowerUp = PowerUpType::None;
    if (isDebug) GameManager::set_Stage(cLevel);
    const bool showPowerUps = manager && manager->isShowPowerUp;
    for (auto& button : powerUps)
        if (button) button->SetActive(showPowerUps);
    const int wave = GameData::Wave();
    difficulty = WaveLabel(wave);
    LastDifficultyLabel() = difficulty;
    // Sent before SetupGame, so the event carries the label derived from the wave number. A remote
    // table entry may replace that label while the board is spawned.
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance()) analytics->LevelStarted(wave, difficulty);
    UpdateWaveTxt();
    SetupGame();
}

void GamePlayManager::SetupGame() {
    // The board comes first because the knife supply reads its knife total from currentCircle. The
    // count must also be zero before the supply restarts, or knives of the last board would count
    // against this one.
    SpawnCircle();
    totalSpawnKnife_ = 0;
    RestartKnifeSupply();
    if (GameManager* manager = gameplay::Manager()) {
        manager->isInvisibleKnifeIsRunning = false;
        manager->activePowerUp = PowerUpType::None;
    }
    EventHandler::InvokeEnablePowerUpBtn(PowerUpType::None);
}

// ---- boards ----

const std::vector<CircleLevel>& GamePlayManager::SelectDifficulty(int diff) const {
    // A static empty list lets the method return a reference even when no board data is loaded.
    static const std::vector<CircleLevel> none;
    if (!_circleData) return none;
    // Only 1 to 3 pick their own list; any other value, such as 4 or -1, uses list 0.
    return _circleData->List(diff >= 1 && diff <= 3 ? diff : 0);
}

const Waves* GamePlayManager::SelectWave(int maxDifficulty) const {
    engine::Log::Info("Max wave Difficulty - " + std::to_string(maxDifficulty));
    // The limit is cut to the number of entries: a limit of 4 with three entries draws from
    // indexes 0 to 2. No entries give null, and the caller tries another source.
    const int bound = std::min(maxDifficulty, static_cast<int>(waves.size()));
    if (bound <= 0) return nullptr;
    return At(waves, engine::Random::Range(0, bound));
}

GameObject* GamePlayManager::Copy(const engine::Prefab& prefab) {
    // An empty prefab gives null, which lets callers fall through to their next choice.
    if (!prefab) return nullptr;
    return engine::Instantiate(prefab);
}

GameObject* GamePlayManager::LevelBoard(int d) {
    const std::vector<CircleLevel>& levels = SelectDifficulty(d);
    if (levels.empty()) {
        engine::Log::Warningf("[GamePlayManager] No board level of difficulty {}.", d);
        return nullptr;
    }
    // The default prefab supplies the object, and a random level of the chosen difficulty supplies
    // its data.
    GameObject* board = Copy(defaultCirclePrefab);
    Circle* circle = board ? board->GetComponent<Circle>() : nullptr;
    // A copy without a Circle is returned without level data.
    if (!circle) return board;
    circle->SetUpNewData(levels[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(levels.size())))]);
    return board;
}

GameObject* GamePlayManager::StartWaveBoard(int s, int wave) {
    // Needs _gameManager to be set; BoardByRules calls this only after testing it.
    const RcNewWave& record = _gameManager->newWave;
    int m = 1;
    // Tested from the hardest down, so the first threshold passed gives the highest level. The
    // comparison is strict: a wave equal to the threshold still belongs to the level below.
    if (wave > Threshold(record, kDifficultyNames[Difficulty::VeryHard])) {
        m = 4;
    } else if (wave > Threshold(record, kDifficultyNames[Difficulty::Hard])) {
        m = 3;
    } else if (wave > Threshold(record, kDifficultyNames[Difficulty::Medium])) {
        m = 2;
    }
    // The smaller of stage and level limits the draw, so a wave's early stages stay easier. Stage
    // 1 draws from the first entry alone, and stage 3 at level 4 draws from the first three.
    const Waves* picked = SelectWave(std::min(s, m));
    if (!picked || picked->circles.empty()) return nullptr;
    const auto& choice = picked->circles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(picked->circles.size())))];
    GameObject* board = Copy(choice);
    if (!board) return nullptr;
    // The type is put in front of the name, so the log line below shows which group the board came
    // from.
    board->set_name(std::string(CircleTypeName(picked->type)) + "_" + board->name());
    engine::Log::Info("Circle Name - " + board->name());
    return board;
}

GameObject* GamePlayManager::OlderListBoard(int t) {
    const engine::Prefab* prefab = nullptr;
    if (t <= 4) {
        prefab = At(newCirclePrefab, t - 1);
    } else if (t >= 6 && t <= 9) {
        // Defeated bosses are subtracted because their stages take a number but no place in the
        // list: stage 7 after one boss uses index 5.
        prefab = At(newCirclePrefab, t - 1 - currentBossDefeated);
    } else if (t >= 11 && t <= 19) {
        prefab = At(circlePrefabs, t - 1 - currentBossDefeated);
    } else if (t >= 20) {
        prefab = At(circlePrefabs, engine::Random::Range(11, static_cast<int>(circlePrefabs.size()) - 1));
    }
    // A stage outside the ranges above, such as 5 or 10, or an index past its list also ends here
    // with null.
    if (!prefab) engine::Log::Warningf("[GamePlayManager] The board lists hold no board for stage {}.", t);
    return prefab ? Copy(*prefab) : nullptr;
}

// Tries the board sources in a fixed order: easy boards, the remote difficulty table, the
// start-wave record, then the older lists. A source that yields nothing passes on to the next. The
// result may still be null, and SpawnCircle then makes a plain board.
GameObject* GamePlayManager::BoardByRules(int s, int wave) {
    GameManager* manager = _gameManager.get();
    const RcScriptable* rc = manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
    if (rc && rc->easyStartingWave && wave <= 3) {
        // Wave 2, stage 3 uses easyWaves[1].circles[2]. A wave below 1 also passes the test above,
        // but At rejects its negative index.
        const Waves* easy = At(easyWaves, wave - 1);
        const engine::Prefab* prefab = easy ? At(easy->circles, s - 1) : nullptr;
        if (prefab) return Copy(*prefab);
        engine::Log::Warningf("[GamePlayManager] No easy board {} for wave {}.", s, wave);
    }
    if (manager && manager->waveDifficulty && manager->waveDifficulty->newWave) {
        const auto& table = manager->waveDifficulty->WaveDifficulty;
        int d = WaveDifficultyIndex(wave);
        if (auto it = table.find(wave); it != table.end()) {
            // A table entry overrides the difficulty derived from the wave and also the stored
            // label, so later revive events report the remote value. A wave without an entry keeps
            // the label set in StartGame.
            d = it->second;
            difficulty = DifficultyLabel(d);
            LastDifficultyLabel() = difficulty;
        }
        if (GameObject* board = LevelBoard(d)) return board;
    }
    if (manager && manager->newWave.newWave) {
        if (GameObject* board = StartWaveBoard(s, wave)) return board;
    }
    return OlderListBoard(GameManager::Stage());
}

void GamePlayManager::SpawnCircle() {
    const int stage = GameManager::Stage();
    const int s = stage % kStagesPerWave;
    const int wave = GameData::Wave();
    GameObject* board = nullptr;
    // A stage that is a multiple of kStagesPerWave is the boss stage.
    if (s == 0) {
        if (currentBoss.BossPrefab) {
            board = Copy(currentBoss.BossPrefab);
            auto* sprite = board ? board->GetComponent<engine::SpriteRenderer>() : nullptr;
            bossSprite = sprite ? sprite->sprite() : nullptr;
            UpdateLabel();
        } else {
            engine::Log::Info("[GamePlayManager] No boss was chosen; a plain board stands in.");
            // The boss stage is still played when no boss was picked, with a board that fits the
            // wave.
            board = LevelBoard(WaveDifficultyIndex(wave));
        }
    } else {
        // The collection count is refreshed once per wave, on its first stage, and EnsureReady
        // comes before the shop's list is counted.
        if (s == 1 && collectionCount) {
            if (ShopMenu* shop = ShopMenu::Instance()) {
                shop->EnsureReady();
                collectionCount->set_text(std::to_string(shop->knifeCollections.size()));
            }
        }
        board = BoardByRules(s, wave);
    }
    // Last resort when the sources above gave nothing: a random level from list 0.
    if (!board) board = LevelBoard(0);
    TV_FAIL_IF(!board, "[GamePlayManager] No board could be made for this stage.");
    PlaceBoard(board);
}

void GamePlayManager::PlaceBoard(GameObject* board) {
    engine::Transform* t = board->transform();
    if (circleSpawnPoint) {
        t->SetParent(circleSpawnPoint.get(), false);
        t->set_localPosition({});
    }
    // The prefab's own rotation and scale are overwritten, so the boards start alike and bounce
    // from scale 1 to kBoardScale.
    t->set_localRotationZ(0);
    t->set_localScale({1, 1, 1});
    engine::DOScale(t, kBoardScale, kBoardScaleTime).SetEase(engine::Ease::OutBounce);
    Circle* circle = board->GetComponent<Circle>();
    // If the board has no Circle this becomes empty, and GenerateKnife then hands out nothing.
    currentCircle = Ref<Circle>(circle);
    if (circle) circle->SetUp();
}

// ---- knives ----

void GamePlayManager::RestartKnifeSupply() {
    // One supply at a time, so no path (a revive after a clash, a switch) spawns two knives.
    if (knifeSupply_) StopCoroutine(knifeSupply_);
    knifeSupply_ = StartCoroutine(GenerateKnife());
}

engine::Routine GamePlayManager::GenerateKnife() {
    // Waits until the previous knife has left the spawn point, so two knives cannot wait there
    // together.
    co_await engine::Until([this] { return !knifeSpawnPoint || knifeSpawnPoint->childCount() == 0; });
    // The handle is cleared once the wait is over, so RestartKnifeSupply does not try to stop a
    // routine that is past its only pause.
    knifeSupply_ = {};
    // Tested after the wait, because the board may have been removed or the run lost in the
    // meantime.
    if (!knifeSpawnPoint || !currentCircle || gameplay::RunLost()) co_return;
    // A board with totalKnife 7 gets no eighth knife.
    if (totalSpawnKnife_ >= currentCircle->totalKnife) co_return;
    ++totalSpawnKnife_;
    // The chosen knife's prefab is used if there is one, otherwise this component's own.
    const engine::Prefab& prefab = GameManager::SelectedKnifePrefab ? GameManager::SelectedKnifePrefab : knifePrefab;
    engine::Transform* point = knifeSpawnPoint.get();
    Knife* knife = gameplay::SpawnWaitingKnife(prefab, point, kKnifeDrop, knifeHeightByScreen,
                                               "Knife" + std::to_string(totalSpawnKnife_));
    if (!knife) co_return;
    _currentKnife = Ref<Knife>(knife);
    CarryPowerUp(*knife);
}

void GamePlayManager::ThrowKnife() {
    // isFire makes repeated taps harmless until the next knife has been spawned.
    if (!_currentKnife || _currentKnife->isFire) return;
    if (KnifeCounter* counter = KnifeCounter::Instance()) counter->SetHitKnife(totalSpawnKnife_);
    // The move-in must not keep steering a knife that physics now flies.
    engine::DOKill(_currentKnife->transform());
    _currentKnife->ThrowKnife();
    // Can start at once, since the routine itself waits for the spawn point to empty.
    RestartKnifeSupply();
}

void GamePlayManager::SwitchKnife() {
    // Only a waiting knife is swapped; one in flight or stuck belongs to the board.
    if (!_currentKnife || _currentKnife->isFire) return;
    _currentKnife->RemoveDestroyMe();
    _currentKnife.reset();
    // The removed knife goes back into the supply, so a swap costs nothing: on the third knife the
    // count drops to 2 and GenerateKnife raises it to 3 again.
    totalSpawnKnife_ = std::max(totalSpawnKnife_ - 1, 0);
    RestartKnifeSupply();
    if (KnifeCounter* counter = KnifeCounter::Instance()) counter->SetHitKnife(totalSpawnKnife_);
}

// ---- hits and stages ----

void GamePlayManager::OnKnifeHit() {
    ++_continueHitKnife;
    PlayTextAnim();
}

void GamePlayManager::PlayTextAnim() {
    const int total = currentCircle ? currentCircle->totalKnife : 0;
    // A streak as long as the board's knife total is a perfect board and starts over. It is tested
    // before kGoodRun, so a board whose total equals that number shows the perfect word.
    if (_continueHitKnife == total) {
        _continueHitKnife = 0;
        // The sound is kept for boss stages; the word appears on the others too.
        if (GameManager::Stage() % kStagesPerWave == 0) gameplay::PlaySound(AudioType::Perfect, 1);
        if (textAnimation) textAnimation->PlayAnim(WordIDs::PerfectID);
    } else if (_continueHitKnife == kGoodRun) {
        if (textAnimation) textAnimation->PlayAnim(WordIDs::GoodID);
    }
}

void GamePlayManager::NextLevel() {
    _continueHitKnife = 0;
    DailyTaskMenu::Update(TaskIds::LevelComplete);
    engine::Log::Info("Next Level");
    if (currentCircle) currentCircle->DestroyMeAndAllKnives();
    // Dropped at once, so a knife supply that is still waiting finds no board and ends.
    currentCircle.reset();
    const int old = GameManager::Stage();
    GameManager::set_Stage(old + 1);
    // With five stages per wave, for example, leaving stage 3 enters 4 and picks the boss, leaving
    // 4 starts the boss fight, and leaving 5 ends it.
    if (old % kStagesPerWave == 0) {
        OnBossFightEnd();
        return;
    }
    const int now = old + 1;
    // The boss is picked one stage early, so currentBoss can be ready when SpawnCircle reaches the
    // boss stage.
    if (now % kStagesPerWave == kStagesPerWave - 1) ChooseBoss();
    if (now % kStagesPerWave == 0) {
        OnBossFightStart();
        return;
    }
    Ref<GamePlayManager> self(this);
    // The stage number has already advanced, so SetupGame builds the new stage's board. The Ref
    // covers a scene left during the delay.
    Delay::Create(this).Wait(kNextStageDelay, [self] {
        if (self) self->SetupGame();
    });
}

// ---- losing and reviving ----

void GamePlayManager::GameOver() {
    _continueHitKnife = 0;
    GameManager* manager = gameplay::Manager();
    if (manager) manager->isGameOver = true;
    // Without a manager or remote settings the older revive screen opens.
    const bool newScreen = manager && manager->rcScriptable && manager->rcScriptable->newReviveScreen;
    MenuController* menus = MenuController::Instance();
    TV_FAIL_IF(!menus, "[GamePlayManager] No menu controller to offer a revive.");
    menus->OpenMenu(newScreen ? MenuType::Revive2 : MenuType::Revive);
}

void GamePlayManager::Revive() {
    // Only a lost run is revived: a second payment must not hand out another knife.
    if (!gameplay::ReviveKnives("[GamePlayManager]", knifeSpawnPoint.get(), totalSpawnKnife_)) return;
    // The supply has to be restarted because GenerateKnife ends without a knife while the run is
    // lost.
    RestartKnifeSupply();
}

void GamePlayManager::AddLife() {
    if (gameplay::RunLost()) Revive();
}

void GamePlayManager::ShowKnifeUnlockAndGameOver() {
    MenuControllerDdl* popups = MenuControllerDdl::Instance();
    if (isShowKnifeUnlock && popups && popups->MenuExist(MenuType::KnifeUnlock)) {
        // Cleared before the dialog opens, so the unlock is offered once and the next refusal goes
        // straight to game over.
        isShowKnifeUnlock = false;
        Ref<GamePlayManager> self(this);
        // Category and item are copied into the callback, so it does not depend on this object's
        // fields when the dialog opens. Without an item a default KnifeItem is passed.
        const std::string category = categoryId;
        const KnifeItem item = knifeItem ? *knifeItem : KnifeItem{};
        popups->SwitchMenu(MenuType::KnifeUnlock, [self, category, item](Menu* menu) {
            auto* dialog = dynamic_cast<KnifeUnlockMenu*>(menu);
            if (!dialog) return;
            dialog->UpdateData(category, item, [self](bool equipped) {
                // Declining leads to the game-over screen. Equipping the knife counts as a restart
                // and reloads the level, a path that does not need this object to be alive.
                if (!equipped) {
                    if (self) self->OpenGameOverMenu();
                    return;
                }
                if (GameManager* manager = gameplay::Manager()) ++manager->gameRestartCount;
                LevelLoader::ReloadLevel();
            });
        });
        return;
    }
    if (isShowKnifeUnlock) engine::Log::Warning("[GamePlayManager] No knife-unlock dialog; straight to game over.");
    isShowKnifeUnlock = false;
    OpenGameOverMenu();
}

void GamePlayManager::OpenGameOverMenu() {
    const GameManager* manager = gameplay::Manager();
    // Picks between the two game-over screens; missing remote settings choose the older one.
    const bool failedScreen = manager && manager->rcScriptable && manager->rcScriptable->waveFailedScreen;
    MenuController* menus = MenuController::Instance();
    TV_FAIL_IF(!menus, "[GamePlayManager] No menu controller for the game-over screen.");
    menus->OpenMenu(failedScreen ? MenuType::GameOver2 : MenuType::GameOver);
}

// ---- labels ----

void GamePlayManager::UpdateScore() {
    if (lblScore) lblScore->set_text(std::to_string(GameManager::Score()));
}

void GamePlayManager::UpdateLabel() {
    const int stage = GameManager::Stage();
    if (stage % kStagesPerWave == 0) {
        // On a boss stage the small icons are hidden and the level text keeps its last value.
        UpdateStageImage(kStagesPerWave, false);
        return;
    }
    if (lblStage) lblStage->set_text("Level " + std::to_string(stage));
    UpdateStageImage(stage % kStagesPerWave, true);
}

void GamePlayManager::UpdateStageImage(int stage, bool isShow) {
    const int count = static_cast<int>(stageIcons.size());
    if (count == 0) return;
    // Stage 2 gives the first two icons the reached sprite. The last icon stands for the boss and
    // is left out of this loop, so isShow does not hide it.
    for (int i = 0; i < count - 1; ++i) {
        engine::Image* icon = stageIcons[static_cast<size_t>(i)].get();
        if (!icon) continue;
        icon->gameObject()->SetActive(isShow);
        icon->set_sprite(stageIconSprites[i < stage ? 1 : 0]);
    }
    // Sprite 2 marks a boss still ahead, sprite 3 the boss stage itself.
    if (engine::Image* last = stageIcons.back().get()) last->set_sprite(stageIconSprites[stage < kStagesPerWave ? 2 : 3]);
    const auto* punched = At(stageIcons, stage - 1);
    if (!punched || !*punched) return;
    engine::Transform* t = (*punched)->transform();
    // A punch still running is stopped and the scale reset; otherwise the new punch would start
    // from a half-scaled icon.
    engine::Tweens().Kill(t);
    t->set_localScale({1, 1, 1});
    Ref<engine::Transform> ref(t);
    engine::Tweens()
        .Punch([ref] { return ref ? ref->localScale() : engine::Vector3{1, 1, 1}; },
               [ref](engine::Vector3 v) {
                   if (ref) ref->set_localScale(v);
               },
               {0.8f, 0.8f, 0.8f}, 0.2f, 1, 0.05f)
        .SetTarget(t, [ref] { return static_cast<bool>(ref); });
}

void GamePlayManager::UpdateWaveTxt() {
    if (waveText) waveText->SetWordID(WordIDs::WaveID, {std::to_string(GameData::Wave())});
}

void GamePlayManager::ActiveBoardAnimation() {
    if (!boardAnimation) return;
    boardAnimation->SetActive(true);
    Ref<GamePlayManager> self(this);
    Delay::Create(this).Wait(boardDelay, [self] {
        if (self && self->boardAnimation) self->boardAnimation->SetActive(false);
    });
}

void GamePlayManager::SetBoardAnimationMaterial(const std::shared_ptr<engine::Sprite>& sprite) {
    if (boardMat) boardMat->mainTexture = sprite;
}

void GamePlayManager::ShowNotificationText(const std::string& text) {
    if (!notificationText) return;
    engine::RectTransform* rect = notificationText->gameObject()->rectTransform();
    if (!rect) return;
    // A new message replaces one still sliding. The text enters from x 1200, reaches 0 after one
    // second and leaves to -1200 in the next, with its height unchanged.
    engine::Tweens().Kill(rect);
    notificationText->set_text(text);
    const float y = rect->anchoredPosition().y;
    rect->set_anchoredPosition({1200, y});
    Ref<engine::RectTransform> ref(rect);
    engine::Tweens()
        .CreateSequence()
        .Append(engine::DOAnchorPos(rect, {0, y}, 1).SetEase(engine::Ease::OutBack))
        .Append(engine::DOAnchorPos(rect, {-1200, y}, 1).SetEase(engine::Ease::InBack))
        .SetTarget(rect, [ref] { return static_cast<bool>(ref); });
}

void GamePlayManager::AddWave() {
    // This shortcut to the next wave works in test mode only.
    if (!AdsManager::TestMode()) return;
    const int wave = GameData::Wave() + 1;
    GameData::set_Wave(wave);
    UpdateWaveTxt();
    // Compared by subtraction, since adding 1000 first could overflow; near the limit the balance
    // stops at INT_MAX.
    GameManager::set_Apple(GameManager::Apple() > INT_MAX - 1000 ? INT_MAX : GameManager::Apple() + 1000);
    const GameManager* manager = gameplay::Manager();
    const RcScriptable* rc = manager && manager->rcScriptable ? manager->rcScriptable.get() : nullptr;
    if (rc && wave >= rc->leaderboardUnlockLevel && !GameData::LeaderBoardUnlock()) GameData::set_LeaderBoardUnlock(true);
    // The unlock flag is tested so that the dot and the start of the daily task happen once, not
    // at each wave past the limit.
    if (rc && wave >= rc->dailyTaskUnlockLevel && !GameData::DailyTaskUnlock()) {
        GameData::set_DailyTaskUnlock(true);
        GameData::set_DailyTaskDot(true);
        if (DailyTaskMenu* tasks = DailyTaskMenu::Instance()) tasks->StartDailyTask();
    }
    if (wave == 5 || wave == 11 || wave == 16 || wave == 21) GameData::set_ChallengeDot(true);
    EventHandler::InvokeUpdatePowerUpBtn();
}
