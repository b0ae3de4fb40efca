#pragma once
// Drives the start-up scene: the animated title, the loading bar and the chain of numbered
// start-up steps (Firebase, analytics, remote configuration, ad networks, the wait for the
// entry interstitial, the home scene). Each step is raised through EventHandler::CallFunctions;
// asynchronous results come back through the stage number Value, polled every frame. The
// bar is also the cap: when it has filled for 7 s the home scene loads whatever happened.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
class SkeletonGraphic;
class Transform;
}  // namespace engine

class Loading : public engine::Behaviour {
public:
    static constexpr int kTitleAnimationMemoryMb = 3072;
    static constexpr float kBarSeconds = 7.0f;

    // Stage numbers: 0 not past step 1, 1 Firebase checked, 2 remote values requested,
    // 3 remote values applied, 4 ad networks starting, 5 the entry interstitial loaded.
    static inline int Value = 0;

    engine::Ref<engine::SkeletonGraphic> gameTitle;
    engine::Ref<engine::Image> proceduralImage;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> adsManager;
    engine::Ref<engine::GameObject> remoteConfig;
    engine::Ref<engine::GameObject> firebaseEventConfig;
    engine::Ref<engine::Transform> leftLeg;
    engine::Ref<engine::Transform> rightLeg;
    engine::Ref<engine::Transform> knife;
    bool isAdLoaded = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    void CallingFunctions(int step);
    void StartGame();
    // Starts step 1's routine again; nothing in the chain calls it.
    void InitializeFirebase();

    bool isSceneLoading() const { return _isSceneLoading; }

private:
    engine::Routine FirstFrame();
    engine::Routine StartLoading();
    engine::Routine InitFirebaseCoroutine();
    engine::Routine StartGameWithAd();
    void FirebaseEvent();
    void CallAdsController();
    void InitAds();
    void FinishWithEntryAd();

    bool _isSceneLoading = false;
    engine::Tween _fill;
};
