#pragma once
// The challenge mode in scene 3: cycles of four stages, three ordinary boards from the
// selected challenge's level records and then its boss. Beating the boss raises the stored
// level "Challenge{n}", counts the boss's defeat and opens the challenge-complete screen;
// Next starts the next cycle in the same scene. A lost run is offered a revive from the
// second stage on, online only.
//
// The scene's copy is not kept across loads: each load of scene 3 starts a fresh
// controller. Others reach it through FindInstance() (never created on demand).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "gameplay/challenge/Challenge.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

namespace engine {
class GameObject;
class Image;
class SpriteRenderer;
class Text;
class Transform;
struct Material;
struct Sprite;
}  // namespace engine
class BossFight;
class CircleChallenge;
class Knife;
class TextAnimation;
class TextPro;

class ChallengeGamePlayManager : public Singleton<ChallengeGamePlayManager> {
public:
    static constexpr int kStagesPerCycle = 4;
    static constexpr int kChallengeCount = 4;
    static constexpr float kBoardScale = 0.7610625f;
    static constexpr float kBoardScaleTime = 0.3f;
    static constexpr float kKnifeDrop = 1.5f;
    static constexpr float kNextStageDelay = 0.3f;
    static constexpr float kBreakEffectTime = 1.5f;
    static constexpr int kGoodRun = 5;

    std::array<engine::Prefab, kChallengeCount> circlePrefabs;
    std::array<BossesChallenge, kChallengeCount> bossPrefabs;
    engine::Ref<engine::Transform> circleSpawnPoint;
    float circleWidthByScreen = 0.5f;
    engine::Prefab knifePrefab;
    engine::Ref<engine::Transform> knifeSpawnPoint;
    float knifeHeightByScreen = 0.1f;
    engine::Prefab applePrefab;
    engine::Ref<CircleChallenge> _currentCircle;
    int _totalSpawnKnife = 0;
    engine::Ref<Knife> _currentKnife;
    std::array<std::shared_ptr<engine::Sprite>, kChallengeCount> bgSprite;
    std::array<std::shared_ptr<engine::Sprite>, kChallengeCount> challengeSprite;
    engine::Ref<engine::SpriteRenderer> bgImage;
    engine::Ref<BossFight> bossFightStart;
    int _stage = 1;
    engine::Ref<engine::Text> lblScore;
    engine::Ref<TextPro> bossNameTxt;
    std::vector<engine::Ref<engine::Image>> stageIcons;
    std::array<std::shared_ptr<engine::Sprite>, 4> stageIconSprites;
    engine::Ref<engine::GameObject> boardAnimation;
    std::shared_ptr<engine::Material> boardMat;
    std::string challengeName;
    BossesChallenge currentBoss;
    engine::Ref<TextAnimation> textAnimation;
    int _continueHitKnife = 0;

    ChallengeGamePlayManager() { withDoNotDestroy = false; }

    // The stored level of the selected challenge ("Challenge{n}", default 1).
    static int CurrentChallenge();
    // The stored key of challenge n's level.
    static std::string LevelKey(int challenge);
    // The selected challenge, 1 to 4 (1 when the global state names none of them).
    static int SelectedChallenge();

    void Start() override;

    void StartGame();
    void SetupGame();
    void SpawnCircle();
    void ThrowKnife();
    void NextLevel();
    void OnBossFightStart();
    void OnBossFightEnd();
    void NextChallenge();
    void Revive();
    void GameOver();
    void OnKnifeHit();
    void PlayTextAnim();
    void UpdateLabel();
    // Shows GameManager::ChallengeScore on the score label.
    virtual void UpdateScore();
    void SetBgImage(int challenge);
    void ActiveBoardAnimation();
    void SetBoardAnimationMaterial(const std::shared_ptr<engine::Sprite>& sprite);

    bool awaitingNext() const { return awaitingNext_; }

private:
    engine::Routine GenerateKnife();
    void RestartKnifeSupply();
    void PunchIcon(engine::Image* icon);

    engine::RoutineHandle knifeSupply_;
    bool awaitingNext_ = false;  // the boss fell; the complete screen waits for Next
};
