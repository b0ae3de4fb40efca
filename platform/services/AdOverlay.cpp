/*
 * Builds one canvas in code, holding the test ad, the banner strip and the consent form, and then
 * mirrors outside state onto it. Update polls ConsentInformation and FullScreenAdPresenter and
 * switches the three roots on or off to match, so the overlay itself decides nothing about when an
 * ad starts or ends. Input travels the other way: taps, the close button and the back key call
 * those two singletons, and the result shows up at a later Update. Create must run Build before
 * the first Update, because Build fills the references that Update reads.
 */
#include "platform/services/AdOverlay.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventHandlers.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputSystem.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/FullScreenAdPresenter.h"
#include "platform/services/admob/Consent.h"

namespace engine::services {

namespace {

// Canvases with a higher sorting order draw on top, so game canvases have to stay below this
// number for the ad to cover them.
constexpr int kOverlaySortingOrder = 30000;

// With equal anchors, size is the box's own size. With spread anchors it is added to the anchored
// span, so corners {0, 0} and {1, 1} with size {0, 0} fill the parent.
RectTransform* Box(Transform* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 size,
                   Vector2 pos) {
    GameObject* go = GameObject::CreateUI(name, parent);
    RectTransform* rt = go->rectTransform();
    rt->SetAnchors(anchorMin, anchorMax);
    rt->set_sizeDelta(size);
    rt->set_anchoredPosition(pos);
    return rt;
}

Text* Label(Transform* parent, const char* name, int size, Vector2 anchor, Vector2 box, Vector2 pos) {
    RectTransform* rt = Box(parent, name, anchor, anchor, box, pos);
    Text* t = rt->gameObject()->AddComponent<Text>();
    t->set_fontSize(size);
    t->set_alignment(TextAnchor::MiddleCenter);
    t->set_supportRichText(false);
    // Text must not catch taps, or it would take them from the button or ad surface it lies on.
    t->set_raycastTarget(false);
    t->set_color({1, 1, 1, 1});
    t->set_horizontalOverflow(HorizontalWrapMode::Wrap);
    t->set_resizeTextForBestFit(true);
    // Best fit shrinks long text down to half the asked size before it gives up: a label of 72 may
    // drop to 36.
    t->set_resizeTextMinSize(size / 2);
    t->set_resizeTextMaxSize(size);
    return t;
}

// The ad's own surface: any tap on it is a click on the ad.
class AdSurface : public Behaviour, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { FullScreenAdPresenter::Instance().Click(); }
};

Button* FormButton(Transform* parent, const char* name, const char* text, Vector2 pos, Color fill, Color ink,
                   std::function<void()> onClick) {
    RectTransform* rt = Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {700, 130}, pos);
    rt->gameObject()->AddComponent<Image>()->set_color(fill);
    auto* button = rt->gameObject()->AddComponent<Button>();
    button->onClick.AddListener(std::move(onClick));
    // The label box is 20 units narrower than the button on both sides and 10 shorter at top and
    // bottom, which keeps the text off the edges.
    Text* label = Label(rt, "Text", 52, {0.5f, 0.5f}, {660, 110}, {0, 0});
    label->set_text(text);
    label->set_color(ink);
    return button;
}

}  // namespace

AdOverlay* AdOverlay::Create() {
    GameObject* go = GameObject::CreateUI("AdOverlay");
    DontDestroyOnLoad(go);
    auto* overlay = go->AddComponent<AdOverlay>();
    overlay->Build();
    return overlay;
}

void AdOverlay::Build() {
    auto* canvas = gameObject()->AddComponent<Canvas>();
    canvas->set_sortingOrder(kOverlaySortingOrder);
    auto* scaler = gameObject()->AddComponent<CanvasScaler>();
    scaler->set_referenceResolution({1080, 1920});
    // A match of 1 scales by height alone, so a viewport 960 pixels high draws the 1920-unit
    // layout at half size.
    scaler->set_matchWidthOrHeight(1);

    RectTransform* ad = Box(transform(), "TestAd", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* bg = ad->gameObject()->AddComponent<Image>();
    bg->set_color({0.08f, 0.09f, 0.16f, 0.97f});
    ad->gameObject()->AddComponent<AdSurface>();
    label_ = Label(ad, "Label", 72, {0.5f, 0.5f}, {1000, 160}, {0, 160});
    countdown_ = Label(ad, "Countdown", 56, {0.5f, 0.5f}, {1000, 120}, {0, -20});
    Label(ad, "Note", 36, {0.5f, 0.5f}, {1000, 80}, {0, -160})->set_text("This is a stand-in ad. Nothing is loaded from a network.");

    // Anchored to the top right corner. The centre sits 100 units in and half the box is 70, which
    // leaves a margin of 30.
    RectTransform* close = Box(ad, "Close", {1, 1}, {1, 1}, {140, 140}, {-100, -100});
    auto* closeBg = close->gameObject()->AddComponent<Image>();
    closeBg->set_color({1, 1, 1, 0.9f});
    auto* button = close->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([] { FullScreenAdPresenter::Instance().Close(); });
    Text* x = Label(close, "X", 72, {0.5f, 0.5f}, {140, 140}, {0, 0});
    x->set_text("X");
    x->set_color({0.1f, 0.1f, 0.15f, 1});
    closeButton_ = close->gameObject();
    adRoot_ = ad->gameObject();

    // Spans the full width at the bottom edge. The centre is raised by 75, half of the 150 height,
    // so that the strip rests on the edge instead of hanging below it.
    RectTransform* banner = Box(transform(), "Banner", {0, 0}, {1, 0}, {0, 150}, {0, 75});
    auto* strip = banner->gameObject()->AddComponent<Image>();
    strip->set_color({0.95f, 0.95f, 0.97f, 1});
    bannerLabel_ = Label(banner, "Label", 40, {0.5f, 0.5f}, {1000, 120}, {0, 0});
    bannerLabel_->set_color({0.2f, 0.2f, 0.3f, 1});
    bannerRoot_ = banner->gameObject();
    // A full-screen ad covers the banner too.
    banner->SetAsFirstSibling();

    // Built last, so the form is the last sibling and draws over both the ad and the banner.
    BuildConsentForm();
    ShowAd(false);
    bannerRoot_->SetActive(false);
    // The consent form comes first because it lies on top. While an ad is showing, the press is
    // consumed even if Close refuses it, as in an interstitial's first second, so Back does not
    // reach the game underneath. The lambda captures nothing and looks the singletons up at each
    // press.
    InputSystem::SetBackInterceptor([] {
        auto& consent = ConsentInformation::Instance();
        if (consent.IsFormShowing()) {
            consent.DismissForm();
            return true;
        }
        auto& presenter = FullScreenAdPresenter::Instance();
        if (!presenter.IsShowing()) return false;
        presenter.Close();
        return true;
    });
}

void AdOverlay::BuildConsentForm() {
    RectTransform* root = Box(transform(), "Consent", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->gameObject()->AddComponent<Image>()->set_color({0, 0, 0, 0.6f});  // blocks what is under it
    RectTransform* panel = Box(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {900, 980}, {0, 0});
    panel->gameObject()->AddComponent<Image>()->set_color({0.97f, 0.97f, 0.99f, 1});
    Text* title = Label(panel, "Title", 64, {0.5f, 0.5f}, {800, 110}, {0, 380});
    title->set_text("Your privacy");
    title->set_color({0.1f, 0.1f, 0.18f, 1});
    Text* body = Label(panel, "Text", 38, {0.5f, 0.5f}, {780, 380}, {0, 120});
    // The paragraph wraps at a fixed size of 38 rather than shrinking as other labels may.
    body->set_resizeTextForBestFit(false);
    body->set_text(
        "This game shows ads. With your consent, our ad partners may use data from this device to choose "
        "ads that suit you. Without it you still see ads, only less personal ones.");
    body->set_color({0.25f, 0.25f, 0.32f, 1});
    // The two answer buttons are 160 apart and 130 high, leaving a gap of 30. They only pass the
    // answer on; the form disappears when Update sees IsFormShowing turn false.
    FormButton(panel, "Consent", "Consent", {0, -200}, {0.16f, 0.45f, 0.9f, 1}, {1, 1, 1, 1},
               [] { ConsentInformation::Instance().AnswerForm(true); });
    FormButton(panel, "DoNotConsent", "Do not consent", {0, -360}, {0.88f, 0.89f, 0.93f, 1}, {0.15f, 0.15f, 0.22f, 1},
               [] { ConsentInformation::Instance().AnswerForm(false); });
    consentRoot_ = root->gameObject();
    consentRoot_->SetActive(false);
}

void AdOverlay::ShowAd(bool on) {
    // SetActive is called only on a real change, so this can run each frame without toggling the
    // object again.
    if (adRoot_ && adRoot_->activeSelf() != on) adRoot_->SetActive(on);
}

void AdOverlay::Update() {
    const bool form = ConsentInformation::Instance().IsFormShowing();
    if (consentRoot_ && consentRoot_->activeSelf() != form) consentRoot_->SetActive(form);
    auto& presenter = FullScreenAdPresenter::Instance();
    // The pointer leads into the presenter's own state and dies when the ad finishes, so it is
    // used within this call and not kept.
    const ShowingAd* ad = presenter.Current();
    ShowAd(ad != nullptr);
    if (ad) {
        if (label_) label_->set_text(ad->label);
        if (countdown_) {
            // Stays empty for the other ad kinds, which also wipes text left by an earlier
            // rewarded ad. The countdown is rounded up: 4.2 seconds left reads "Reward in 5", and
            // 0.3 still reads 1.
            std::string text;
            if (ad->kind == FullScreenAdKind::Rewarded)
                text = ad->rewardEarned ? "Reward earned" : "Reward in " + std::to_string(static_cast<int>(std::ceil(ad->countdown)));
            countdown_->set_text(text);
        }
        if (closeButton_ && closeButton_->activeSelf() != ad->closeAvailable) closeButton_->SetActive(ad->closeAvailable);
    }
    auto banner = presenter.Banner();
    bool showBanner = banner && banner->visible;
    if (bannerRoot_ && bannerRoot_->activeSelf() != showBanner) bannerRoot_->SetActive(showBanner);
    if (showBanner && bannerLabel_) bannerLabel_->set_text("Test Ad · Banner · " + banner->network);
}

}  // namespace engine::services
