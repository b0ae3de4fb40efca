/*
 * Runs a challenge as a repeating cycle of stages, counted in _stage from 1 to 4. SetupGame spawns
 * the board, then sizes the knife counter and starts the knife supply from that board's
 * totalKnife. ThrowKnife releases the waiting knife and asks for the next one; the board reports
 * hits through OnKnifeHit and calls NextLevel once it has broken. NextLevel leads to another
 * SetupGame, directly, through the boss cut-in, or after a beaten boss through the complete menu
 * and NextChallenge. The level lives in GameData and is read afresh for each board, so it must be
 * raised before the next cycle is set up.
 */
#include "gameplay/challenge/ChallengeGamePlayManager.h"

#include <algorithm>
#include <string>

#include "ads/AdsManager.h"
#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/localization/TextPro.h"
#include "core/menu/MenuController.h"
#include "core/timing/Delay.h"
#include "core/timing/Timer.h"
#include "core/ui/TextAnimation.h"
#include "core/utils/Utils.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/boss/BossFight.h"
#include "gameplay/challenge/CircleChallenge.h"
#include "gameplay/knife/Knife.h"
#include "gameplay/knife/KnifeCounter.h"
#include "home/ExitMenu.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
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

// Callers must handle null: a scene without a menu controller only logs a warning and shows no
// menu.
MenuController* Menus() {
    MenuController* menus = MenuController::Instance();
    if (!menus) engine::Log::Warning("[ChallengeGamePlayManager] The scene has no menu controller.");
    return menus;
}

void OpenMenu(MenuType type) {
    if (MenuController* menus = Menus()) menus->OpenMenu(type);
}

}  // namespace

// ---- stored level ----

int ChallengeGamePlayManager::SelectedChallenge() {
    // The result is always 1 to 4, even without a manager, and SpawnCircle relies on that when it
    // indexes the prefab arrays with n - 1 unchecked.
    const GameManager* manager = gameplay::Manager();
    const int n = manager ? manager->selectedChallenge : 1;
    return n >= 1 && n <= kChallengeCount ? n : 1;
}

// Challenge 3 is stored under "Challenge3". The list tiles build their key here too, so tile and
// mode read the same level.
std::string ChallengeGamePlayManager::LevelKey(int challenge) { return "Challenge" + std::to_string(challenge); }

int ChallengeGamePlayManager::CurrentChallenge() { return GameData::GetInt(LevelKey(SelectedChallenge()), 1); }

// ---- scene start ----

void ChallengeGamePlayManager::Start() {
    // Being offline only opens the no-internet menu; the board is still set up behind it.
    GameManager* manager = gameplay::Manager();
    if (!Utils::CheckInternet(false)) ExitMenu::OpenNoInternet(true);
    SetBgImage(SelectedChallenge());
    StartGame();
    if (manager) {
        manager->isPlay = false;
        manager->SetRatingIndex();
    }
    if (FirebaseEventHandler* analytics = FirebaseEventHandler::Instance())
        analytics->FirebaseAnalyticEvent(AnalyticsEvent::SelectedKnife, "SelectedKnifeInChallenge", GameManager::SelectedKnife());
}

// Begins a whole run at stage 1 with no score. The flags of the previous run are reset before
// SetupGame, because the knife supply started there gives out nothing while the run counts as
// lost.
void ChallengeGamePlayManager::StartGame() {
    _stage = 1;
    GameManager::set_ChallengeScore(0);
    GameManager::set_CurrentChallenge(CurrentChallenge());
    if (GameManager* manager = gameplay::Manager()) {
        manager->isGameOver = false;
        manager->activePowerUp = PowerUpType::None;
    }
    SetupGame();
}

void ChallengeGamePlayManager::SetupGame() {
    // A run of hits is praised per board: it never carries into the next one.
    _continueHitKnife = 0;
    // The board comes first: the counter and the knife supply both read its totalKnife. Without a
    // board the counter gets 0 and GenerateKnife ends without a knife.
    SpawnCircle();
    if (KnifeCounter* counter = KnifeCounter::Instance())
        counter->SetUpCounter(_currentCircle ? _currentCircle->totalKnife : 0);
    // Must be zero before the supply restarts, or the knives of the last board would count against
    // this one's total.
    _totalSpawnKnife = 0;
    RestartKnifeSupply();
}

void ChallengeGamePlayManager::SpawnCircle() {
    const int n = SelectedChallenge();
    const int level = CurrentChallenge();
    const BossesChallenge& boss = bossPrefabs[static_cast<size_t>(n - 1)];
    // Set for ordinary boards too, so the name is ready when OnBossFightStart hands it to the
    // cut-in before the boss board exists.
    challengeName = boss.bossName;
    if (bossNameTxt) bossNameTxt->SetWordID(WordIDs::ChallengeWithNumID, {std::to_string(level)});
    bool bossStage = _stage % kStagesPerCycle == 0;
    if (bossStage && !boss.bossPrefab) {
        // The cycle still ends: the stage board stands in for a boss the data lacks.
        engine::Log::Warningf("[ChallengeGamePlayManager] Challenge {} has no boss board; a stage board stands in.", n);
        bossStage = false;
    }
    const engine::Prefab& prefab = bossStage ? boss.bossPrefab : circlePrefabs[static_cast<size_t>(n - 1)];
    if (!prefab) {
        engine::Log::Warningf("[ChallengeGamePlayManager] Challenge {} has no stage board.", n);
        _currentCircle.reset();
        return;
    }
    GameObject* go = engine::Instantiate(prefab, circleSpawnPoint ? circleSpawnPoint.get() : nullptr);
    CircleChallenge* circle = go ? go->GetComponent<CircleChallenge>() : nullptr;
    if (!circle) {
        engine::Log::Warning("[ChallengeGamePlayManager] The board template has no challenge board.");
        if (go) engine::Destroy(go);
        _currentCircle.reset();
        return;
    }
    engine::Transform* t = go->transform();
    // The position is reset before Setup because the board records its local height there as the
    // one it returns to after each bump.
    t->set_localPosition({});
    t->set_localRotationZ(0);
    t->set_localScale({1, 1, 1});
    _currentCircle = Ref<CircleChallenge>(circle);
    if (bossStage) {
        // A boss board is set up with its first record and first stage, whatever the stored level
        // is.
        circle->Setup(1, 1);
        // Remembered for OnBossFightEnd, which runs after the board is gone and needs the id to
        // count the win.
        currentBoss = boss;
    } else {
        circle->Setup(level, std::min(_stage, kStagesPerCycle - 1));
    }
    engine::DOScale(t, kBoardScale, kBoardScaleTime).SetEase(engine::Ease::OutBounce);
    UpdateLabel();
}

// ---- knives ----

void ChallengeGamePlayManager::RestartKnifeSupply() {
    // At most one supply routine may wait at a time; two would both wake on the empty spawn point
    // and each spawn a knife.
    if (knifeSupply_) StopCoroutine(knifeSupply_);
    knifeSupply_ = StartCoroutine(GenerateKnife());
}

// Delivers a single knife and ends; ThrowKnife starts the routine again for the next one. It waits
// until the spawn point has no children, so a new knife never joins one that is still there.
engine::Routine ChallengeGamePlayManager::GenerateKnife() {
    co_await engine::Until([this] { return !knifeSpawnPoint || knifeSpawnPoint->childCount() == 0; });
    // The wait is over and nothing below suspends again, so a later restart has no routine to
    // stop.
    knifeSupply_ = {};
    if (!knifeSpawnPoint || !_currentCircle || gameplay::RunLost()) co_return;
    // With totalKnife 7, the seventh run raises the count from 6 to 7, and the eighth finds 7 >= 7
    // and spawns nothing.
    if (_totalSpawnKnife >= _currentCircle->totalKnife) co_return;
    ++_totalSpawnKnife;
    const engine::Prefab& prefab = GameManager::SelectedKnifePrefab ? GameManager::SelectedKnifePrefab : knifePrefab;
    Knife* knife = gameplay::SpawnWaitingKnife(prefab, knifeSpawnPoint.get(), kKnifeDrop, knifeHeightByScreen,
                                               "Knife" + std::to_string(_totalSpawnKnife));
    _currentKnife = Ref<Knife>(knife);
}

void ChallengeGamePlayManager::ThrowKnife() {
    // Presses between two knives, or on a knife already thrown, are ignored and use up nothing.
    if (!_currentKnife || _currentKnife->isFire) return;
    if (KnifeCounter* counter = KnifeCounter::Instance()) counter->SetHitKnife(_totalSpawnKnife);
    // Ends tweens still moving the waiting knife, which would otherwise compete with the throw for
    // its position.
    engine::DOKill(_currentKnife->transform());
    _currentKnife->ThrowKnife();
    RestartKnifeSupply();
}

// ---- hits and stages ----

void ChallengeGamePlayManager::OnKnifeHit() {
    ++_continueHitKnife;
    PlayTextAnim();
}

// The full-board test comes first, so a board of exactly 5 knives earns Perfect and not Good.
// GameOver clears the run, so after a revive only the hits since then count towards either.
void ChallengeGamePlayManager::PlayTextAnim() {
    const int total = _currentCircle ? _currentCircle->totalKnife : 0;
    if (_continueHitKnife == total) {
        _continueHitKnife = 0;
        if (textAnimation) textAnimation->PlayAnim(WordIDs::PerfectID);
    } else if (_continueHitKnife == kGoodRun) {
        if (textAnimation) textAnimation->PlayAnim(WordIDs::GoodID);
    }
}

// Called by the board once its break has played out. The stage runs 1, 2, 3, 4 and back to 1;
// reaching 4 goes through the cut-in, while leaving 4 sets up no board until Next is pressed.
void ChallengeGamePlayManager::NextLevel() {
    engine::Log::Info("Next Level");
    if (_currentCircle) _currentCircle->DestroyMeAndAllKnives();
    _currentCircle.reset();
    const int ended = _stage;
    if (ended % kStagesPerCycle == 0) {
        // Reset already here, so that the SetupGame called by NextChallenge starts with the first
        // ordinary board.
        _stage = 1;
        OnBossFightEnd();
        return;
    }
    _stage = ended + 1;
    if (_stage == kStagesPerCycle) {
        OnBossFightStart();
        return;
    }
    // The delay can outlast this controller, for instance when the scene is left, so the callback
    // holds a Ref and checks it.
    Ref<ChallengeGamePlayManager> self(this);
    Delay::Create(this).Wait(kNextStageDelay, [self] {
        if (self) self->SetupGame();
    });
}

// The boss board is spawned in the callback given to the cut-in. Without a cut-in in the scene the
// callback runs at once, so the cycle still reaches its boss.
void ChallengeGamePlayManager::OnBossFightStart() {
    Ref<ChallengeGamePlayManager> self(this);
    auto start = [self] {
        if (!self) return;
        self->SetupGame();
        if (self->bossFightStart) self->bossFightStart->gameObject()->SetActive(false);
        if (self->bossNameTxt) self->bossNameTxt->SetWordID(WordIDs::ChallengeWithNumID, {std::to_string(CurrentChallenge())});
    };
    BossFight* cutIn = bossFightStart.get();
    if (!cutIn) {
        start();
        return;
    }
    cutIn->gameObject()->SetActive(true);
    cutIn->SetUp(challengeName, start);
}

void ChallengeGamePlayManager::OnBossFightEnd() {
    if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
    // Level and win count are stored before the menu opens, so the progress is kept even if the
    // player leaves there. Both stop at INT32_MAX, since adding one more would overflow.
    const std::string key = LevelKey(SelectedChallenge());
    const int level = GameData::GetInt(key, 1);
    const int raised = level < INT32_MAX ? level + 1 : level;
    GameData::SetInt(key, raised);
    GameManager::set_CurrentChallenge(raised);
    if (!currentBoss.bossId.empty()) {
        const int wins = GameData::GetInt(currentBoss.bossId, 0);
        GameData::SetInt(currentBoss.bossId, wins < INT32_MAX ? wins + 1 : wins);
    }
    awaitingNext_ = true;
    OpenMenu(MenuType::ChallengeComplete);
}

void ChallengeGamePlayManager::NextChallenge() {
    // One cycle per boss win, however often Next is pressed.
    if (!awaitingNext_) return;
    awaitingNext_ = false;
    _continueHitKnife = 0;
    if (MenuController* menus = Menus()) menus->CloseMenu(true);
    SetupGame();
}

// ---- losing and reviving ----

void ChallengeGamePlayManager::GameOver() {
    // A lost knife breaks the run of hits, so Perfect needs every knife of the board without a
    // loss in between.
    _continueHitKnife = 0;
    PlayTextAnim();
    if (GameManager* manager = gameplay::Manager()) manager->isGameOver = true;
    // Losing on stage 1 always ends the run; from stage 2 the answer depends on the connection at
    // this moment.
    OpenMenu(Utils::CheckInternet(false) && _stage >= 2 ? MenuType::Revive : MenuType::GameOver);
}

void ChallengeGamePlayManager::Revive() {
    // Only a lost run is revived: a second payment must not hand out another knife.
    if (!gameplay::ReviveKnives("[ChallengeGamePlayManager]", knifeSpawnPoint.get(), _totalSpawnKnife)) return;
    // A supply routine that finds the run lost ends without a knife and does not come back by
    // itself, so it has to be started again.
    RestartKnifeSupply();
}

// ---- labels and effects ----

void ChallengeGamePlayManager::UpdateScore() {
    if (lblScore) lblScore->set_text(std::to_string(GameManager::ChallengeScore()));
}

// The last icon stands for the boss and the ones before it for the ordinary stages. With four
// icons and _stage 2, the first two get sprite 1, the third sprite 0, and the second is punched;
// the last shows sprite 2 until stage 4 switches it to sprite 3.
void ChallengeGamePlayManager::UpdateLabel() {
    const int count = static_cast<int>(stageIcons.size());
    if (count == 0) return;
    for (int i = 0; i < count - 1; ++i) {
        engine::Image* icon = stageIcons[static_cast<size_t>(i)].get();
        if (!icon) continue;
        icon->set_sprite(stageIconSprites[i < _stage ? 1 : 0]);
        if (i + 1 == _stage) PunchIcon(icon);
    }
    if (engine::Image* last = stageIcons.back().get())
        last->set_sprite(stageIconSprites[_stage < kStagesPerCycle ? 2 : 3]);
}

void ChallengeGamePlayManager::PunchIcon(engine::Image* icon) {
    engine::Transform* t = icon->transform();
    // A punch cut off midway leaves the icon at an odd size, so it is stopped and the scale reset
    // before a new one starts from there. Kill finds the tween by the target set below.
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

void ChallengeGamePlayManager::SetBgImage(int challenge) {
    // Any number is clamped to a valid slot; an empty slot keeps the background already shown.
    const auto& sprite = bgSprite[static_cast<size_t>(std::clamp(challenge, 1, kChallengeCount) - 1)];
    if (bgImage && sprite) bgImage->set_sprite(sprite);
}

// Shows the break effect for 1.5 seconds. The board calls NextLevel slightly later, after 0.02 +
// 1.5 seconds, so the effect is due to be hidden before the next board is set up.
void ChallengeGamePlayManager::ActiveBoardAnimation() {
    if (!boardAnimation) return;
    boardAnimation->SetActive(true);
    Ref<ChallengeGamePlayManager> self(this);
    Timer::Schedule(this, kBreakEffectTime, [self] {
        if (self && self->boardAnimation) self->boardAnimation->SetActive(false);
    });
}

// Called from the board's Setup, so the break effect carries the sprite of the board that is about
// to be broken.
void ChallengeGamePlayManager::SetBoardAnimationMaterial(const std::shared_ptr<engine::Sprite>& sprite) {
    if (boardMat) boardMat->mainTexture = sprite;
}
