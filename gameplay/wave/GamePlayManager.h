#pragma once
// The wave mode in scene 2: a run of stages, each one board to fill with the counter's
// knives; every fifth stage is the wave's boss. It picks each board by wave and difficulty,
// supplies and throws the knives, praises runs of hits, steps the stages, and hands a lost
// run to the revive and game-over screens.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "gameplay/data/BossScriptable.h"
#include "gameplay/data/WaveScriptable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
struct Material;
struct Sprite;
}  // namespace engine
class BossFight;
class Circle;
class CircleData;
class CircleLevel;
class GameManager;
class Knife;
class KnifeItem;
class TextAnimation;
class TextPro;

class GamePlayManager : public engine::Behaviour {
public:
    static constexpr float kBoardScale = 0.7610625f;
    static constexpr float kBoardScaleTime = 0.3f;
    static constexpr float kKnifeDrop = 1.5f;
    static constexpr float kKnifeMoveIn = 0.15f;
    static constexpr float kNextStageDelay = 0.3f;
    static constexpr int kGoodRun = 5;

    // Editor lists and references.
    std::vector<engine::Prefab> circlePrefabs;
    std::vector<engine::Prefab> newCirclePrefab;
    std::vector<Bosses> bosses;
    std::vector<Waves> waves;
    std::vector<Waves> easyWaves;
    engine::Ref<engine::Transform> circleSpawnPoint;
    engine::Prefab knifePrefab;
    engine::Ref<engine::Transform> knifeSpawnPoint;
    float knifeHeightByScreen = 0.1f;
    engine::Prefab applePrefab;
    engine::Ref<engine::Text> lblScore;
    engine::Ref<engine::Text> lblStage;
    engine::Ref<engine::Text> bossNameTxt;
    engine::Ref<BossFight> bossFightStart;
    std::vector<engine::Ref<engine::Image>> stageIcons;
    std::array<std::shared_ptr<engine::Sprite>, 4> stageIconSprites;
    engine::Ref<TextPro> waveText;
    int cLevel = 1;
    bool isDebug = false;
    std::string _currentBossName;
    engine::Ref<Circle> currentCircle;
    engine::Ref<Knife> _currentKnife;
    engine::Ref<engine::GameObject> boardAnimation;
    std::shared_ptr<engine::Material> boardMat;
    float boardDelay = 1.2f;
    engine::Ref<engine::Text> notificationText;
    engine::Ref<TextAnimation> textAnimation;
    int _continueHitKnife = 0;
    Boss currentBoss;  // no template until the wave's boss is chosen
    engine::Ref<GameManager> _gameManager;
    int currentBossDefeated = 0;
    bool isShowKnifeUnlock = false;
    std::string categoryId;
    std::shared_ptr<KnifeItem> knifeItem;
    std::shared_ptr<engine::Sprite> bossSprite;
    engine::Ref<engine::Text> collectionCount;
    engine::Ref<engine::GameObject> showInfo;
    std::vector<engine::Ref<engine::GameObject>> powerUps;
    std::shared_ptr<const CircleData> _circleData;
    engine::Prefab defaultCirclePrefab;
    std::string difficulty;

    // The first manager of the scene.
    static GamePlayManager* Instance();
    // The wave label of the last wave-mode manager of this process ("" before the first).
    static const std::string& LastDifficulty();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void StartGame();
    void SetupGame();
    void SpawnCircle();
    const std::vector<CircleLevel>& SelectDifficulty(int diff) const;
    const Waves* SelectWave(int maxDifficulty) const;
    engine::Routine GenerateKnife();
    void ThrowKnife();
    void SwitchKnife();
    void OnKnifeHit();
    void PlayTextAnim();
    void NextLevel();
    void GameOver();
    void Revive();
    void AddLife();
    void ShowKnifeUnlockAndGameOver();
    void OpenGameOverMenu();
    // Refreshes the run labels; called by the score and stage setters.
    virtual void UpdateScore();
    virtual void UpdateLabel();
    void UpdateStageImage(int stage, bool isShow);
    void UpdateWaveTxt();
    void ActiveBoardAnimation();
    void SetBoardAnimationMaterial(const std::shared_ptr<engine::Sprite>& sprite);
    void ShowNotificationText(const std::string& text);
    void AddWave();

    // Power-ups (GamePlayManagerPowerUps.cpp); the buttons check the stock.
    void GhostKnife();
    void InvisibleKnife();
    void Destroyer();
    // A ghost or destroyer still pending goes onto the knife that replaces the waiting one.
    void CarryPowerUp(Knife& knife) const;

    // The boss stage and the wave's end (GamePlayManagerBoss.cpp).
    void ChooseBoss();
    void OnBossFightStart();
    void OnBossFightEnd();
    void CheckKnifeUnlock();

    int TotalSpawnKnife() const { return totalSpawnKnife_; }
    void set_TotalSpawnKnife(int value) { totalSpawnKnife_ = value; }
    float BoardDelay() const { return boardDelay; }

private:
    void RestartInterstitial();
    void RestartKnifeSupply();
    void PlaceBoard(engine::GameObject* board);
    // The blank board loaded with a level drawn from difficulty d; null when d has none.
    engine::GameObject* LevelBoard(int d);
    engine::GameObject* BoardByRules(int s, int wave);
    engine::GameObject* OlderListBoard(int t);
    engine::GameObject* StartWaveBoard(int s, int wave);
    static engine::GameObject* Copy(const engine::Prefab& prefab);

    int totalSpawnKnife_ = 0;
    engine::RoutineHandle knifeSupply_;
};
