// The wave scene's revive and game-over screens: full-screen, dimmed over the board, with
// the big title, the knife or the wave strip, and chunky buttons.
#include "content/scenes/RunEndScreens.h"

#include <string>

#include "content/art/GameplayArt.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "gameplay/runend/GameOverMenu.h"
#include "gameplay/runend/GameOverMenu2.h"
#include "gameplay/runend/ReviveMenu.h"
#include "gameplay/runend/ReviveMenu2.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Color;
using engine::Ref;
using engine::Vector2;

namespace {

// Shared by the icon and price buttons, whose labels and icons are placed from these numbers, so a
// new size moves their contents too.
constexpr Vector2 kWideButton{660, 170};
constexpr int kStripSlots = 6;
constexpr float kStripWidth = 850;
constexpr Color kSoftText{0.78f, 0.83f, 0.97f, 1};

// Builds the frame shared by these screens: a full-size root holding the menu component, a dim
// over the scene and a "Body" node handed back through the reference. Callers put their content
// under body rather than the root, because body is what Animate moves; the dim stays outside it as
// a sibling.
template <typename T>
T* Screen(engine::Transform* parent, const char* name, MenuType type, engine::Transform*& body) {
    engine::RectTransform* root = ui::Fill(parent, name);
    auto* menu = root->gameObject()->AddComponent<T>();
    menu->_type = type;
    ui::Dim(root)->set_color(Color(0.02f, 0.03f, 0.1f, 0.9f));
    body = ui::Node(root, "Body", ui::kReference);
    Animate(menu, body);
    return menu;
}

engine::Text* Title(engine::Transform* body, WordIDs word, float y) {
    return ui::Label(body, "Title", word, {980, 170}, {0, y}, 124, ui::colors::kTitle);
}

// Pictures laid over a button must not take the touch meant for it, so anything decorative has its
// raycast target turned off.
void Decor(engine::Image* image) { image->set_raycastTarget(false); }

// A wide button with an icon on its left and a label beside it.
engine::Button* IconTextButton(engine::Transform* parent, const std::string& name, WordIDs word, const std::string& icon,
                               const std::string& sprite, Vector2 pos, int fontSize = 58) {
    engine::Button* button = ui::TextButton(parent, name, word, kWideButton, pos, sprite, fontSize);
    // The label is 480 wide and centred at 50, so it starts at -190. The icon is 96 wide and
    // centred at -240, so it ends at -192, just left of the words. If the button has no child
    // named "Label" the move is skipped.
    if (engine::Transform* label = button->transform()->Find("Label")) {
        label->gameObject()->rectTransform()->set_anchoredPosition({50, 6});
        label->gameObject()->rectTransform()->set_sizeDelta({kWideButton.x - 180, kWideButton.y - 30});
    }
    Decor(ui::Picture(button->transform(), "Icon", icon, {96, 96}, {-kWideButton.x / 2 + 90, 6}));
    return button;
}

// A wide yellow button: an apple and a price beside a label.
engine::Button* PriceButton(engine::Transform* parent, const std::string& name, WordIDs word, Vector2 pos,
                            engine::Text*& price) {
    // Returns the button and hands the price text back through the reference, because the caller
    // needs to keep both. The label shifts left to leave room for the pill, which is centred at
    // 195 and 210 wide, so it ends at 300, inside the button's half width of 330.
    engine::Button* button = ui::TextButton(parent, name, word, kWideButton, pos, "ui/button_yellow", 58);
    if (engine::Transform* label = button->transform()->Find("Label")) {
        label->gameObject()->rectTransform()->set_anchoredPosition({-90, 6});
        label->gameObject()->rectTransform()->set_sizeDelta({400, kWideButton.y - 30});
    }
    engine::Image* pill = ui::Panel(button->transform(), "Price", {210, 100}, {195, 8}, "ui/panel", Color(0, 0, 0, 0.22f));
    Decor(pill);
    Decor(ui::Picture(pill->transform(), "Apple", "icon/apple", {70, 70}, {-60, 0}));
    price = ui::PlainLabel(pill->transform(), "Count", "0", {120, 90}, {32, 0}, 58);
    return button;
}

// A button that is only its words, for the refusal.
engine::Button* QuietButton(engine::Transform* parent, const std::string& name, WordIDs word, Vector2 pos) {
    engine::Button* button = ui::TextButton(parent, name, word, {520, 120}, pos, "ui/white", 54);
    // Zero alpha hides the backing but leaves the image component on the button, so the touch area
    // stays the full 520 by 120 and not just the words.
    button->GetComponent<engine::Image>()->set_color(Color(1, 1, 1, 0));
    if (engine::Transform* label = button->transform()->Find("Label"))
        label->GetComponent<engine::Text>()->set_color(kSoftText);
    return button;
}

// Carries the parts of a finished strip from WaveStripRow to WaveStripScreen, which copies them
// into the menu's own fields.
struct Strip {
    std::vector<Ref<engine::Text>> labels;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    Ref<engine::Image> fill;
};

// Six badges on a bar; badge i sits at a fifth of the bar per slot, so the bar's fill meets it.
Strip WaveStripRow(engine::Transform* body, float y) {
    Strip strip;
    // The row is 140 wider than the bar because the end badges are centred on the bar's ends and
    // stick out by 64 on each side.
    engine::RectTransform* row = ui::Node(body, "WaveStrip", {kStripWidth + 140, 160}, {0, y});
    Decor(ui::Picture(row, "BarBg", "ui/bar_bg", {kStripWidth, 34}));
    engine::Image* fill = ui::Picture(row, "FillBar", "ui/bar_fill", {kStripWidth, 34});
    // The fill has the same size and centre as the background and is cut by its fill amount, not
    // resized. An amount of k / 5 ends it at badge k: 0.4 covers 340 of the 850, which ends at
    // -425 + 340 = -85, the centre of badge 2. It starts at 0, an empty bar.
    fill->set_type(engine::Image::Type::Filled);
    fill->set_fillMethod(engine::Image::FillMethod::Horizontal);
    fill->set_fillOrigin(0);
    fill->set_fillAmount(0);
    fill->set_color(Color(0.42f, 0.86f, 0.45f, 1));
    Decor(fill);
    strip.fill = Ref<engine::Image>(fill);
    // Six badges have five gaps between them, so the step is 850 / 5 = 170 and the centres run
    // -425, -255, -85, 85, 255, 425. Dividing by the slot count instead would leave the last badge
    // short of the bar's end.
    const float step = kStripWidth / (kStripSlots - 1);
    for (int i = 0; i < kStripSlots; ++i) {
        engine::Image* badge = ui::Picture(row, "Slot" + std::to_string(i), "runend/slot_tocome", {128, 128},
                                           {-kStripWidth / 2 + step * static_cast<float>(i), 0});
        Decor(badge);
        strip.labels.emplace_back(ui::PlainLabel(badge->transform(), "Number", "", {120, 90}, {0, 4}, 54));
    }
    // The order is current, passed, to come. The badges are built with the last of these and with
    // empty numbers, so a strip that has not been filled in looks wholly unreached.
    strip.sprites = {engine::SpriteRegistry::Get("runend/slot_current"), engine::SpriteRegistry::Get("runend/slot_passed"),
                     engine::SpriteRegistry::Get("runend/slot_tocome")};
    return strip;
}

// The big current wave in a gold badge, under a "Wave" caption.
engine::Text* WaveBadge(engine::Transform* body, float y) {
    // The caption is 90 high and centred 190 above the badge, so its lower edge is at y + 145,
    // exactly the top of the 290 high badge.
    ui::Label(body, "WaveCaption", WordIDs::WaveWithoutNumID, {600, 90}, {0, y + 190}, 62, kSoftText);
    engine::Image* badge = ui::Picture(body, "WaveBadge", "runend/slot_current", {290, 290}, {0, y});
    Decor(badge);
    return ui::PlainLabel(badge->transform(), "WaveTxt", "1", {260, 200}, {0, 8}, 140, ui::colors::kDarkText);
}

// The big wave and the strip below it, into a screen with waveTxt and the strip fields.
template <typename T>
void WaveStripScreen(T* menu, engine::Transform* body, float badgeY, float stripY) {
    // T can be any menu with waveTxt, waveTexts, waveSprite and fillBar; ReviveMenu2 and
    // GameOverMenu2 both use it, so a renamed field has to change in both. Label i in waveTexts
    // belongs to badge i, counted from the left.
    menu->waveTxt = Ref<engine::Text>(WaveBadge(body, badgeY));
    Strip strip = WaveStripRow(body, stripY);
    menu->waveTexts = strip.labels;
    menu->waveSprite = strip.sprites;
    menu->fillBar = strip.fill;
}

template <typename T>
void OfferButtons(T* menu, engine::Transform* body, float y) {
    // The three choices are stacked downwards from y. With y = -300 they sit at -300, -505 and
    // -690, which leaves 35 units between the two wide buttons and 40 above the refusal.
    menu->continueBtn = Ref<engine::Button>(
        IconTextButton(body, "ContinueBtn", WordIDs::ContinueWithAdID, "icon/ad", "ui/button_green", {0, y}, 44));
    engine::Text* price = nullptr;
    menu->appleBtn = Ref<engine::Button>(PriceButton(body, "AppleBtn", WordIDs::ContinueID, {0, y - 205}, price));
    // Must follow the PriceButton call, which is what sets price; until then the pointer is null.
    menu->appleTxt = Ref<engine::Text>(price);
    menu->noThanksBtn = Ref<engine::Button>(QuietButton(body, "NoThanksBtn", WordIDs::NoThanksID, {0, y - 390}));
}

// A localized label that shows a number in its word.
Ref<TextPro> NumberLabel(engine::Transform* parent, const char* name, WordIDs word, Vector2 pos, int fontSize, Color colour) {
    // The box height follows the font, for example 66 * 1.4 = 92.4. The TextPro is used without a
    // check, so this depends on ui::Label putting that component on its text object.
    auto* text = ui::Label(parent, name, word, {760, fontSize * 1.4f}, pos, fontSize, colour)->GetComponent<TextPro>();
    text->isWithNumber = true;
    return Ref<TextPro>(text);
}

// The apple gift for an ad, restart, and the home, share and community buttons.
void GameOverButtons(GameOverMenu* menu, engine::Transform* body) {
    // This button is assembled by hand from a picture and a Button component. The picture is the
    // target graphic and is not passed to Decor, because it has to receive the touch; the icon,
    // the ad mark and their like on top of it are passed.
    engine::Image* giftImage = ui::Picture(body, "Gift", "ui/button_yellow", {560, 160}, {0, -90});
    auto* gift = giftImage->gameObject()->AddComponent<engine::Button>();
    gift->set_targetGraphic(giftImage);
    gift->pressedScale = 0.95f;
    Decor(ui::Picture(giftImage->transform(), "GiftIcon", "icon/gift", {110, 110}, {-185, 8}));
    menu->giftTxt =
        Ref<engine::Text>(ui::PlainLabel(giftImage->transform(), "GiftTxt", "+ 40", {240, 110}, {10, 6}, 64, ui::colors::kDarkText));
    Decor(ui::Picture(giftImage->transform(), "Ad", "icon/ad", {90, 90}, {190, 8}));
    menu->gift = Ref<engine::Button>(gift);

    menu->restartBtn = Ref<engine::Button>(
        IconTextButton(body, "RestartBtn", WordIDs::RestartID, "icon/restart", "ui/button_green", {0, -320}));
    const float iconY = -540;
    // Builds one of the three small buttons, which share a height and differ in name, icon and x.
    // At 170 wide and 220 apart they leave gaps of 50. The captures are by reference, which is
    // fine as the lambda is used within this function alone.
    auto round = [&](const char* name, const char* icon, float x) {
        engine::Button* b = ui::IconButton(body, name, "ui/button_blue", {170, 160}, {x, iconY});
        Decor(ui::Picture(b->transform(), "Icon", icon, {96, 96}, {0, 6}));
        return Ref<engine::Button>(b);
    };
    menu->homeBtn = round("HomeBtn", "icon/home", -220);
    menu->shareBtn = round("ShareBtn", "icon/share", 0);
    menu->discordBtn = round("DiscordBtn", "icon/community", 220);
}

// A game-over screen with its title and buttons; card is the panel for what the run reached.
GameOverMenu* GameOverScreen(engine::Transform* parent, engine::Transform*& card) {
    // Both the wave and the fruit game-over screens start here, so they share the component, the
    // menu type and the buttons. Each caller fills the card and sets its own labels: the wave
    // screen sets gameOverStageLbl and gameOverScoreLbl, the fruit screen fruitStageTxt. Code in
    // the menu has to allow for the ones left unset.
    engine::Transform* body = nullptr;
    auto* menu = Screen<GameOverMenu>(parent, "GameOverMenu", MenuType::GameOver, body);
    Title(body, WordIDs::OopsID, 690);
    engine::Image* panel = ui::Panel(body, "Card", {860, 560}, {0, 290}, "ui/panel_dark", Color::white());
    Decor(panel);
    card = panel->transform();
    GameOverButtons(menu, body);
    return menu;
}

}  // namespace

Menu* BuildReviveMenu(engine::Transform* parent) {
    engine::Transform* body = nullptr;
    auto* menu = Screen<ReviveMenu>(parent, "ReviveMenu", MenuType::Revive, body);
    Title(body, WordIDs::ReviveID, 640);
    // Burst, glow and knife share the centre (0, 170) and are added from back to front, so
    // changing the order would put the light over the knife.
    Decor(ui::Picture(body, "Burst", "runend/burst", {820, 820}, {0, 170}, Color(1, 0.84f, 0.3f, 0.55f)));
    Decor(ui::Picture(body, "Glow", "fx/spark", {520, 520}, {0, 170}, Color(1, 0.9f, 0.5f, 0.6f)));
    engine::Image* knife = ui::Picture(body, "KnifeImage", "knife/default", {170, 600}, {0, 170});
    // Keeps a knife of other proportions from being stretched to the 170 by 600 box, since the
    // menu holds this image and can give it another sprite.
    knife->set_preserveAspect(true);
    Decor(knife);
    knife->transform()->set_localRotationZ(-30);
    menu->knifeImage = Ref<engine::Image>(knife);
    OfferButtons(menu, body, -300);
    return menu;
}

Menu* BuildReviveMenu2(engine::Transform* parent) {
    engine::Transform* body = nullptr;
    auto* menu = Screen<ReviveMenu2>(parent, "ReviveMenu2", MenuType::Revive2, body);
    Title(body, WordIDs::ReviveID, 700);
    WaveStripScreen(menu, body, 330, 20);
    OfferButtons(menu, body, -260);
    return menu;
}

Menu* BuildGameOverMenu(engine::Transform* parent) {
    engine::Transform* card = nullptr;
    // Positions on the card are measured from its centre. The card is 560 high, so its edges are
    // at 280 and -280; the score, centred at -130 and 210 high, ends at -235 and stays inside.
    GameOverMenu* menu = GameOverScreen(parent, card);
    menu->gameOverStageLbl = NumberLabel(card, "Stage", WordIDs::WaveID, {0, 190}, 66, kSoftText);
    Decor(ui::Picture(card, "Star", "icon/star", {150, 150}, {0, 50}));
    menu->gameOverScoreLbl = Ref<engine::Text>(ui::PlainLabel(card, "Score", "0", {760, 210}, {0, -130}, 190, ui::colors::kTitle));
    return menu;
}

Menu* BuildFruitGameOverMenu(engine::Transform* parent) {
    engine::Transform* card = nullptr;
    GameOverMenu* menu = GameOverScreen(parent, card);
    Decor(ui::Picture(card, "Bomb", "fruit/bomb", {220, 220}, {0, 100}));
    menu->fruitStageTxt = NumberLabel(card, "FruitStage", WordIDs::StageID, {0, -140}, 110, ui::colors::kTitle);
    return menu;
}

Menu* BuildGameOverMenu2(engine::Transform* parent) {
    engine::Transform* body = nullptr;
    auto* menu = Screen<GameOverMenu2>(parent, "GameOverMenu2", MenuType::GameOver2, body);
    Title(body, WordIDs::WaveFailedID, 640);
    // This screen has its own component and does not go through GameOverScreen, so it has no gift
    // or share buttons. Its way out is this corner button, which carries the home icon but is
    // stored as closeBtn.
    engine::Button* close = ui::IconButton(body, "CloseBtn", "ui/button_blue", {150, 140}, {420, 850});
    Decor(ui::Picture(close->transform(), "Icon", "icon/home", {84, 84}, {0, 6}));
    menu->closeBtn = Ref<engine::Button>(close);
    WaveStripScreen(menu, body, 280, -20);
    menu->restartBtn = Ref<engine::Button>(
        IconTextButton(body, "RestartBtn", WordIDs::RestartID, "icon/restart", "ui/button_green", {0, -300}));
    engine::Text* price = nullptr;
    // Placed 205 below the restart button, the same step OfferButtons uses between its wide
    // buttons. The price text comes back through the reference and is kept as skipCountTxt.
    menu->skipWaveBtn = Ref<engine::Button>(PriceButton(body, "SkipWaveBtn", WordIDs::NextWaveID, {0, -505}, price));
    menu->skipCountTxt = Ref<engine::Text>(price);
    return menu;
}

}  // namespace content
