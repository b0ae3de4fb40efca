// The promotion canvas: the big and the small popup layouts of the promoted apps, painted
// from the data when shown.
#include <memory>

#include "CrossPromotion/CrossProCanvas.h"
#include "CrossPromotion/CrossPromotionAd.h"
#include "CrossPromotion/CrossPromotionAdMenu.h"
#include "CrossPromotion/GamelibManager.h"
#include "content/art/PromoArt.h"
#include "content/scenes/MoreGamesScreens.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/VideoPlayer.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

// The size of the texture the video is drawn into, not its size on screen. The big layout shows it
// about 2.6 times larger, at 840 by 472.
constexpr int kVideoWidth = 320, kVideoHeight = 180;

// The measurements by which the two popups differ. Positions count from the card's centre; video
// and button have only a y because they are centred, and logo is the side of a square.
struct Layout {
    const char* name;
    Vector2 card;
    Vector2 video;
    float videoY;
    float logo;
    Vector2 logoPos;
    Vector2 namePos;
    Vector2 nameSize;
    Vector2 button;
    float buttonY;
};

// Stacked from top to bottom: the video spans 576 to 104, the logo 60 to -180, the name -190 to
// -310 and the button -370 to -550, all inside a card that reaches 660 each way. Changing one
// height means checking its neighbours.
constexpr Layout kBig{"BigAd", {920, 1320}, {840, 472}, 340, 240, {0, -60}, {0, -250}, {840, 120}, {620, 180}, -460};
// The lower card puts logo and name side by side: the logo ends at x = -200 and the name begins at
// 100 - 290 = -190, which leaves 10 between them.
constexpr Layout kSmall{"SmallAd", {900, 880}, {820, 320}, 210, 180, {-290, -100}, {100, -100}, {580, 110},
                        {520, 150}, -330};

// Builds the video area. The raw image and the player are given the same texture, so whatever the
// player draws appears in the image with no further step. The player goes back to the caller
// through the reference parameter.
engine::Image* Screen(engine::Transform* card, const Layout& l, engine::VideoPlayer*& player) {
    GameObject* video = GameObject::CreateUI("Video", card);
    video->rectTransform()->set_sizeDelta(l.video);
    video->rectTransform()->set_anchoredPosition({0, l.videoY});
    auto* raw = video->AddComponent<engine::RawImage>();
    auto frame = std::make_shared<engine::Texture>(kVideoWidth, kVideoHeight, engine::Color(0.1f, 0.12f, 0.2f, 1));
    raw->set_texture(frame);
    raw->set_raycastTarget(false);
    auto* placeholder = video->AddComponent<engine::Image>();
    placeholder->set_sprite("promo/placeholder");
    placeholder->set_raycastTarget(false);
    player = video->AddComponent<engine::VideoPlayer>();
    player->set_targetTexture(frame);
    return placeholder;
}

// Builds one popup from its measurements and gives the view its references. Name and caption start
// empty, and the pictures are placeholders until the view is painted with an app's data.
GameObject* BuildLayout(engine::Transform* parent, const Layout& l) {
    engine::RectTransform* root = ui::Fill(parent, l.name);
    auto* view = root->gameObject()->AddComponent<CrossPromotionAdMenu>();
    engine::Image* bg = ui::Picture(root, "Background", "ui/white", {});
    bg->rectTransform()->Stretch();
    engine::Image* card = ui::Picture(root, "Card", "promo/card", l.card);
    engine::VideoPlayer* player = nullptr;
    Screen(card->transform(), l, player);
    engine::Image* logo = ui::Picture(card->transform(), "Logo", "promo/placeholder", {l.logo, l.logo}, l.logoPos);
    logo->set_raycastTarget(false);
    engine::Text* name = ui::PlainLabel(card->transform(), "Name", "", l.nameSize, l.namePos, 64);
    engine::Button* install = ui::IconButton(card->transform(), "InstallBtn", "promo/button", l.button, {0, l.buttonY});
    // The caption stays 40 smaller than the button in both directions: 580 by 140 on the big
    // layout's 620 by 180 button.
    engine::Text* label = ui::PlainLabel(install->transform(), "Label", "", {l.button.x - 40, l.button.y - 40}, {0, 8}, 60);
    // A round badge over the card's corner, clear of the video.
    engine::Button* close = ui::IconButton(card->transform(), "CloseBtn", "ui/circle", {120, 120}, {});
    // Anchored to the card's top right corner. Positive offsets push the badge outwards by 40 each
    // way, where the negative ones used for other pinned parts would pull it in.
    ui::Pin(close->gameObject()->rectTransform(), {1, 1}, {40, 40});
    ui::Picture(close->transform(), "Icon", "icon/close", {80, 80})->set_color(engine::Color(0.35f, 0.4f, 0.55f, 1));

    view->bgImage = engine::Ref<engine::Image>(bg);
    view->cardImage = engine::Ref<engine::Image>(card);
    view->logoImage = engine::Ref<engine::Image>(logo);
    view->nameTxt = engine::Ref<engine::Text>(name);
    view->itemBtn = engine::Ref<engine::Button>(install);
    // Taken from the button's own object, so the view can repaint the button as well as react to
    // it.
    view->installBtnImage = engine::Ref<engine::Image>(install->gameObject()->GetComponent<engine::Image>());
    view->installBtnTxt = engine::Ref<engine::Text>(label);
    view->closeBtn = engine::Ref<engine::Button>(close);
    view->videoPlayer = engine::Ref<engine::VideoPlayer>(player);
    // Dereferenced without a test, so the placeholder must be registered by now;
    // BuildCrossPromotionCanvas sees to that before it builds a layout.
    view->loading = engine::SpriteRegistry::Get("promo/placeholder")->texture;
    root->gameObject()->SetActive(false);
    return root->gameObject();
}

}  // namespace

// Returns the one promotion canvas and builds it on the first call only. Later calls find the
// existing instance and leave at once, so calling this from several scenes is fine.
GameObject* BuildCrossPromotionCanvas() {
    if (CrossProCanvas::FindInstance()) return CrossProCanvas::FindInstance()->gameObject();
    // The placeholder stands for the whole set: if it is registered, the promotion art is taken to
    // be there already.
    if (!engine::SpriteRegistry::Has("promo/placeholder")) art::RegisterPromoArt();
    GameObject* canvas = ui::MakeCanvas("CrossProCanvas", 11);
    canvas->AddComponent<CrossProCanvas>();
    // The more-games views lie under the promotion popups.
    BuildMoreGamesViews(canvas->transform());
    auto* controller = canvas->AddComponent<CrossPromotionAd>();
    // The big layout is built before the small one, so the small popup would lie in front if both
    // were active.
    controller->bigAd = engine::Ref<GameObject>(BuildLayout(canvas->transform(), kBig));
    controller->smallAd = engine::Ref<GameObject>(BuildLayout(canvas->transform(), kSmall));
    // Gets an object of its own instead of a place under the canvas, and only when no instance
    // exists yet.
    if (!GamelibManager::FindInstance()) GameObject::Create("GamelibManager")->AddComponent<GamelibManager>();
    return canvas;
}

}  // namespace content
