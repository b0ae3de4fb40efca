/*
 * Builds the overlay objects and registers each builder as a named template. AddOverlays registers
 * the templates, then puts an instance of four of them under the given canvas; the praise text is
 * only registered here. A builder makes a root without a parent, adds the component that runs the
 * overlay and hands it references to the pieces it needs. The banners, the waiting views and the
 * praise label start inactive below their root, while the frame counter is not hidden.
 */
#include "content/ui/Overlays.h"

#include "content/ui/UiKit.h"
#include "core/quality/FPSCounterManager.h"
#include "core/ui/LoadingPanel.h"
#include "core/ui/TextAnimation.h"
#include "core/localization/TextPro.h"
#include "core/ui/Toast.h"
#include "core/ui/Toasty.h"
#include "core/menu/TweenUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/tween/Shortcuts.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content::ui {

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

// Shared with the BottomPos marker of Toasty, so the banner's first position and that marker
// agree.
constexpr float kToastY = -700;
constexpr engine::Color kToastText{1, 1, 1, 1};

// The waiting overlay's knife turns while it waits, in real time.
class OverlaySpinner : public engine::Behaviour {
public:
    void OnEnable() override {
        // Each turn starts upright, because a reused overlay may have been stopped at some other
        // angle.
        transform()->set_localRotationZ(0);
        // A full turn at constant speed ends where it began, so the jump back on each restart
        // cannot be seen.
        engine::DOLocalRotateZ(transform(), -360, 1.2f)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart)
            .SetUpdate(true);
    }
    // The endless tween would not finish by itself, and a second one would join it at the next
    // enable.
    void OnDisable() override { engine::DOKill(transform()); }
};

// The banner's fade in and out; the hidden banner lets taps through.
void AddBannerFade(GameObject* panel) {
    // Raycasts stay off while the banner is visible too, since nothing here turns them on again.
    panel->AddComponent<engine::CanvasGroup>()->set_blocksRaycasts(false);
    auto* tween = panel->AddComponent<TweenUI>();
    // Lets the banner fade even when the game is paused by a time scale of zero.
    tween->_ignoreTimeScale = true;
    tween->_onEnable = TweenStat{0.25f, 0, {0, 0, 0}, {1, 0, 0}, AnimationTypes::Fade, engine::Ease::OutQuad, {}};
    tween->_onDisable = TweenStat{0.3f, 0, {1, 0, 0}, {0, 0, 0}, AnimationTypes::Fade, engine::Ease::InQuad, {}};
}

// A one-line label whose preferred width is the whole line.
engine::Text* BannerText(Transform* parent, int fontSize) {
    engine::Text* text = PlainLabel(parent, "Message", "", {1000, 100}, {}, fontSize, kToastText);
    // MakeText turns best fit on, which would shrink a long message to the box; here the line
    // keeps its size and runs past the box.
    text->set_resizeTextForBestFit(false);
    text->set_horizontalOverflow(engine::HorizontalWrapMode::Overflow);
    return text;
}

// A hidden banner: a panel near the bottom with a background picture.
struct Banner {
    // Carries the overlay's component and is left active; the panel under it is what starts
    // hidden.
    RectTransform* root;
    RectTransform* panel;
    engine::Image* background;
};

Banner MakeBanner(const char* name, Vector2 panelSize, Vector2 backgroundSize) {
    RectTransform* root = Fill(nullptr, name);
    RectTransform* panel = Node(root, "Panel", panelSize, {0, kToastY});
    AddBannerFade(panel->gameObject());
    engine::Image* background = Panel(panel, "Background", backgroundSize, {}, "ui/panel_dark", engine::Color::white());
    background->set_raycastTarget(false);
    panel->gameObject()->SetActive(false);
    return {root, panel, background};
}

// The message comes after the background in the panel, so it is drawn over it; in BuildToasty it
// is the background's child and moves with it.
GameObject* BuildToast() {
    Banner banner = MakeBanner("Toast", {1000, 120}, {400, 120});
    auto* toast = banner.root->gameObject()->AddComponent<Toast>();
    toast->backgroundTransform = engine::Ref<RectTransform>(banner.background->rectTransform());
    toast->messageTransform = engine::Ref<engine::Text>(BannerText(banner.panel, 46));
    return banner.root->gameObject();
}

GameObject* BuildToasty() {
    Banner banner = MakeBanner("Toasty", {900, 130}, {900, 130});
    auto* toasty = banner.root->gameObject()->AddComponent<Toasty>();
    toasty->backgroundTransform = engine::Ref<RectTransform>(banner.background->rectTransform());
    engine::Text* message = PlainLabel(banner.background->transform(), "Message", "", {840, 110}, {}, 46, kToastText);
    toasty->messageTransform = engine::Ref<engine::Text>(message);
    // By ToastyImage: None, Red, Green.
    for (const char* sprite : {"ui/panel_dark", "ui/button_red", "ui/button_green"}) {
        toasty->sprites.push_back(engine::SpriteRegistry::Get(sprite));
    }
    // Empty nodes that mark two places; they hang under the root, so they do not move with the
    // panel.
    toasty->bottomPos = engine::Ref<RectTransform>(Node(banner.root, "BottomPos", {10, 10}, {0, kToastY}));
    toasty->centerPos = engine::Ref<RectTransform>(Node(banner.root, "CenterPos", {10, 10}, {0, 0}));
    return banner.root->gameObject();
}

GameObject* BuildWaiting(Transform* parent) {
    RectTransform* loading = Fill(parent, "Loading");
    // The dimmer goes in before the card so that it is drawn behind it.
    Dim(loading);
    engine::Image* card = Panel(loading, "Card", {520, 420}, {0, 40}, "ui/panel_dark", engine::Color::white());
    engine::Image* knife = Picture(card->transform(), "Spinner", "icon/knife", {150, 150}, {0, 60});
    knife->set_raycastTarget(false);
    knife->gameObject()->AddComponent<OverlaySpinner>();
    Label(card->transform(), "LoadingText", WordIDs::LoadingID, {460, 90}, {0, -110}, 54);
    loading->gameObject()->SetActive(false);
    return loading->gameObject();
}

GameObject* BuildBreak(Transform* parent, engine::Text*& tip) {
    RectTransform* loadingBreak = Fill(parent, "LoadingBreak");
    Dim(loadingBreak);
    engine::Image* card = Panel(loadingBreak, "Card", {860, 460}, {0, 40}, "ui/panel_dark", engine::Color::white());
    Label(card->transform(), "Title", WordIDs::ADBreakID, {780, 110}, {0, 120}, 72, colors::kTitle);
    tip = Label(card->transform(), "Tip", WordIDs::QuickBreakID, {780, 200}, {0, -60}, 52);
    loadingBreak->gameObject()->SetActive(false);
    return loadingBreak->gameObject();
}

GameObject* BuildLoadingPanel() {
    RectTransform* root = Fill(nullptr, "LoadingPanel");
    auto* panel = root->gameObject()->AddComponent<LoadingPanel>();
    panel->loading = engine::Ref<GameObject>(BuildWaiting(root));
    engine::Text* tip = nullptr;
    panel->loadingBreak = engine::Ref<GameObject>(BuildBreak(root, tip));
    // Works because Label puts a TextPro on its object; a PlainLabel would have none.
    panel->loadingBreakTxt = engine::Ref<TextPro>(tip->GetComponent<TextPro>());
    panel->wordIDs = {WordIDs::QuickBreakID, WordIDs::ShortBreakID, WordIDs::KeepPlayingID};
    return root->gameObject();
}

GameObject* BuildFpsCounter() {
    RectTransform* root = Fill(nullptr, "FPSCounter");
    auto* counter = root->gameObject()->AddComponent<FPSCounterManager>();
    engine::Text* label = PlainLabel(root, "Label", "", {300, 70}, {}, 40, engine::Color(0.6f, 1, 0.6f, 1));
    label->set_alignment(engine::TextAnchor::MiddleLeft);
    Pin(label->rectTransform(), {0, 1}, {24, -24});
    counter->fpsText = engine::Ref<engine::Text>(label);
    counter->isShowFPS = true;
    return root->gameObject();
}

GameObject* BuildPraiseText() {
    RectTransform* root = Node(nullptr, "PraiseText", {900, 200}, {0, 300});
    auto* animation = root->gameObject()->AddComponent<TextAnimation>();
    engine::Text* label = Label(root, "Text", WordIDs::PerfectID, {900, 200}, {}, 110, colors::kTitle);
    // Alpha zero keeps the label unseen even once its object is activated, until its colour is
    // changed.
    label->set_color(engine::Color(colors::kTitle.r, colors::kTitle.g, colors::kTitle.b, 0));
    animation->textObject = engine::Ref<engine::Text>(label);
    label->gameObject()->SetActive(false);
    return root->gameObject();
}

// The first builder under a name wins; later calls leave it in place.
void RegisterOnce(const char* name, engine::Prefab::Builder builder) {
    if (!engine::Prefab::Has(name)) engine::Prefab::Register(name, std::move(builder));
}

}  // namespace

void RegisterOverlayTemplates() {
    RegisterOnce("Toast", BuildToast);
    RegisterOnce("Toasty", BuildToasty);
    RegisterOnce("LoadingPanel", BuildLoadingPanel);
    RegisterOnce("FPSCounter", BuildFpsCounter);
    RegisterOnce("PraiseText", BuildPraiseText);
}

void AddOverlays(Transform* canvas) {
    RegisterOverlayTemplates();
    // Later siblings are drawn on top, so the frame counter lies over the toasts and the toasts
    // over the loading panel. A second call would add a second set.
    for (const char* name : {"LoadingPanel", "Toasty", "Toast", "FPSCounter"}) {
        engine::Instantiate(engine::Prefab::Get(name), canvas);
    }
}

}  // namespace content::ui
