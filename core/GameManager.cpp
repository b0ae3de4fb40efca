/*
 * Carries state between the menus and the play modes. Stored values go straight to PlayerPrefs and
 * run values sit in statics; some setters also push the change outward, through EventHandler or by
 * calling the running mode's manager. Awake fills in configuration and first-run values, and
 * Update produces the one-second tick. Each mode start sets its flags first and then goes through
 * LoadModeScene, so the flags are in place when the delayed scene load happens.
 */
#include "core/GameManager.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/timing/Delay.h"
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/menu/LevelLoader.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/ui/Toast.h"
#include "core/utils/Utils.h"
#include "gameplay/challenge/ChallengeGamePlayManager.h"
#include "gameplay/wave/GamePlayManager.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/tween/TweenSystem.h"

using engine::PlayerPrefs;

namespace {

constexpr float kModeLoadDelay = 0.2f;

// The wave-mode manager of the running scene, if any; never created from here.
GamePlayManager* LiveWaveManager() {
    // Checked before the search so that a score or stage set during shutdown does not look for
    // scene objects. Callers treat null as nothing to refresh.
    if (engine::ApplicationIsQuitting()) return nullptr;
    return engine::FindObjectOfType<GamePlayManager>();
}

}  // namespace

// ---- stored values ----

int GameManager::Apple() { return PlayerPrefs::GetInt("Player's Apple", 0); }
// Stores before raising, so a listener that calls Apple() gets the new amount.
void GameManager::set_Apple(int value) {
    PlayerPrefs::SetInt("Player's Apple", value);
    EventHandler::InvokeUpdateApple();
}
int GameManager::HighScore() { return PlayerPrefs::GetInt(HighScoreKey, 0); }
void GameManager::set_HighScore(int value) { PlayerPrefs::SetInt(HighScoreKey, value); }
// Until TotalHit is first written, it follows HighScore as that changes; after that the two are
// independent.
int GameManager::TotalHit() { return PlayerPrefs::GetInt("TotalHit", HighScore()); }
void GameManager::set_TotalHit(int value) { PlayerPrefs::SetInt("TotalHit", value); }
std::string GameManager::SelectedKnife() { return PlayerPrefs::GetString(SelectedKnifeKey, "Daggers/Seramasax"); }
void GameManager::set_SelectedKnife(std::string_view value) { PlayerPrefs::SetString(SelectedKnifeKey, value); }
int GameManager::SelectedKnifeIndex() { return PlayerPrefs::GetInt("SelectedKnifeIndex", 0); }
void GameManager::set_SelectedKnifeIndex(int value) { PlayerPrefs::SetInt("SelectedKnifeIndex", value); }
int GameManager::SelectedCategory() { return PlayerPrefs::GetInt("Selected_Category", 0); }
void GameManager::set_SelectedCategory(int value) { PlayerPrefs::SetInt("Selected_Category", value); }
int GameManager::SelectedKnifeCategory() { return PlayerPrefs::GetInt("Selected_Knife_Category", 0); }
void GameManager::set_SelectedKnifeCategory(int value) { PlayerPrefs::SetInt("Selected_Knife_Category", value); }

// ---- run values ----

void GameManager::set_Score(int value) {
    score_ = value;
    if (GamePlayManager* wave = LiveWaveManager()) wave->UpdateScore();
}

void GameManager::set_Stage(int value) {
    stage_ = value;
    // The record only moves up: stage 7 with a stored 12 leaves 12. It is updated before the label
    // refresh, so UpdateLabel can already rely on it.
    if (value >= GameData::highLevel()) GameData::set_highLevel(value);
    if (GamePlayManager* wave = LiveWaveManager()) wave->UpdateLabel();
}

void GameManager::set_ChallengeScore(int value) {
    challengeScore_ = value;
    if (auto* challenge = ChallengeGamePlayManager::FindInstance()) challenge->UpdateScore();
}

// Shares UpdateScore with set_ChallengeScore, so either value changing refreshes the same display.
void GameManager::set_CurrentChallenge(int value) {
    currentChallenge_ = value;
    if (auto* challenge = ChallengeGamePlayManager::FindInstance()) challenge->UpdateScore();
}

float GameManager::ScreenHeight() {
    const engine::Camera* camera = engine::Camera::main();
    // Orthographic size is half the visible height, so a size of 5 gives 10.
    return camera ? camera->orthographicSize() * 2.0f : 0.0f;
}

int GameManager::SceneIndex() { return engine::SceneManager::GetActiveSceneIndex(); }

::EntryInterstitial GameManager::EntryInterstitial() {
    // A manager without a configuration gives the same default record as no manager. The return
    // type needs its leading :: because this method's name hides it inside the class.
    const GameManager* manager = Instance();
    if (!manager || !manager->rcScriptable) return {};
    return manager->rcScriptable->entryInterstitial;
}

// ---- life cycle ----

void GameManager::Awake() {
    // The base Awake must run first, since removingSelf() is read right after it. An instance that
    // is removing itself returns before it loads configuration or writes player values.
    Singleton<GameManager>::Awake();
    if (removingSelf()) return;
    isAndroid = true;
    if (!rcScriptable) rcScriptable = RcScriptable::LoadShipped();
    // Written once: later launches find the stored name and keep it.
    if (GameData::PlayerName().empty())
        GameData::set_PlayerName("Player" + std::to_string(engine::Random::Range(1111, 10000)));
    deviceRam = Utils::GetDeviceRamLabel();
    engine::Log::Info("Device Ram: " + deviceRam);
    // Keeps the first day only, and as a UTC date, which can differ from the player's local one.
    if (GameData::PlayDate().empty()) GameData::set_PlayDate(engine::Clock::UtcNow().ToString(kStoredDateFormat));
}

void GameManager::Start() {
    engine::Device::SetSleepTimeout(engine::Device::kNeverSleep);
    // Without the lock asset, gameUnlocks keeps what it already holds.
    if (const GameLockScriptable* locks = GameLockScriptable::Instance()) gameUnlocks = locks->locks;
}

void GameManager::Update() {
    // A paused game keeps its backlog for later instead of ticking through it.
    if (engine::Time::timeScale() <= 0) return;
    _accumulator += engine::Time::deltaTime();
    // Subtracting one second instead of resetting keeps the remainder: 0.98 plus a 0.05 frame
    // ticks and leaves 0.03. A long frame still ticks once; 2.5 leaves 1.5, and the next running
    // frame ticks again.
    if (_accumulator >= 1.0f) {
        _accumulator -= 1.0f;
        EventHandler::InvokeOnSecondTick();
    }
}

// ---- modes ----

void GameManager::LoadModeScene(int buildIndex) {
    // The index is captured by value because the callback runs after this call has returned.
    // Tweens are killed just before the load, so none keeps running against objects of the scene
    // being left.
    Delay::Create(this).Wait(kModeLoadDelay, [buildIndex] {
        engine::Tweens().KillAll();
        LevelLoader::LoadLevel(buildIndex);
    });
}

void GameManager::LoadNormalMode() {
    isReadyNoThanksAd = false;
    // Every normal run starts with a full count of refusals and no interstitial due.
    noThanksAdCount = changeLikeOrmund.noThanksAdCount;
    isPlay = true;
    gameMode = GameMode::Normal;
    LoadModeScene(GameScene::Wave);
}

void GameManager::LoadChallenge(int challenge) {
    gameMode = GameMode::Challenge;
    isPlay = true;
    selectedChallenge = challenge;
    LoadModeScene(GameScene::Challenge);
}

void GameManager::LoadFruitMode() {
    // Drops the entries of an earlier fruit run before the new one begins.
    fruitData.clear();
    isPlay = true;
    gameMode = GameMode::FruitHit;
    LoadModeScene(GameScene::Fruit);
}

// ---- rating, refusals, shop ----

void GameManager::SetRatingIndex() {
    // ratingShowInNextSession blocks further counting until it is cleared elsewhere. With
    // thresholds 1, 3, 5 and fresh data, the first counted visit reaches 1, sets IsRatingShow and
    // moves the threshold to 3. The count stays at 1, so two more counted visits are needed once
    // the flags are cleared.
    if (GameData::IsRatingShow() || GameData::IsRatingSubmit() || ratingShowInNextSession) return;
    GameData::set_ShowRatingRemainingIndex(GameData::ShowRatingRemainingIndex() + 1);
    ratingShowInNextSession = true;
    if (GameData::ShowRatingRemainingIndex() >= GameData::ShowRatingIndex()) {
        GameData::set_IsRatingShow(true);
        const std::vector<int> empty;
        // Without a configuration the list is empty, so the prompt is still flagged but the
        // threshold stays as it is.
        const std::vector<int>& thresholds = rcScriptable ? rcScriptable->ratingArray : empty;
        auto found = std::find(thresholds.begin(), thresholds.end(), GameData::ShowRatingIndex());
        if (found != thresholds.end()) {
            const size_t j = static_cast<size_t>(found - thresholds.begin());
            // Only passing the last threshold zeroes the count, matching the modulo below that
            // wraps back to the first: after 5 the next threshold is 1, counted from 0.
            if (j + 1 == thresholds.size()) GameData::set_ShowRatingRemainingIndex(0);
            GameData::set_ShowRatingIndex(thresholds[(j + 1) % thresholds.size()]);
        }
    }
    engine::Log::Infof("rating--{}--{}", GameData::ShowRatingRemainingIndex(), GameData::ShowRatingIndex());
}

void GameManager::CheckShowNoThankAd() {
    // Refusals are not counted while an interstitial is already due. With a configured count of 3,
    // the third refusal sets the flag and refills the counter; with 0, the first one does.
    if (isReadyNoThanksAd) return;
    --noThanksAdCount;
    if (noThanksAdCount <= 0) {
        isReadyNoThanksAd = true;
        noThanksAdCount = changeLikeOrmund.noThanksAdCount;
    }
}

void GameManager::NotEnoughCoin() {
    Toast::Show(WordIDs::NotEnoughAppleForBuyID);
    // The toast appears in either case; the shop opens only if the popup controller exists.
    if (MenuControllerDdl* popups = MenuControllerDdl::Instance()) popups->OpenMenu(MenuType::AppleShop);
}

void GameManager::LoadSceneByName(std::string_view sceneName) {
    for (int i = 0; i < engine::SceneManager::sceneCountInBuildSettings(); ++i) {
        // Registration is tested before the name is asked for, and the first match wins. Unlike
        // LoadModeScene, this loads at once and leaves tweens alone; an unknown name changes no
        // scene.
        if (engine::SceneManager::IsRegistered(i) && engine::SceneManager::NameOf(i) == sceneName) {
            engine::SceneManager::LoadScene(i);
            return;
        }
    }
    engine::Log::Warningf("[GameManager] No scene is named \"{}\".", sceneName);
}
