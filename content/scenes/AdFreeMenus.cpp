// The popups of ad-free time: the store menu's ad-free panel and the progress dialog.
#include "ads/IAPMenu.h"
#include "ads/RemoveAdsMenu.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::GameObject;

namespace {

// Adds the close button to a panel's top right corner and returns it, leaving the caller to store
// it in its menu.
engine::Button* CloseCross(engine::Transform* panel) {
    engine::Button* close = ui::IconButton(panel, "CloseBtn", "icon/close", {120, 120}, {0, 0});
    // Pinning to anchor {1, 1} replaces the centred position given above; the offset moves the
    // button 30 units in from both edges, whatever the panel's size.
    ui::Pin(close->gameObject()->rectTransform(), {1, 1}, {-30, -30});
    // The cross is drawn light; on the light panel it takes the dark text colour.
    if (auto* image = close->gameObject()->GetComponent<engine::Image>()) image->set_color(ui::colors::kDarkText);
    return close;
}

}  // namespace

// Builds the store popup and fills in the references IAPMenu works with. The ad-free card has two
// states in the same spot, a watch button and a countdown, each under its own node so that
// switching state means toggling two objects.
IAPMenu* BuildStoreMenu(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "IAPMenu");
    auto* menu = root->gameObject()->AddComponent<IAPMenu>();
    menu->_type = MenuType::IAP;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {900, 1000}, {0, 40});
    engine::Transform* p = panel->transform();
    ui::Label(p, "Title", WordIDs::StoreID, {700, 120}, {0, 400}, 80, ui::colors::kDarkText);
    menu->closeBtn = engine::Ref<engine::Button>(CloseCross(p));

    engine::Image* card = ui::Panel(p, "RemoveAds", {780, 640}, {0, -60}, "ui/panel_dark", engine::Color::white());
    engine::Transform* c = card->transform();
    // Not a raycast target, so the picture does not catch taps.
    ui::Picture(c, "Icon", "icon/ad", {180, 180}, {0, 180})->set_raycastTarget(false);
    ui::Label(c, "NoAds", WordIDs::NoAdsID, {700, 100}, {0, 40}, 64);

    // Button state: watch an ad, with the number still to watch.
    engine::RectTransform* bg1 = ui::Node(c, "RemoveAdByAdBg1", {700, 260}, {0, -170});
    engine::Button* watch = ui::TextButton(bg1, "RemoveAdByAd", WordIDs::WatchAd, {520, 150}, {0, 30}, "ui/button_green", 54);
    menu->removeAdByAd = engine::Ref<engine::Button>(watch);
    // The "x3" is a starting text; the menu holds the reference so that the real number can
    // replace it.
    menu->remainingAdTxt = engine::Ref<engine::Text>(ui::PlainLabel(bg1, "RemainingAdTxt", "x3", {300, 80}, {0, -90}, 54));
    menu->removeAdByAdBg1 = engine::Ref<GameObject>(bg1->gameObject());

    // Timer state: the countdown of the ad-free time.
    engine::RectTransform* bg2 = ui::Node(c, "RemoveAdByAdBg2", {700, 260}, {0, -170});
    menu->remainingTimeTxt =
        engine::Ref<engine::Text>(ui::PlainLabel(bg2, "RemainingTimeTxt", "20:00", {600, 140}, {0, 0}, 96));
    menu->removeAdByAdBg2 = engine::Ref<GameObject>(bg2->gameObject());
    // Both nodes sit at {0, -170} with the same size, so one must be hidden; the popup starts in
    // the button state.
    bg2->gameObject()->SetActive(false);
    // The panel is passed, not the root, which keeps the dimmed backdrop apart from the animated
    // part.
    Animate(menu, p);
    return menu;
}

// Builds the dialog that shows progress towards ad-free time, with one button to watch an ad and
// one to decline. RemoveAdsMenu gets references to the info text, the bar and both buttons.
RemoveAdsMenu* BuildRemoveAdsMenu(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "RemoveAdsMenu");
    auto* menu = root->gameObject()->AddComponent<RemoveAdsMenu>();
    menu->_type = MenuType::RemoveAd;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {880, 860}, {0, 40});
    engine::Transform* p = panel->transform();
    ui::Label(p, "Title", WordIDs::NoAdsID, {700, 120}, {0, 320}, 80, ui::colors::kDarkText);
    engine::Text* info = ui::Label(p, "InfoText", WordIDs::RemoveAdsInfoID, {760, 200}, {0, 150}, 50, ui::colors::kDarkText);
    // The menu keeps the TextPro that sits beside the Text, not the Text itself, so changes to the
    // message go through localization.
    menu->infoText = engine::Ref<TextPro>(info->gameObject()->GetComponent<TextPro>());

    engine::Image* track = ui::Picture(p, "FillImage", "ui/bar_bg", {680, 60}, {0, -10});
    engine::RectTransform* fill = ui::Picture(track->transform(), "Fill", "ui/bar_fill", {0, 0})->rectTransform();
    // The fill is created with no size of its own and takes its extent from the track.
    fill->Stretch();
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    // The slider only displays progress; a player must not be able to drag it.
    slider->set_interactable(false);
    // With the maximum set to the ads needed for one grant, the slider's value is simply the
    // number of ads watched, with no conversion to a fraction.
    slider->set_maxValue(static_cast<float>(RemoveAdsMenu::kAdsPerGrant));
    slider->set_fillRect(fill);
    menu->fillImage = engine::Ref<engine::Slider>(slider);

    menu->watchAdsBtn =
        engine::Ref<engine::Button>(ui::TextButton(p, "WatchAdsBtn", WordIDs::WatchAd, {560, 150}, {0, -170}, "ui/button_green", 54));
    menu->noThanksBtn =
        engine::Ref<engine::Button>(ui::TextButton(p, "NoThanksBtn", WordIDs::NoThanksID, {420, 120}, {0, -330}, "ui/button_red", 48));
    Animate(menu, p);
    return menu;
}

}  // namespace content
