// Scene 0: the title with its "display" animation, the walking mascot, the loading bar, and
// the managers that live from here on.
#include <algorithm>
#include <cmath>

#include "home/InfiniteLife.h"
#include "content/art/ArtLibrary.h"
#include "content/art/StartupArt.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/SceneComponents.h"
#include "content/ui/UiKit.h"
#include "ads/AdsManager.h"
#include "core/analytics/FirebaseEventHandler.h"
#include "core/remote/FirebaseRemoteHelper.h"
#include "core/GameManager.h"
#include "core/startup/Loading.h"
#include "core/sound/SoundController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/AnimationState.h"
#include "platform/engine/tween/Ease.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "services/attribution/AppsFlyerManager.h"
#include "services/leaderboard/LeaderBoardManager.h"
#include "services/notification/NotificationManager.h"
#include "services/notification/TimeBasedNotification.h"
#include "services/share/ShareManager.h"
#include "services/update/InAppUpdateManager.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

void RegisterStartupMotions() {
    if (engine::SkeletonMotions::Has("display")) return;
    engine::SkeletonMotions::Register(
        "display",
        [](float time) {
            engine::SkeletonPose pose;
            // Progress from 0 to 1. The 1.2 must equal the length passed to Register below, or the
            // motion would be cut short or stand still at its end.
            const float t = std::clamp(time / 1.2f, 0.0f, 1.0f);
            // Growth takes the first 45 percent, so it is complete at 0.54 seconds.
            const float grow = std::clamp(t / 0.45f, 0.0f, 1.0f);
            // Starts at a quarter of full size. OutBack overshoots, so the scale rises a little
            // above 1 before it comes back to exactly 1.
            const float s = 0.25f + 0.75f * engine::EvaluateEase(engine::Ease::OutBack, grow);
            pose.scale = {s, s};
            pose.alpha = std::clamp(t / 0.2f, 0.0f, 1.0f);
            // A swing that dies out once the title has landed.
            const float settle = std::clamp((t - 0.35f) / 0.65f, 0.0f, 1.0f);
            // Three half waves under a shrinking amplitude. The sine is zero where the swing
            // starts and the factor is zero where it ends, so there is no jump at either side. At
            // settle = 1/6, about 0.55 seconds in, the sine peaks and the angle is 6 * 5/6 = 5
            // degrees.
            pose.rotation = t < 0.35f ? 0.0f : 6.0f * std::sin(settle * 3 * engine::kPi) * (1 - settle);
            // Uses the plain growth value, not the eased one, so the offset runs evenly from 40 to
            // 0 without overshooting.
            pose.offset = {0, 40 * (1 - grow)};
            return pose;
        },
        1.2f);
}

namespace {

// Carries the parts from BuildMascot to the scene builder, which wraps them in references. The
// pointers own nothing; the objects belong to the scene.
struct Mascot {
    engine::Transform* root;
    engine::Transform* body;
    engine::Transform* leftLeg;
    engine::Transform* rightLeg;
    engine::Transform* knife;
};

engine::Transform* Leg(engine::Transform* parent, const char* name, float x) {
    engine::Image* leg = ui::Picture(parent, name, "startup/mascot_leg", {64, 130}, {x, -96});
    // The pivot is at the middle of the top edge, so rotating the leg swings it from the hip and
    // not about its centre.
    leg->rectTransform()->set_pivot({0.5f, 1.0f});
    return leg->transform();
}

// The legs are made before the body so that it covers their upper ends. Legs, body and knife are
// siblings under the root: each can be moved alone, and moving the root carries them all.
Mascot BuildMascot(engine::Transform* parent) {
    Mascot m{};
    m.root = ui::Node(parent, "Mascot", {300, 300}, {0, -40});
    m.leftLeg = Leg(m.root, "LeftLeg", -52);
    m.rightLeg = Leg(m.root, "RightLeg", 52);
    m.body = ui::Picture(m.root, "Body", "startup/mascot_body", {280, 280}, {0, 40})->transform();
    engine::Image* knife = ui::Picture(m.root, "Knife", "game/knife_default", {60, 240}, {170, 40});
    // The knife turns about a point 15 percent up its height, 36 of its 240 units, so it tilts
    // from near its lower end.
    knife->rectTransform()->set_pivot({0.5f, 0.15f});
    m.knife = knife->transform();
    return m;
}

// Returns the inner fill, not the frame, because the fill amount is what shows the progress. The
// fill is inset by 6 on each side, which leaves the frame visible around it.
engine::Image* BuildBar(engine::Transform* parent) {
    engine::Image* frame = ui::Panel(parent, "LoadingBar", {760, 64}, {0, -560}, "ui/bar_bg", engine::Color::white());
    engine::RectTransform* fillRect = ui::Fill(frame->transform(), "Fill");
    fillRect->Stretch({6, 6}, {-6, -6});
    auto* fill = fillRect->gameObject()->AddComponent<engine::Image>();
    fill->set_sprite("ui/bar_fill");
    fill->set_color(engine::Color(1.0f, 0.78f, 0.2f, 1));
    // In this mode the fill amount reveals part of the picture instead of resizing it. It starts
    // at 0, an empty bar.
    fill->set_type(engine::Image::Type::Filled);
    fill->set_fillMethod(engine::Image::FillMethod::Horizontal);
    fill->set_fillOrigin(0);
    fill->set_fillAmount(0);
    return fill;
}

// The managers of the online services; each keeps its object across scene loads.
void AddOnlineServices() {
    GameObject::Create("LeaderBoardManager")->AddComponent<LeaderBoardManager>();
    GameObject* notifications = GameObject::Create("NotificationManager");
    notifications->AddComponent<NotificationManager>();
    notifications->AddComponent<TimeBasedNotification>();
    GameObject::Create("InAppUpdateManager")->AddComponent<InAppUpdateManager>();
    GameObject::Create("AppsFlyerManager")->AddComponent<AppsFlyerManager>();
    GameObject* share = GameObject::Create("ShareManager");
    // The sprite is looked up at once, so the art has to be registered before this function runs.
    share->AddComponent<ShareManager>()->shareImage = engine::SpriteRegistry::Get("startup/title");
    // Called here for this object, while the others are left to their own components.
    engine::DontDestroyOnLoad(share);
}

}  // namespace

// Order matters: art and motion first, since later steps fetch them by name, then the managers,
// then the canvas. Loading is created last because it needs references to objects from the earlier
// steps.
void BuildStartupScene() {
    RegisterBaseArt();
    RegisterStartupArt();
    RegisterStartupMotions();
    ui::MainCamera();

    GameObject::Create("GameManager")->AddComponent<GameManager>()->isShowPowerUp = true;
    GameObject::Create("SoundController")->AddComponent<SoundController>();
    GameObject::Create("InfiniteLife")->AddComponent<InfiniteLife>();
    GameObject* adsObject = GameObject::Create("AdsManager");
    auto* ads = adsObject->AddComponent<AdsManager>();
    // The two sets of placements are loaded and assigned here, right after the component is added,
    // so they are not yet available in its constructor.
    ads->admobAds = AdsPlacements::Load("AdmobAds");
    ads->appLovinAds = AdsPlacements::Load("AppLovinAds");
    *ads->adsRcDataScriptable = AdsRcDataScriptable::Load("AdsRcDataScriptable");
    GameObject* remoteConfig = GameObject::Create("FirebaseRemoteHelper");
    remoteConfig->AddComponent<FirebaseRemoteHelper>();
    AddOnlineServices();
    // The analytics component wakes when start-up step 2 switches its object on.
    GameObject* analytics = GameObject::Create("FirebaseEventHandler");
    // Has to come before AddComponent, as a component added to an active object would wake
    // immediately.
    analytics->SetActive(false);
    analytics->AddComponent<FirebaseEventHandler>();

    GameObject* canvas = ui::MakeCanvas("Canvas", 0);
    engine::Image* background = ui::Picture(canvas->transform(), "Background", "bg/gradient", {});
    background->rectTransform()->Stretch();
    background->set_raycastTarget(false);

    engine::RectTransform* group = ui::Fill(canvas->transform(), "Group");
    auto* canvasGroup = group->gameObject()->AddComponent<engine::CanvasGroup>();
    // The group holds the title, mascot, text and bar, so one alpha fades them together from this
    // faint start. The background is outside the group and stays opaque.
    canvasGroup->set_alpha(0.1f);

    engine::RectTransform* titleRect = ui::Node(group, "Title", {960, 340}, {0, 560});
    auto* title = titleRect->gameObject()->AddComponent<engine::SkeletonGraphic>();
    title->set_picture("startup/title");
    title->set_raycastTarget(false);
    // Hidden from the start; Loading holds the reference through which it can be shown.
    titleRect->gameObject()->SetActive(false);

    Mascot mascot = BuildMascot(group);
    // Moves the mascot's parts. Loading is given the same legs and knife further down, so both
    // components can reach these transforms and a change to one must take the other into account.
    auto* walk = mascot.root->gameObject()->AddComponent<MascotWalk>();
    walk->leftLeg = engine::Ref<engine::Transform>(mascot.leftLeg);
    walk->rightLeg = engine::Ref<engine::Transform>(mascot.rightLeg);
    walk->knife = engine::Ref<engine::Transform>(mascot.knife);
    walk->body = engine::Ref<engine::Transform>(mascot.body);

    ui::Label(group, "LoadingText", WordIDs::LoadingID, {760, 90}, {0, -470}, 56);
    engine::Image* bar = BuildBar(group);

    auto* loading = GameObject::Create("Loading")->AddComponent<Loading>();
    loading->gameTitle = engine::Ref<engine::SkeletonGraphic>(title);
    loading->proceduralImage = engine::Ref<engine::Image>(bar);
    loading->canvasGroup = engine::Ref<engine::CanvasGroup>(canvasGroup);
    // The ads, remote config and analytics are passed as objects, not components, so Loading can
    // switch them on and off.
    loading->adsManager = engine::Ref<GameObject>(adsObject);
    loading->remoteConfig = engine::Ref<GameObject>(remoteConfig);
    loading->firebaseEventConfig = engine::Ref<GameObject>(analytics);
    loading->leftLeg = engine::Ref<engine::Transform>(mascot.leftLeg);
    loading->rightLeg = engine::Ref<engine::Transform>(mascot.rightLeg);
    loading->knife = engine::Ref<engine::Transform>(mascot.knife);
}

}  // namespace content
