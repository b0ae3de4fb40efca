#pragma once
// The fruit mode in scene 4: a ring of 15 fruits slides right at a speed redrawn every 3 s,
// the player throws knives up through it, and each level asks for a number of cuts of two to
// four target kinds. An apple pays one apple, a bomb ends the run, a knife that passes the
// row untouched breaks the combo. When every target is cut the stored level rises and the
// level-complete screen opens; the next level is played in the same scene.
//
// The scene's copy is not kept across loads: each load of scene 4 starts a fresh controller.
// Knives reach it through FindInstance() (never created on demand).
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/containers/ItemProbabilityList.h"
#include "core/containers/ObjectPool.h"
#include "core/containers/PoolObject.h"
#include "core/menu/MenuType.h"
#include "gameplay/fruit/FruitData.h"
#include "gameplay/fruit/FruitEffects.h"
#include "platform/engine/Math.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class Collider2D;
class GameObject;
class Transform;
}  // namespace engine
class Fruit;
class FruitTargetItem;
class GameManager;
class Knife;
class TextAnimation;
class TextPro;

// What a fruit level asks: target kinds, each count drawn from countMin to countMax - 1,
// and the top of the ring's speed draws.
struct FruitLevelRule {
    int kinds = 2;
    int countMin = 5;
    int countMax = 6;
    float maxSpeed = 3;

    bool operator==(const FruitLevelRule&) const = default;
};

class FruitGamePlayManager : public Singleton<FruitGamePlayManager> {
public:
    static constexpr int kRingSize = 15;
    static constexpr float kRingSpacing = 0.7f;
    static constexpr float kSpeedPeriod = 3;
    static constexpr float kKnifeDrop = 1.5f;
    static constexpr float kKnifeMoveIn = 0.15f;
    static constexpr float kCompleteDelay = 0.8f;
    static constexpr float kBombDelay = 0.8f;
    static constexpr float kTutorialRowScale = 1.8f;
    static constexpr int kComboFrom = 3;
    static constexpr const char* kMissLineTag = "MissLine";
    // A refused revive shows an interstitial only after more knives than this in the level.
    static constexpr int kRefusalAdKnives = 5;

    std::vector<engine::Ref<Fruit>> fruits;
    std::vector<std::shared_ptr<FruitData>> fruitData;
    ItemProbabilityList<std::shared_ptr<FruitData>> _itemProbabilityList;
    float fruitSpeed = 3;
    float _minSpeed = 0.5f;
    float _maxSpeed = 4;
    float fruitsMax = 4.9f;
    engine::Prefab knifePrefab;
    engine::Prefab _knifePrefab;
    engine::Ref<engine::Transform> knifeSpawnPoint;
    float knifeHeightByScreen = 0.1f;
    engine::Vector3 _knifeSpawnPos;
    engine::Vector3 _knifeScale{1, 1, 1};
    int totalSpawnKnife = 0;
    int totalLife = 3;
    engine::Ref<Knife> _currentKnife;
    std::unique_ptr<ObjectPool<FruitParticle>> FruitPool;
    std::unique_ptr<ObjectPool<PoolObject>> BombPool;
    std::unique_ptr<ObjectPool<FruitSplash>> SplashPool;
    engine::Prefab fruitParticle;
    engine::Prefab bombParticle;
    engine::Prefab splash;
    engine::Ref<TextAnimation> comboTxt;
    int comboNumber = 0;
    engine::Ref<engine::Transform> fruitItem;
    engine::Prefab fruitItemCount;
    std::map<std::string, int> _count;
    std::map<std::string, engine::Ref<FruitTargetItem>> _targetItem;
    std::vector<std::shared_ptr<FruitData>> _tempList;
    engine::Ref<TextPro> levelTxt;
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> mainBg;
    engine::Ref<GameManager> _gameManager;
    bool _isLevelComplete = false;

    FruitGamePlayManager() { withDoNotDestroy = false; }

    // The level table.
    static FruitLevelRule RuleFor(int level);
    // Every contact of a flying knife in this mode: bombs, fruits and the miss line.
    static void KnifeTouched(Knife* knife, engine::Collider2D* other);

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

    void SetupGame();
    void SetLevel();
    void IntiData(int value, int min, int max);
    void InstantiateItem(const std::shared_ptr<FruitData>& kind, int count);
    std::shared_ptr<FruitData> GetTargetFruits(std::vector<std::shared_ptr<FruitData>>& list);
    void SetProbability(const std::vector<std::shared_ptr<FruitData>>& targets);
    void GenerateFruits();
    std::shared_ptr<FruitData> GetFruitItem();
    Fruit* GetNextNumber(int value) const;
    void InitKnife();
    void ChangeSpeed();
    void ThrowKnife();
    void TapToContinue();
    void ShowCombo(bool reset);
    void CheckTargetCount(Fruit* fruit);
    static bool AreAllValuesZero(const std::map<std::string, int>& counts);
    void ShowLevelCompleteMenu();
    void ResetTargetHeight();
    void NextChallenge();
    void GameOver();
    void Revive();
    // The game-over screen in place of the revive offer.
    void ShowGameOver();
    void ActiveMainBg(bool isActive);
    bool RefusalShowsInterstitial() const { return totalSpawnKnife > kRefusalAdKnives; }

    // Pooled effects for the ring's fruits.
    void PlayCut(engine::Vector3 at, const std::shared_ptr<engine::Sprite>& half, const FruitGradient& gradient);
    void PlaySplash(engine::Vector3 at, const FruitGradient& gradient);
    void PlayBomb(engine::Vector3 at);

private:
    engine::Routine GenerateKnife();
    engine::Routine SpeedLoop();
    void RestartKnifeSupply();
    void MeasureKnife(const engine::GameObject* knife);
    void OpenRunMenu(MenuType type);
    engine::Transform* TileRow() const;

    engine::RoutineHandle knifeSupply_;
};
