// The popup layer: banner space at the bottom, the home tabs' screens, the apple counter at
// the top right, the gift display of apples just earned, and the popups kept across scenes.
#include <vector>

#include "CrossPromotion/MoreGamesMenu.h"
#include "ads/IAPMenu.h"
#include "ads/RemoveAdsMenu.h"
#include "content/art/ServiceArt.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/MoreGamesScreens.h"
#include "content/scenes/SceneBuilders.h"
#include "content/scenes/SceneComponents.h"
#include "content/scenes/ServiceMenus.h"
#include "content/scenes/WaveScreens.h"
#include "content/ui/Overlays.h"
#include "content/ui/UiKit.h"
#include "home/AppleManager.h"
#include "core/menu/MenuControllerDdl.h"
#include "core/localization/TextPro.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "services/leaderboard/LeaderBoardMenu.h"
#include "services/rating/RateUsMenu.h"
#include "services/update/InAppUpdateMenu.h"

namespace content {

using engine::GameObject;

namespace {

constexpr const char* kGiftEffect = "GiftEffect";

// The name is registered once, so building the layer again keeps the first factory. It has to run
// before BuildPopupLayer fetches the prefab by the same name.
void RegisterGiftEffect() {
    if (engine::Prefab::Has(kGiftEffect)) return;
    engine::Prefab::Register(kGiftEffect, [] {
        GameObject* go = GameObject::CreateUI(kGiftEffect);
        go->rectTransform()->set_sizeDelta({420, 420});
        // The same offset as the panel in BuildGift; move both together to keep the burst on the
        // panel.
        go->rectTransform()->set_anchoredPosition({0, 360});
        auto* image = go->AddComponent<engine::Image>();
        image->set_sprite("fx/spark");
        image->set_color(engine::Color(1.0f, 0.86f, 0.35f, 1));
        image->set_raycastTarget(false);
        go->AddComponent<GiftBurst>();
        return go;
    });
}

// The strip spans the full width: the anchors stretch it, so its own width is 0. The height comes
// from MenuControllerDdl, which keeps the strip and the controller on one value.
engine::RectTransform* BuildBanner(engine::Transform* parent) {
    engine::Image* strip = ui::Picture(parent, "Banner", "ui/white", {0, MenuControllerDdl::kBannerHeight});
    engine::RectTransform* rect = strip->rectTransform();
    rect->SetAnchors({0, 0}, {1, 0});
    rect->set_pivot({0.5f, 0});
    rect->set_anchoredPosition({0, 0});
    strip->set_color(engine::Color(0.05f, 0.06f, 0.12f, 0.9f));
    return rect;
}

// Hands back two things: the text as the result and the whole panel through giftImage. The panel
// starts hidden, and its icon and text go with it.
engine::Text* BuildGift(engine::Transform* parent, GameObject*& giftImage) {
    engine::Image* panel = ui::Panel(parent, "GiftImage", {720, 200}, {0, 360}, "ui/panel_dark", engine::Color::white());
    panel->set_raycastTarget(false);
    ui::Picture(panel->transform(), "Icon", "icon/gift", {130, 130}, {-270, 0})->set_raycastTarget(false);
    engine::Text* text = ui::Label(panel->transform(), "GiftTxt", WordIDs::YouGotAppleID, {520, 150}, {60, 0}, 60);
    giftImage = panel->gameObject();
    giftImage->SetActive(false);
    return text;
}

}  // namespace

// Children of one canvas draw in the order they are built, so the sequence of calls here is the
// stacking order. Moving a call changes what covers what, even though each builder works by
// itself.
GameObject* BuildPopupLayer() {
    RegisterGiftEffect();
    art::RegisterServiceArt();
    GameObject* canvas = ui::MakeCanvas("MenuControllerDdl", 10);
    engine::RectTransform* banner = BuildBanner(canvas->transform());
    std::vector<Menu*> menus;
    // Fills menus with the home popups first, so they come ahead of the others both in the
    // stacking and in the controller's list.
    BuildHomePopups(canvas->transform(), menus);
    GameObject* appleBtn = BuildAppleCounter(canvas->transform(), "AppleBtn", {-30, -40})->gameObject();

    // The full screens lie under every dialog.
    LeaderBoardMenu* leaderBoard = BuildLeaderBoardScreen(canvas->transform());
    MoreGamesMenu* moreGames = BuildMoreGamesMenu(canvas->transform());
    Menu* shop = BuildShopMenu(canvas->transform());
    // One builder makes both update dialogs; the menu type is what tells them apart.
    InAppUpdateMenu* update = BuildUpdateDialog(canvas->transform(), MenuType::InAppUpdate);
    InAppUpdateMenu* downloaded = BuildUpdateDialog(canvas->transform(), MenuType::UpdateDownloaded);
    RateUsMenu* rateUs = BuildRateUsDialog(canvas->transform());
    // The no-internet notice comes from the exit dialog's builder, under its own name, type and
    // texts.
    Menu* noInternet = BuildExitDialog(canvas->transform(), "NoInternetMenu", MenuType::NoInternet,
                                       WordIDs::NoInternetID, WordIDs::NoInternetInfoID, true);
    Menu* language = BuildLanguageMenu(canvas->transform());

    IAPMenu* store = BuildStoreMenu(canvas->transform());
    RemoveAdsMenu* removeAds = BuildRemoveAdsMenu(canvas->transform());
    Menu* calendar = BuildDailyRewardMenu(canvas->transform());
    Menu* firstDays = BuildFirstDailyReward(canvas->transform());
    Menu* knifeUnlock = BuildKnifeUnlockDialog(canvas->transform());
    Menu* congratulations = BuildCongratulationsDialog(canvas->transform());
    Menu* reward2x = BuildReward2XDialog(canvas->transform());
    Menu* addPowerUp = BuildAddPowerUpDialog(canvas->transform());
    Menu* pause = BuildPauseDialog(canvas->transform());

    // Filled by BuildGift through its reference parameter. The gift panel is built after the
    // menus, so it shows over an open one.
    GameObject* giftImage = nullptr;
    engine::Text* giftTxt = BuildGift(canvas->transform(), giftImage);
    // Toasts and the waiting overlay sit above every popup.
    ui::AddOverlays(canvas->transform());

    // The controller is added once the children exist, and its fields are then filled from the
    // pointers collected above.
    auto* layer = canvas->AddComponent<MenuControllerDdl>();
    // This order sets the order in _menus, not the stacking: reward2x is built before addPowerUp
    // yet listed last. A new dialog must be added here as well as built, or the controller's list
    // will lack it. The explicit list type is needed because the pointers have different classes.
    for (Menu* menu : std::initializer_list<Menu*>{leaderBoard, moreGames, shop, update, downloaded, rateUs, noInternet,
                                                   language, store, removeAds, calendar, firstDays, knifeUnlock, congratulations, addPowerUp,
                                                   pause, reward2x})
        menus.push_back(menu);
    for (Menu* menu : menus) layer->_menus.emplace_back(menu);
    layer->giftImage = engine::Ref<GameObject>(giftImage);
    layer->giftTxt = engine::Ref<TextPro>(giftTxt->gameObject()->GetComponent<TextPro>());
    // Relies on RegisterGiftEffect having run at the top.
    layer->giftPrefab = engine::Prefab::Get(kGiftEffect);
    layer->appleBtn = engine::Ref<GameObject>(appleBtn);
    layer->banner = engine::Ref<engine::RectTransform>(banner);
    // This canvas is built apart from the popup layer, and the caller gets just the popup canvas
    // back.
    BuildCrossPromotionCanvas();
    return canvas;
}

}  // namespace content
