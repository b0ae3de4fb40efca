/*
 * Runs the fruit level from setup to win or loss. Start builds the effect pools and calls
 * SetupGame; from then on FixedUpdate moves the ring while one coroutine redraws its speed and
 * another supplies knives. Knife contacts enter through KnifeTouched, and cuts of target kinds
 * lower the counts in _count. Once all are zero, _isLevelComplete blocks throws and bombs until
 * NextChallenge runs SetupGame again. A loss is marked by isGameOver on the GameManager, which
 * Revive clears.
 */
#include "gameplay/fruit/FruitGamePlayManager.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameManager.h"
#include "core/localization/TextPro.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuController.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/timing/Delay.h"
#include "core/ui/TextAnimation.h"
#include "core/utils/Utils.h"
#include "gameplay/GameplaySupport.h"
#include "gameplay/fruit/Fruit.h"
#include "gameplay/fruit/FruitTargetItem.h"
#include "gameplay/knife/Knife.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/engine/physics/Collider2D.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/LayoutRebuilder.h"

using engine::GameObject;
using engine::Ref;

namespace {

constexpr int kCutPool = 10;
constexpr int kSplashPool = 10;
constexpr int kBombPool = 5;
constexpr float kTileRowResetTime = 0.5f;

}  // namespace

// The first row whose limit is not passed applies. Level 7 fails the tests for 2 and 5 and gets
// {3, 8, 12, 2.8}: three targets, each with a count of 8 to 11, and a top speed of 2.8. Levels
// above 40 share the last row.
FruitLevelRule FruitGamePlayManager::RuleFor(int level) {
    if (level <= 2) return {2, 5, 6, 3.0f};
    if (level <= 5) return {2, 6, 10, 3.2f};
    if (level <= 10) return {3, 8, 12, 2.8f};
    if (level <= 15) return {3, 10, 12, 3.0f};
    if (level <= 20) return {3, 10, 15, 3.2f};
    if (level <= 25) return {3, 10, 15, 3.5f};
    if (level <= 30) return {3, 10, 15, 3.6f};
    if (level <= 35) return {4, 10, 15, 2.8f};
    if (level <= 40) return {4, 10, 15, 3.0f};
    return {4, 12, 15, 2.8f};
}

void FruitGamePlayManager::KnifeTouched(Knife* knife, engine::Collider2D* other) {
    // A knife that has already hit, or any contact after the run is lost, counts for nothing.
    if (!knife || !other || knife->isHitted || gameplay::RunLost()) return;
    FruitGamePlayManager* self = FindInstance();
    GameObject* go = other->gameObject();
    Fruit* fruit = go->GetComponent<Fruit>();
    // The bomb is a Fruit of the ring too, so its tag has to be tested before the general fruit
    // branch, which would treat it as a cut.
    if (go->CompareTag(FruitData::kBombTag)) {
        // The level is won already: a bomb can no longer lose it.
        if (!self || self->_isLevelComplete) return;
        if (fruit) fruit->OnBombHit(knife);
        // The ring stops and the run is marked lost at once; only the screen waits, for 0.8 s.
        self->fruitSpeed = 0;
        if (GameManager* manager = gameplay::Manager()) manager->isGameOver = true;
        Ref<FruitGamePlayManager> ref(self);
        Delay::Create(self).Wait(kBombDelay, [ref] {
            if (ref) ref->GameOver();
        });
        return;
    }
    if (fruit) {
        fruit->OnKnifeHit(knife);
        return;
    }
    if (go->CompareTag(kMissLineTag)) {
        knife->DestroyMe(true);
        if (self) self->ShowCombo(true);
    }
}

void FruitGamePlayManager::OnEnable() { _gameManager = Ref<GameManager>(GameManager::Instance()); }

void FruitGamePlayManager::Start() {
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) {
        popups->AppleSetActive(false);
        if (!Utils::CheckInternet(false)) popups->OpenMenu(MenuType::NoInternet);
    }
    GameManager* manager = _gameManager.get();
    if (manager) {
        manager->gameMode = GameMode::FruitHit;
        manager->isGameOver = false;
    }
    FruitPool = std::make_unique<ObjectPool<FruitParticle>>(false, fruitParticle, nullptr, kCutPool, false);
    SplashPool = std::make_unique<ObjectPool<FruitSplash>>(false, splash, nullptr, kSplashPool, false);
    BombPool = std::make_unique<ObjectPool<PoolObject>>(false, bombParticle, nullptr, kBombPool, false);
    // The ring stands still during the tutorial: the speed is zero here, and ChangeSpeed refuses
    // to draw a new one until TapToContinue clears the flag.
    if (GameData::IsFruitTutorial()) {
        fruitSpeed = 0;
        if (engine::Transform* row = TileRow()) row->set_localScale({kTutorialRowScale, kTutorialRowScale, 1});
        if (tutorial) tutorial->SetActive(true);
    }
    if (manager) {
        if (manager->isPlay && !GameData::IsFruitTutorial()) manager->isPlay = false;
        manager->SetRatingIndex();
    }
    SetupGame();
    StartCoroutine(SpeedLoop());
}

engine::Routine FruitGamePlayManager::SpeedLoop() {
    for (;;) {
        // The wait comes first, so the starting speed holds for the first 3 seconds.
        co_await engine::Seconds(kSpeedPeriod);
        ChangeSpeed();
    }
}

void FruitGamePlayManager::FixedUpdate() {
    // Every fruit moves before any wraps, so a wrapped fruit lines up behind where its
    // neighbour stands after this step and the spacing never drifts.
    const float step = engine::Time::fixedDeltaTime();
    for (auto& fruit : fruits)
        if (fruit) fruit->Move(step);
    for (auto& fruit : fruits)
        if (fruit) fruit->Wrap();
}

// ---- levels ----

void FruitGamePlayManager::SetupGame() {
    _isLevelComplete = false;
    totalSpawnKnife = 0;
    if (levelTxt) levelTxt->SetWordID(WordIDs::StageID, {std::to_string(GameData::FruitLevel())});
    // The order matters: SetLevel fills the weighted list that GetFruitItem draws from, so it
    // precedes GenerateFruits, and InitKnife chooses the template and start position that the
    // knife supply uses.
    SetLevel();
    InitKnife();
    GenerateFruits();
    RestartKnifeSupply();
}

void FruitGamePlayManager::SetLevel() {
    const FruitLevelRule rule = RuleFor(GameData::FruitLevel());
    _minSpeed = 0.5f;
    _maxSpeed = rule.maxSpeed;
    IntiData(rule.kinds, rule.countMin, rule.countMax);
}

// Targets come from one of two sources: those saved on the GameManager, which repeat the same
// level, or a fresh draw of `value` different kinds, which is then saved there. Either way they
// end in SetProbability, which favours them on the ring.
void FruitGamePlayManager::IntiData(int value, int min, int max) {
    if (fruitItem) {
        // Counting down keeps the remaining indices valid even if a child leaves the list at once.
        for (int i = fruitItem->childCount() - 1; i >= 0; --i) engine::Destroy(fruitItem->GetChild(i)->gameObject());
    }
    _targetItem.clear();
    std::vector<std::shared_ptr<FruitData>> targets;
    GameManager* manager = _gameManager.get();
    if (manager && !manager->fruitData.empty()) {
        for (const FruitDataSave& saved : manager->fruitData) {
            if (!saved.fruitData) continue;
            InstantiateItem(saved.fruitData, saved.count);
            targets.push_back(saved.fruitData);
        }
    } else {
        // A copy, because each draw erases its pick; fruitData must stay whole for the weights.
        _tempList = fruitData;
        for (int i = 0; i < value; ++i) {
            // The last two kinds (apple, bomb) never become targets.
            if (_tempList.size() < 3) {
                engine::Log::Warningf("[FruitGamePlayManager] Only {} target kinds could be drawn of {}.", i, value);
                break;
            }
            std::shared_ptr<FruitData> kind = GetTargetFruits(_tempList);
            const int count = engine::Random::Range(min, max);
            InstantiateItem(kind, count);
            targets.push_back(kind);
            if (manager) manager->fruitData.emplace_back(kind, count);
        }
    }
    if (engine::Transform* row = TileRow()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(row->gameObject()->rectTransform());
    SetProbability(targets);
}

void FruitGamePlayManager::InstantiateItem(const std::shared_ptr<FruitData>& kind, int count) {
    // The count is stored before the tile is made, so a target without a tile still has to be cut.
    // Targets of a completed level may remain in _count, but they stand at zero and do not hold up
    // the next win.
    _count[kind->tag] = count;
    GameObject* go = fruitItemCount ? engine::Instantiate(fruitItemCount, fruitItem.get()) : nullptr;
    FruitTargetItem* tile = go ? go->GetComponent<FruitTargetItem>() : nullptr;
    if (!tile) return;
    tile->objectTag = kind->tag;
    tile->SetImage(kind->sprite);
    tile->SetText(count);
    _targetItem[kind->tag] = Ref<FruitTargetItem>(tile);
}

// Needs at least three entries. The upper bound is exclusive, so of six kinds it picks index 0 to
// 3, and of the five left 0 to 2. Erasing keeps the order, which leaves apple and bomb last for
// the next draw.
std::shared_ptr<FruitData> FruitGamePlayManager::GetTargetFruits(std::vector<std::shared_ptr<FruitData>>& list) {
    const int i = engine::Random::Range(0, static_cast<int>(list.size()) - 2);
    std::shared_ptr<FruitData> kind = list[static_cast<size_t>(i)];
    list.erase(list.begin() + i);
    return kind;
}

void FruitGamePlayManager::SetProbability(const std::vector<std::shared_ptr<FruitData>>& targets) {
    for (const auto& kind : fruitData) {
        // Kinds are compared by pointer, so a saved target gets the bonus only if it is the very
        // object in fruitData. A target of weight 10 counts as 20, twice as likely as another kind
        // of weight 10.
        const bool target = std::find(targets.begin(), targets.end(), kind) != targets.end();
        _itemProbabilityList.AddItem(kind, kind->probability + (target ? FruitData::kTargetBonus : 0));
    }
}

void FruitGamePlayManager::GenerateFruits() {
    for (auto& fruit : fruits)
        if (fruit) fruit->SetFruit();
}

// The weighted list comes first. If it yields nothing, the draw is even among all but the last two
// kinds, so this fallback brings neither apple nor bomb; with fewer than three kinds the result is
// null.
std::shared_ptr<FruitData> FruitGamePlayManager::GetFruitItem() {
    if (_itemProbabilityList.Count() > 0) {
        if (auto kind = _itemProbabilityList.GetRandomItem()) return *kind;
    }
    if (fruitData.size() < 3) return nullptr;
    return fruitData[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fruitData.size()) - 2))];
}

Fruit* FruitGamePlayManager::GetNextNumber(int value) const {
    // The numbering closes into a ring: after 14 comes 0. The search goes by each fruit's index,
    // not by its place in the vector.
    const int next = value + 1 >= kRingSize ? 0 : value + 1;
    for (const auto& fruit : fruits)
        if (fruit && fruit->index == next) return fruit.get();
    return nullptr;
}

void FruitGamePlayManager::ChangeSpeed() {
    // While the run is lost the speed stays at the zero the bomb set, whatever the speed loop
    // does.
    if (gameplay::RunLost() || GameData::IsFruitTutorial()) return;
    fruitSpeed = engine::Random::Range(_minSpeed, _maxSpeed);
}

void FruitGamePlayManager::TapToContinue() {
    // Cleared first, because ChangeSpeed at the end does nothing while the tutorial flag is set.
    GameData::set_IsFruitTutorial(false);
    if (tutorial) tutorial->SetActive(false);
    ResetTargetHeight();
    ChangeSpeed();
}

void FruitGamePlayManager::ResetTargetHeight() {
    engine::Transform* row = TileRow();
    if (!row) return;
    engine::DOKill(row);
    engine::DOScale(row, 1.0f, kTileRowResetTime).SetEase(engine::Ease::Linear);
}

// ---- knives ----

void FruitGamePlayManager::InitKnife() {
    _knifePrefab = GameManager::SelectedKnifePrefab ? GameManager::SelectedKnifePrefab : knifePrefab;
    // Knives appear 1.5 units below the spawn point and slide up to it.
    if (knifeSpawnPoint) _knifeSpawnPos = knifeSpawnPoint->position() - engine::Vector3{0, kKnifeDrop, 0};
    // Measured on the level's first knife.
    _knifeScale = {};
}

void FruitGamePlayManager::MeasureKnife(const GameObject* knife) {
    // Set before the checks, so that a failed measurement leaves a usable scale and is not
    // repeated for the next knife.
    _knifeScale = {1, 1, 1};
    const auto* sprite = knife->GetComponent<engine::SpriteRenderer>();
    const float spriteHeight = sprite ? sprite->bounds().height : 0.0f;
    const float screenHeight = GameManager::ScreenHeight();
    if (spriteHeight <= 0 || screenHeight <= 0) return;
    // With a screen height of 10, a share of 0.1 and a sprite 2 high, the scale is 10 * 0.1 / 2 =
    // 0.5.
    const float s = screenHeight * knifeHeightByScreen / spriteHeight;
    _knifeScale = {s, s, s};
}

void FruitGamePlayManager::RestartKnifeSupply() {
    // One supply at a time: a new level or a revive never brings a second knife.
    if (knifeSupply_) StopCoroutine(knifeSupply_);
    knifeSupply_ = StartCoroutine(GenerateKnife());
}

engine::Routine FruitGamePlayManager::GenerateKnife() {
    // The spawn point holds one knife at a time, so the next one waits until it is empty. The wait
    // also ends if the spawn point is gone, and the check below then leaves.
    co_await engine::Until([this] { return !knifeSpawnPoint || knifeSpawnPoint->childCount() == 0; });
    // No further wait follows, so there is nothing left for RestartKnifeSupply to stop.
    knifeSupply_ = {};
    if (!knifeSpawnPoint || totalLife < 1 || totalLife > 3 || gameplay::RunLost()) co_return;
    ++totalSpawnKnife;
    GameObject* go = engine::Instantiate(_knifePrefab, _knifeSpawnPos, 0, knifeSpawnPoint.get());
    Knife* knife = go ? go->GetComponent<Knife>() : nullptr;
    if (!knife) {
        engine::Log::Error("[FruitGamePlayManager] The knife template has no knife.");
        co_return;
    }
    // InitKnife zeroed the scale to ask for a measurement. The knife is put at scale 1 first,
    // because the sprite bounds include the current scale.
    if (_knifeScale.x <= 0) {
        go->transform()->set_localScale({1, 1, 1});
        MeasureKnife(go);
    }
    go->transform()->set_localScale(_knifeScale);
    engine::DOLocalMoveY(go->transform(), 0, kKnifeMoveIn);
    go->set_name("Knife" + std::to_string(totalSpawnKnife));
    _currentKnife = Ref<Knife>(knife);
}

void FruitGamePlayManager::ThrowKnife() {
    if (!_currentKnife || _isLevelComplete || _currentKnife->isFire) return;
    // A quick throw can come during the 0.15 s slide-in, whose tween would keep pulling the knife
    // back to local height 0.
    engine::DOKill(_currentKnife->transform());
    _currentKnife->ThrowKnife();
    // Asked for at once; GenerateKnife itself waits for the spawn point to empty.
    RestartKnifeSupply();
}

// ---- cuts, combos and targets ----

void FruitGamePlayManager::ShowCombo(bool reset) {
    TextAnimation* word = comboTxt.get();
    if (reset) {
        comboNumber = 0;
        if (word) word->PlayAnim(gameplay::RunLost() ? WordIDs::OopsID : WordIDs::MissID);
        return;
    }
    // The first two cuts in a row only count; from the third on the word shows the number.
    ++comboNumber;
    if (comboNumber >= kComboFrom && word) word->PlayAnim(WordIDs::ComboXID, comboNumber);
}

void FruitGamePlayManager::CheckTargetCount(Fruit* fruit) {
    if (!fruit) return;
    const std::string& tag = fruit->tag();
    if (tag == FruitData::kAppleTag) {
        GameManager::set_Apple(GameManager::Apple() + 1);
        return;
    }
    auto it = _count.find(tag);
    // Kinds that are not targets and targets already at zero are passed over. Counts therefore
    // never go negative, and cuts after the win cannot complete the level twice.
    if (it == _count.end() || it->second <= 0) return;
    --it->second;
    if (auto tile = _targetItem.find(tag); tile != _targetItem.end() && tile->second) {
        tile->second->SetText(it->second);
        tile->second->PlayScaleAnimation();
    }
    if (!AreAllValuesZero(_count)) return;
    _isLevelComplete = true;
    // Raised before the screen opens; the next SetLevel reads this number to pick its rule.
    GameData::set_FruitLevel(GameData::FruitLevel() + 1);
    if (comboTxt) comboTxt->PlayAnim(WordIDs::StageCompleteID);
    Ref<FruitGamePlayManager> self(this);
    Delay::Create(this).Wait(kCompleteDelay, [self] {
        if (self) self->ShowLevelCompleteMenu();
    });
    engine::Log::Info("Stage Complete");
}

bool FruitGamePlayManager::AreAllValuesZero(const std::map<std::string, int>& counts) {
    // True for an empty map as well, but CheckTargetCount gets here only after finding an entry.
    return std::all_of(counts.begin(), counts.end(), [](const auto& entry) { return entry.second == 0; });
}

void FruitGamePlayManager::ShowLevelCompleteMenu() {
    // Dropped before the next level is set up, since IntiData would otherwise reuse these targets
    // instead of drawing new ones.
    if (GameManager* manager = _gameManager.get()) manager->fruitData.clear();
    OpenRunMenu(MenuType::FruitLevelComplete);
}

void FruitGamePlayManager::NextChallenge() {
    comboNumber = 0;
    if (MenuController* menus = MenuController::Instance()) menus->CloseMenu(true);
    // Pools and ring are reused. A knife still waiting at the spawn point stays, as the new supply
    // holds until it is gone.
    SetupGame();
}

// ---- losing and reviving ----

void FruitGamePlayManager::GameOver() {
    ShowCombo(true);
    // Without internet the revive offer is skipped.
    OpenRunMenu(Utils::CheckInternet(false) ? MenuType::Revive : MenuType::GameOver);
}

void FruitGamePlayManager::Revive() {
    GameManager* manager = _gameManager.get();
    // Only a lost run is revived: a late second payment brings no second knife.
    if (!manager || !manager->isGameOver) {
        engine::Log::Warning("[FruitGamePlayManager] Revive ignored: the run is not lost.");
        return;
    }
    // Cleared before ChangeSpeed, which would otherwise leave the ring standing.
    manager->isGameOver = false;
    ChangeSpeed();
    // The supply ends without a knife when it finds the run lost, so it is started again here,
    // unless a knife is still waiting.
    if (knifeSpawnPoint && knifeSpawnPoint->childCount() == 0) RestartKnifeSupply();
}

void FruitGamePlayManager::ShowGameOver() {
    MenuController* menus = MenuController::Instance();
    if (menus && menus->MenuExist(MenuType::GameOver)) {
        menus->SwitchMenu(MenuType::GameOver);
        return;
    }
    OpenRunMenu(MenuType::GameOver);
}

void FruitGamePlayManager::OpenRunMenu(MenuType type) {
    MenuController* menus = MenuController::Instance();
    if (menus && menus->MenuExist(type)) {
        menus->OpenMenu(type);
        return;
    }
    // Never leave the player on a stopped ring: without the screen, the level goes on or
    // the lost run returns home.
    engine::Log::Warningf("[FruitGamePlayManager] No {} screen in this scene.", MenuTypeName(type));
    if (type == MenuType::FruitLevelComplete) {
        NextChallenge();
    } else {
        LevelLoader::LoadLevel(1);
    }
}

void FruitGamePlayManager::ActiveMainBg(bool isActive) {
    if (mainBg) mainBg->SetActive(isActive);
}

// ---- effects ----

void FruitGamePlayManager::PlayCut(engine::Vector3 at, const std::shared_ptr<engine::Sprite>& half,
                                   const FruitGradient& gradient) {
    // The pools exist from Start on; an earlier call shows nothing.
    if (!FruitPool) return;
    if (FruitParticle* cut = FruitPool->Pull(at)) cut->PlayParticle(half, gradient);
}

void FruitGamePlayManager::PlaySplash(engine::Vector3 at, const FruitGradient& gradient) {
    if (!SplashPool) return;
    // The depth follows the pool's count in steps of a tenth: 7 gives 2.7 and 8 gives 2.8, so
    // stains pulled at different counts do not share a plane.
    at.z = SplashPool->PooledCount() / 10.0f + 2;
    FruitSplash* stain = SplashPool->Pull(at, {0, 0, static_cast<float>(engine::Random::Range(0, 360))});
    if (stain) stain->ShowSplash(gradient);
}

void FruitGamePlayManager::PlayBomb(engine::Vector3 at) {
    if (!BombPool) return;
    if (PoolObject* blast = BombPool->Pull(at)) {
        if (auto* system = blast->GetComponent<engine::ParticleSystem>()) system->Play();
    }
}

// The row is the parent of the tile container, so scaling it scales more than the tiles alone.
// Null without a container, which callers must check.
engine::Transform* FruitGamePlayManager::TileRow() const { return fruitItem ? fruitItem->parent() : nullptr; }
