#pragma once
// The one global state object: the current mode and launch flags, the remote records that
// gameplay reads, the level tables, and (as static properties) the run's score and stage and
// the player's stored apples, high score and knife selection. It starts the three modes,
// ticks the one-second clock, schedules the rating prompt and counts revive refusals.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "CrossPromotion/GameLockScriptable.h"
#include "core/data/GameDataScriptable.h"
#include "core/data/GameMode.h"
#include "core/data/PowerUpType.h"
#include "core/remote/RcRecords.h"
#include "core/remote/RcScriptable.h"
#include "core/Singleton.h"
#include "gameplay/fruit/FruitDataSave.h"
#include "platform/engine/Prefab.h"

namespace engine {
struct Sprite;
}
class CircleData;
class KnifeCategory;

class GameManager : public Singleton<GameManager> {
public:
    static constexpr const char* HighScoreKey = "HIGH_SCORE_KEY";
    static constexpr const char* SelectedKnifeKey = "SELECTED_KNIFE";

    // Stored values, read and written at every access.
    static int Apple();
    static void set_Apple(int value);  // then raises EventHandler::UpdateApple
    static int HighScore();
    static void set_HighScore(int value);
    static int TotalHit();  // defaults to the current HighScore
    static void set_TotalHit(int value);
    static std::string SelectedKnife();  // "<category id>/<knife id>"
    static void set_SelectedKnife(std::string_view value);
    static int SelectedKnifeIndex();
    static void set_SelectedKnifeIndex(int value);
    static int SelectedCategory();
    static void set_SelectedCategory(int value);
    static int SelectedKnifeCategory();
    static void set_SelectedKnifeCategory(int value);

    // Run values, not stored. The setters refresh the running mode's labels when its
    // manager lives; they never create one.
    static int Score() { return score_; }
    static void set_Score(int value);
    static int Stage() { return stage_; }
    static void set_Stage(int value);  // also raises GameData::highLevel to it
    static int ChallengeScore() { return challengeScore_; }
    static void set_ChallengeScore(int value);
    static int CurrentChallenge() { return currentChallenge_; }
    static void set_CurrentChallenge(int value);
    static inline engine::Prefab SelectedKnifePrefab;

    // Twice the main camera's orthographic size; 0 without a main camera.
    static float ScreenHeight();
    static int SceneIndex();
    // The remote entry-interstitial switches (both off while no manager lives).
    static ::EntryInterstitial EntryInterstitial();

    // Instance fields, in the order of the design.
    bool isGameOver = false;
    bool moreGameCategoryUI = false;
    bool isFirstTime = false;
    int selectedChallenge = 0;
    bool isPlay = false;
    GameMode gameMode = GameMode::None;
    std::shared_ptr<GameDataScriptable> gameData;
    bool ratingShowInNextSession = false;
    std::shared_ptr<RcScriptable> rcScriptable;  // the shipped asset when none was set
    std::vector<FruitDataSave> fruitData;
    bool isTaskUnlock = false;
    bool isAndroid = true;
    bool isShowNoThanksAd = false;
    int gameRestartCount = 0;
    std::vector<std::shared_ptr<engine::Sprite>> bannerImage;
    ChangeLikeOrmund changeLikeOrmund;
    ShowAdOnRestart showAdOnRestart;
    RcNewWave newWave;
    bool fromGameActivity = false;
    int noThanksAdCount = 0;
    bool isReadyNoThanksAd = false;
    bool isTabChanging = false;
    std::vector<GameUnlock> gameUnlocks;
    bool showDailyReward = false;
    bool isShowFreeDailyReward = true;
    bool isInvisibleKnifeIsRunning = false;
    PowerUpType activePowerUp = PowerUpType::None;
    bool isShowPowerUp = false;
    std::shared_ptr<CircleData> circleData;
    std::shared_ptr<RcWaveDifficulty> waveDifficulty;
    std::map<int, std::pair<std::string, std::shared_ptr<KnifeCategory>>> KnifeData;
    std::string deviceRam;
    int currentDay = 0;
    bool requestNotification = true;
    int showEntryAdFromWave = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Mode starts: set the flags now, load the mode's scene 0.2 s later.
    void LoadNormalMode();
    void LoadChallenge(int challenge);
    void LoadFruitMode();
    // Counts a visit to a run scene towards the rating prompt (once per visit).
    void SetRatingIndex();
    void NotEnoughCoin();
    // Counts a refused revive; sets isReadyNoThanksAd when the interstitial is due.
    void CheckShowNoThankAd();
    void LoadSceneByName(std::string_view sceneName);

    float accumulator() const { return _accumulator; }

private:
    void LoadModeScene(int buildIndex);

    float _accumulator = 0;

    static inline int score_ = 0;
    static inline int stage_ = 0;
    static inline int challengeScore_ = 0;
    static inline int currentChallenge_ = 0;
};
