/*
 * Runs the start-up chain behind a progress bar and ends by loading the Home scene. Steps travel
 * as events into CallingFunctions, while work that finishes later leaves its stage in Value for
 * Update to pick up on a following frame. The order is Firebase, remote configuration, ads, then
 * the start with an ad. Alongside, the bar fills on its own timer and starts the game when full,
 * so a stalled step does not hold the player. Both routes end in StartGame, which acts only once.
 */
#include "core/startup/Loading.h"

#include "ads/AdsManager.h"

#include <exception>
#include <string>

#include "core/timing/Delay.h"
#include "core/EventHandler.h"
#include "core/GameData.h"
#include "core/GameConstants.h"
#include "core/GameManager.h"
#include "core/remote/FirebaseRemoteHelper.h"
#include "core/utils/Utils.h"
#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/services/firebase/Analytics.h"
#include "platform/services/firebase/FirebaseApp.h"

void Loading::Awake() {
    // One chain per start-up scene: a stage left over from an earlier run must not skip steps.
    Value = 0;
    if (GameManager* manager = GameManager::Instance()) manager->isAndroid = true;
}

// Paired with the Remove in OnDisable, so steps reach this screen only while it is enabled.
void Loading::OnEnable() { EventHandler::CallFunctions.Add(this, &Loading::CallingFunctions); }

// Tweens write to their targets as they run, so they are ended with the screen. Killing the bar's
// tween also drops its completion callback, and a disabled screen then cannot start the game
// through it.
void Loading::OnDisable() {
    engine::DOKill(leftLeg.get());
    engine::DOKill(rightLeg.get());
    engine::DOKill(knife.get());
    engine::DOKill(proceduralImage.get());
    _fill.Kill();
    EventHandler::CallFunctions.Remove(this);
}

void Loading::Start() { StartCoroutine(FirstFrame()); }

// Lets the first frame and a short pause pass before the title appears and the chain begins.
engine::Routine Loading::FirstFrame() {
    co_await engine::NextFrame();
    co_await engine::Seconds(0.2);
    if (gameTitle) {
        gameTitle->gameObject()->SetActive(true);
        // Below the memory limit the title is still shown, but its animation is not started.
        if (engine::Device::SystemMemorySize() >= kTitleAnimationMemoryMb) gameTitle->state().SetAnimation(0, "display", false);
    }
    StartCoroutine(StartLoading());
    if (canvasGroup) {
        canvasGroup->set_alpha(0.1f);
        engine::DOFade(canvasGroup.get(), 1.0f, 1.0f);
    }
    // Without a connection no ad can arrive, so the flag is set at once and StartGameWithAd does
    // not wait for one.
    if (!Utils::CheckInternet(false)) isAdLoaded = true;
}

engine::Routine Loading::StartLoading() {
    co_await engine::EndOfFrame();
    EventHandler::InvokeCallFunction(StartupStep::InitFirebase);
    // Without a bar there is no timed fallback, and the game then starts only through the step
    // chain.
    if (!proceduralImage) co_return;
    proceduralImage->set_fillAmount(0);
    engine::Ref<Loading> self(this);
    // This is the fallback route: if the chain has not taken over the bar within kBarSeconds, the
    // game starts without the entry ad.
    _fill = engine::DOFillAmount(proceduralImage.get(), 1.0f, kBarSeconds).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (self) self->StartGame();
    });
}

// Moves the chain on by at most one stage per frame. Value changes before the step is announced,
// which also keeps the same stage from firing again on the next frame.
void Loading::Update() {
    if (Value == StartupStep::InitRemoteConfig) {
        Value = StartupStep::InitAds;
        EventHandler::InvokeCallFunction(StartupStep::InitAds);
    } else if (Value == StartupStep::InitFirebase) {
        // Set first: a remote-config answer arriving inside step 3 must not be overwritten.
        Value = StartupStep::FirebaseEvent;
        EventHandler::InvokeCallFunction(StartupStep::FirebaseEvent);
    }
}

void Loading::CallingFunctions(int step) {
    engine::Log::Info("calling " + std::to_string(step) + " func");
    switch (step) {
        case StartupStep::InitFirebase:
            StartCoroutine(InitFirebaseCoroutine());
            return;
        case StartupStep::FirebaseEvent:
            FirebaseEvent();
            return;
        case StartupStep::InitRemoteConfig:
            // With no helper in the scene the chain stops here, and the bar's own timer brings the
            // player into the game.
            if (FirebaseRemoteHelper* remote = FirebaseRemoteHelper::FindInstance()) remote->InitializeRemoteConfig();
            return;
        case StartupStep::InitAds:
            CallAdsController();
            return;
        case StartupStep::AdLoaded:
            isAdLoaded = true;
            Value = StartupStep::AdLoaded;
            return;
        case StartupStep::StartWithAd:
            StartCoroutine(StartGameWithAd());
            return;
        // A step number without a case goes straight to the game.
        default:
            StartGame();
            return;
    }
}

void Loading::InitializeFirebase() { StartCoroutine(InitFirebaseCoroutine()); }

// Waits for the dependency check without blocking frames. A failed check or an exception from
// analytics is only logged, so the last line is reached either way and start-up goes on without a
// working Firebase.
engine::Routine Loading::InitFirebaseCoroutine() {
    co_await engine::Seconds(0.2);
    auto task = engine::services::FirebaseApp::Instance().CheckAndFixDependenciesAsync();
    while (!task.IsCompleted()) co_await engine::NextFrame();
    if (task.IsFaulted()) engine::Log::Warning("Firebase init failed: " + task.Error().message);
    try {
        engine::services::Analytics::Instance().SetAnalyticsCollectionEnabled(true);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics enable skipped: ") + e.what());
    }
    // Update sees this stage on a later frame and announces FirebaseEvent.
    Value = StartupStep::InitFirebase;
}

void Loading::FirebaseEvent() {
    if (firebaseEventConfig) firebaseEventConfig->SetActive(true);
    EventHandler::InvokeCallFunction(StartupStep::InitRemoteConfig);
}

// Starts the ad network, then leaves it some time: 0.5 seconds here and 0.8 in InitAds, so
// StartWithAd follows about 1.3 seconds later. A missing ads manager does not break the chain.
void Loading::CallAdsController() {
    if (AdsManager* ads = AdsManager::FindInstance()) ads->InitializeAdNetworkHandler();
    engine::Ref<Loading> self(this);
    // The component may be gone when the wait ends, so the callback tests its reference before
    // using it.
    Delay::Create(this).Wait(0.5f, [self] {
        if (self) self->InitAds();
    });
}

void Loading::InitAds() {
    Delay::Create(this).Wait(0.8f, [] { EventHandler::InvokeCallFunction(StartupStep::StartWithAd); });
}

// Waits until an ad is loaded or the device was found offline. If neither happens, the timed bar
// is still running and starts the game itself.
engine::Routine Loading::StartGameWithAd() {
    while (!isAdLoaded) co_await engine::NextFrame();
    // Ends the slow fill before its completion can call StartGame, which would skip the entry ad.
    _fill.Kill();
    if (!proceduralImage) {
        FinishWithEntryAd();
        co_return;
    }
    // A bar with far to go gets more time, so the jump looks less abrupt: at 0.4 it takes 1
    // second, at 0.8 half a second.
    const float duration = proceduralImage->fillAmount() < 0.7f ? 1.0f : 0.5f;
    engine::Ref<Loading> self(this);
    _fill = engine::DOFillAmount(proceduralImage.get(), 1.0f, duration).SetEase(engine::Ease::InQuad).OnComplete([self] {
        if (self) self->FinishWithEntryAd();
    });
}

void Loading::FinishWithEntryAd() {
    GameManager* manager = GameManager::Instance();
    const int fromWave = manager ? manager->showEntryAdFromWave : 0;
    // Zero, or no manager, means no entry ad. With showEntryAdFromWave at 5, wave 4 goes straight
    // on and wave 5 asks for the ad.
    if (fromWave > 0 && GameData::Wave() >= fromWave) {
        if (AdsManager* ads = AdsManager::FindInstance()) ads->ShowInterstitialAd(AdTypeEnum::Interstitial);
    }
    // Called whether or not an ad was requested, so a missing ads manager cannot keep the player
    // on this screen.
    StartGame();
}

void Loading::StartGame() {
    // The bar's timer, the ad route and an unlisted step can all arrive here; the flag lets only
    // the first one load the scene.
    if (_isSceneLoading) return;
    _isSceneLoading = true;
    engine::SceneManager::LoadSceneAsync(GameScene::Home);
}
