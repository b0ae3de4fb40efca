// The update dialogs, the rating prompt and the leaderboard screen, laid out at 1080 x 1920.
#include "content/scenes/ServiceMenus.h"

#include <string>

#include "content/art/ServiceArt.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "core/ui/CanvasAdjustment.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RecyclingListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "services/leaderboard/ItemLeaderBoard.h"
#include "services/leaderboard/LeaderBoardMenu.h"
#include "services/leaderboard/LeaderBoardScrollViewController.h"
#include "services/rating/RateUsMenu.h"
#include "services/update/InAppUpdateMenu.h"

namespace content {

using engine::GameObject;
using engine::Vector2;

namespace {

// The row height is used for the row itself, the list's fixed item size and the space kept for the
// pinned row, so the three change together.
constexpr Vector2 kRowSize{1000, 130};
constexpr float kHeaderHeight = 190;
constexpr float kPodiumHeight = 440;
constexpr float kGap = 16;

template <typename T>
engine::Ref<T> RefOf(T* value) {
    // Lets the compiler work out the type, so that the many field assignments below need not spell
    // it.
    return engine::Ref<T>(value);
}

// Meant for texts that carry a TextPro, here those made by ui::Label and the label of a text
// button. The text itself must not be null.
engine::Ref<TextPro> ProOf(engine::Text* text) { return engine::Ref<TextPro>(text->gameObject()->GetComponent<TextPro>()); }

// A dark cross: the glyph is white and would vanish on the light panels.
engine::Button* CloseButton(engine::Transform* panel, Vector2 pos) {
    engine::Button* close = ui::IconButton(panel, "CloseBtn", "icon/close", {100, 100}, pos);
    close->targetGraphic()->set_color(ui::colors::kDarkText);
    return close;
}

engine::Text* LeftLabel(engine::Transform* parent, const std::string& name, Vector2 size, Vector2 pos, int fontSize,
                        engine::Color color) {
    engine::Text* text = ui::PlainLabel(parent, name, "", size, pos, fontSize, color);
    text->set_alignment(engine::TextAnchor::MiddleLeft);
    // With rich text off, tags inside a player's name or typed feedback appear as plain characters
    // and cannot change the formatting.
    text->set_supportRichText(false);
    return text;
}

// A row of the list and the pinned own row: rank, avatar, name and score on a rounded strip.
ItemLeaderBoard* BuildRow(engine::Transform* parent, const std::string& name) {
    // The parts are placed from the centre of a strip 1000 wide: the rank covers -490 to -320, the
    // avatar -314 to -210, the name -190 to 210 and the score 250 to 480. Widening one means
    // moving its neighbours.
    engine::Image* bg = ui::Picture(parent, name, "leaderboard/row", kRowSize);
    auto* row = bg->gameObject()->AddComponent<ItemLeaderBoard>();
    row->bgImage = RefOf(bg);
    row->number = RefOf(ui::PlainLabel(bg->transform(), "Number", "", {170, 100}, {-405, 0}, 48, ui::colors::kDarkText));
    row->image = RefOf(ui::Picture(bg->transform(), "Avatar", "avatar/0", {104, 104}, {-262, 0}));
    row->playerName = RefOf(LeftLabel(bg->transform(), "Name", {400, 100}, {10, 0}, 50, ui::colors::kDarkText));
    engine::Image* scoreBg = ui::Picture(bg->transform(), "ScoreBg", "leaderboard/score", {230, 96}, {365, 0});
    row->scoreBg = RefOf(scoreBg);
    row->score = RefOf(ui::PlainLabel(scoreBg->transform(), "Score", "", {200, 80}, {0, 0}, 50, ui::colors::kDarkText));
    return row;
}

engine::Prefab RowPrefab() {
    // The lambda makes a fresh row each time the prefab is instantiated. BuildRow needs a parent
    // to build under, so a temporary holder stands in and is thrown away once the row is free of
    // it.
    return engine::Prefab("LeaderBoardItem", [] {
        GameObject* holder = GameObject::CreateUI("Holder");
        ItemLeaderBoard* row = BuildRow(holder->transform(), LeaderBoardScrollViewController::kItemTemplate);
        GameObject* item = row->gameObject();
        // The row must leave the holder before the holder is destroyed, or it would be destroyed
        // along with it as a child.
        item->transform()->SetParent(nullptr, false);
        engine::DestroyImmediate(holder);
        item->rectTransform()->set_sizeDelta(kRowSize);
        return item;
    });
}

// Passes the two texts of one place back to BuildPodium, which turns them into references on the
// controller. The pointers are not owned.
struct Podium {
    engine::Text* name;
    engine::Text* score;
};

Podium BuildPlace(engine::Transform* parent, int place, Vector2 pos, float height) {
    engine::Image* block = ui::Panel(parent, "Place" + std::to_string(place), {300, height}, pos, "ui/panel_dark",
                                     engine::Color::white());
    block->set_raycastTarget(false);
    // Everything on the block is measured down from its top edge, so blocks of different heights
    // keep the same spacing. For a height of 400 the top is 200, which puts the trophy at 130, the
    // rank at 40, the name at -30 and the score at -95.
    const float top = height / 2;
    ui::Picture(block->transform(), "Trophy", place == 1 ? "icon/trophy" : "icon/star", {110, 110}, {0, top - 70})
        ->set_raycastTarget(false);
    ui::PlainLabel(block->transform(), "Rank", std::to_string(place), {100, 70}, {0, top - 160}, 56, ui::colors::kTitle);
    engine::Text* name = ui::PlainLabel(block->transform(), "Name", "", {280, 70}, {0, top - 230}, 44);
    name->set_supportRichText(false);
    engine::Text* score = ui::PlainLabel(block->transform(), "Score", "", {280, 60}, {0, top - 295}, 44, ui::colors::kTitle);
    return {name, score};
}

void BuildPodium(engine::Transform* parent, LeaderBoardScrollViewController* controller) {
    engine::RectTransform* podium = ui::Node(parent, "Podium", {1000, kPodiumHeight});
    ui::Pin(podium, {0.5f, 1}, {0, -kHeaderHeight});
    // The array is in order of rank, so index 0 is first place even though it stands in the
    // middle, with second on its left and third on its right. The blocks are 300 wide and 330
    // apart, which leaves gaps of 30.
    const Podium places[] = {BuildPlace(podium, 1, {0, 20}, 400), BuildPlace(podium, 2, {-330, -10}, 340),
                             BuildPlace(podium, 3, {330, -30}, 320)};
    for (size_t i = 0; i < 3; ++i) {
        controller->topNameText[i] = RefOf(places[i].name);
        controller->topScoreText[i] = RefOf(places[i].score);
    }
}

void DressController(LeaderBoardScrollViewController* controller) {
    // Both pairs hold the ordinary sprite first and the one for the player's own row second. Keep
    // them in step, so that one index picks a matching strip and score plate.
    controller->bg = {engine::SpriteRegistry::Get("leaderboard/row"), engine::SpriteRegistry::Get("leaderboard/row_own")};
    controller->scoreBg = {engine::SpriteRegistry::Get("leaderboard/score"),
                           engine::SpriteRegistry::Get("leaderboard/score_own")};
    // The position in the list equals the number in the sprite name, so avatar[i] is "avatar/i".
    for (int i = 0; i < art::kAvatarCount; ++i)
        controller->avatar.push_back(engine::SpriteRegistry::Get("avatar/" + std::to_string(i)));
}

void BuildBoard(engine::Transform* midUi, LeaderBoardMenu* menu) {
    auto* controller = midUi->gameObject()->AddComponent<LeaderBoardScrollViewController>();
    DressController(controller);
    BuildPodium(midUi, controller);

    // The list fills what the podium and the pinned row leave, above the bottom bar.
    engine::ScrollRect* scroll = engine::ScrollRect::CreateView("List", midUi, {1000, 960}, false);
    engine::RectTransform* listRect = scroll->gameObject()->rectTransform();
    // Anchoring to all four sides makes the list follow the screen size, and the offsets below
    // replace the 1000 by 960 given at creation. With 40 off each side, a screen 1080 wide leaves
    // 1000, the width of a row.
    listRect->SetAnchors({0, 0}, {1, 1});
    // The bottom inset is the bar plus 130 for the pinned row and 16 both under and over it. The
    // top inset is 190 + 440 + 16 = 646, which clears the header and the podium.
    listRect->set_offsetMin({40, kNavBarHeight + kRowSize.y + 2 * kGap});
    listRect->set_offsetMax({-40, -(kHeaderHeight + kPodiumHeight + kGap)});
    auto* list = scroll->gameObject()->AddComponent<engine::RecyclingListView>();
    // Has to equal the height of the rows the prefab makes, since the list places items by this
    // number. With the spacing of 12, each row takes up 142.
    list->fixedItemSize = kRowSize.y;
    list->spacing = 12;
    list->paddingEnd = 12;
    // The name given here is the one RowPrefab puts on its rows; both come from kItemTemplate so
    // that they cannot drift apart.
    list->SetTemplate(LeaderBoardScrollViewController::kItemTemplate, RowPrefab());
    controller->list = RefOf(list);

    engine::RectTransform* pinned = ui::Node(midUi, "CurrentPlayer", {kRowSize.x, kRowSize.y});
    ui::Pin(pinned, {0.5f, 0}, {0, kNavBarHeight + kGap});
    controller->currentPlayer = RefOf(BuildRow(pinned, "Row"));
    // The own row starts hidden and still empty, though its space under the list is reserved from
    // the start, so showing it later does not move the list.
    pinned->gameObject()->SetActive(false);

    engine::Text* info = ui::Label(midUi, "InfoText", WordIDs::LoadingID, {900, 120}, {0, -150}, 56);
    info->gameObject()->SetActive(false);
    menu->infoText = ProOf(info);
    menu->controller = RefOf(controller);
}

void BuildLogin(engine::Transform* content1, LeaderBoardMenu* menu) {
    engine::Text* loginText = ui::Label(content1, "LoginText", WordIDs::ConnectWithGoogleID, {900, 200}, {0, 160}, 60);
    // The button is a child of the text, so hiding or showing the text does the same to the
    // button. That is why a single SetActive call below is enough for both.
    engine::Button* login = ui::TextButton(loginText->transform(), "LoginBtn", WordIDs::ConnectID, {460, 160}, {0, -220});
    engine::Text* label = login->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>();
    loginText->gameObject()->SetActive(false);
    menu->loginText = ProOf(loginText);
    menu->loginBtn = RefOf(login);
    menu->loginBtnTxt = ProOf(label);
}

engine::Button* BuildStar(engine::Transform* row, int index) {
    // Index 2 is the middle star, so the five stand at -320, -160, 0, 160 and 320, with 20 between
    // stars of 140.
    engine::Button* star = ui::IconButton(row, "Star" + std::to_string(index), "icon/star", {140, 140},
                                          {(index - 2) * 160.0f, 0});
    star->targetGraphic()->set_color(engine::Color(0.3f, 0.32f, 0.42f, 0.45f));
    // A full-colour star covers the dimmed one and starts hidden, so lighting a star means
    // activating this child and leaving the button's own tint alone. It takes no touches, so a lit
    // star can still be tapped.
    engine::Image* lit = ui::Picture(star->transform(), "Lit", "icon/star", {140, 140});
    lit->set_raycastTarget(false);
    lit->gameObject()->SetActive(false);
    return star;
}

engine::InputField* BuildFeedbackField(engine::Transform* parent) {
    engine::Image* box = ui::Panel(parent, "FeedbackInput", {800, 280}, {0, 0}, "ui/panel_dark", engine::Color::white());
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    engine::Text* text = LeftLabel(box->transform(), "Text", {740, 240}, {0, 0}, 42, ui::colors::kText);
    // Typed text starts in the top left corner, replacing the middle alignment LeftLabel sets.
    // Best fit is turned off so that the letters keep their size of 42 as more is written instead
    // of shrinking to fit the box.
    text->set_alignment(engine::TextAnchor::UpperLeft);
    text->set_resizeTextForBestFit(false);
    engine::Text* placeholder = ui::Label(box->transform(), "Placeholder", WordIDs::EnterYourFeedbackID, {740, 240},
                                          {0, 0}, 42, engine::Color(1, 1, 1, 0.5f));
    field->set_textComponent(text);
    field->set_placeholder(placeholder);
    field->set_characterLimit(500);
    return field;
}

}  // namespace

InAppUpdateMenu* BuildUpdateDialog(engine::Transform* parent, MenuType type) {
    // One layout serves both update dialogs. UpdateDownloaded gets the restart wording and the
    // gift icon, and any other type gets the offer to upgrade. The component is the same in both
    // cases and tells them apart by _type.
    const bool downloaded = type == MenuType::UpdateDownloaded;
    engine::RectTransform* root = ui::Fill(parent, downloaded ? "UpdateDownloadedMenu" : "InAppUpdateMenu");
    auto* menu = root->gameObject()->AddComponent<InAppUpdateMenu>();
    menu->_type = type;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {880, 820}, {0, 40});
    ui::Picture(panel->transform(), "Icon", downloaded ? "icon/gift" : "icon/star", {180, 180}, {0, 250});
    ui::Label(panel->transform(), "Title", downloaded ? WordIDs::RestartNowID : WordIDs::WeveImprovedID, {780, 110},
              {0, 100}, 70, ui::colors::kDarkText);
    ui::Label(panel->transform(), "Body", downloaded ? WordIDs::RestartNowInfoID : WordIDs::WeveImprovedInfoID,
              {760, 200}, {0, -60}, 46, ui::colors::kDarkText);
    menu->upgradeBtn = RefOf(ui::TextButton(panel->transform(), "UpgradeBtn",
                                            downloaded ? WordIDs::RestartNowID : WordIDs::UpgradeNowID, {480, 160},
                                            {0, -280}));
    menu->closeBtn = RefOf(CloseButton(panel->transform(), {380, 350}));
    Animate(menu, panel->transform());
    return menu;
}

RateUsMenu* BuildRateUsDialog(engine::Transform* parent) {
    engine::RectTransform* root = ui::Fill(parent, "RateUsMenu");
    auto* menu = root->gameObject()->AddComponent<RateUsMenu>();
    menu->_type = MenuType::RateUs;
    ui::Dim(root);
    // The panel takes its width and starting height from fields of the menu, so the component has
    // to be added before the panel is made.
    engine::Image* panel = ui::Panel(root, "Panel", {menu->width, menu->startValue}, {0, 480});
    engine::RectTransform* rect = panel->rectTransform();
    // With the pivot on the top edge, a change of height moves the bottom edge and the title stays
    // where it is. The parts below are pinned to the top for the same reason: their distances from
    // it do not depend on the current height.
    rect->set_pivot({0.5f, 1});
    menu->content = RefOf(rect);

    auto pinTop = [](engine::RectTransform* r, float y) { ui::Pin(r, {0.5f, 1}, {0, y}); };
    engine::RectTransform* defaults = ui::Node(rect, "DefaultTitle", {860, 240});
    pinTop(defaults, -20);
    ui::Label(defaults, "Title", WordIDs::RateUsTitleID, {820, 110}, {0, 50}, 66, ui::colors::kDarkText);
    ui::Label(defaults, "Info", WordIDs::TellExperienceID, {820, 90}, {0, -50}, 42, ui::colors::kDarkText);
    // Has the same size and place as the default title, so the two blocks would overlap if shown
    // together. The menu gets both objects and can swap them.
    engine::RectTransform* main = ui::Node(rect, "MainTitle", {860, 240});
    pinTop(main, -20);
    menu->title = ProOf(ui::Label(main, "Title", WordIDs::RateUsTitle5ID, {820, 110}, {0, 50}, 66, ui::colors::kDarkText));
    menu->description =
        ProOf(ui::Label(main, "Description", WordIDs::RateUsDis3ID, {820, 90}, {0, -50}, 42, ui::colors::kDarkText));
    menu->defaultTitle = RefOf(defaults->gameObject());
    menu->mainTitle = RefOf(main->gameObject());

    engine::Image* face = ui::Picture(rect, "Emoji", "emoji/3", {220, 220});
    pinTop(face->rectTransform(), -280);
    menu->emojiImage = RefOf(face);
    // The index matches the number in the sprite name, 0 to 4, and the five faces line up with the
    // five stars built below. The picture itself starts on face 3.
    for (int v = 0; v < 5; ++v) menu->emoji[static_cast<size_t>(v)] = engine::SpriteRegistry::Get("emoji/" + std::to_string(v));

    engine::RectTransform* starRow = ui::Node(rect, "Stars", {820, 150});
    pinTop(starRow, -530);
    for (int i = 0; i < 5; ++i) menu->stars[static_cast<size_t>(i)] = RefOf(BuildStar(starRow, i));

    engine::RectTransform* bottom = ui::Node(rect, "BottomUI", {820, 170});
    pinTop(bottom, -700);
    menu->rateUsBtn = RefOf(ui::TextButton(bottom, "RateUsBtn", WordIDs::RateUsID, {480, 160}, {}));
    // Takes the same spot as the rate button, so these two are alternatives and should not be
    // visible together.
    menu->feedBackBtn = RefOf(ui::TextButton(bottom, "FeedbackBtn", WordIDs::FeedbackID, {480, 160}, {}, "ui/button_blue"));
    menu->bottomUI = RefOf(bottom->gameObject());

    engine::RectTransform* form = ui::Node(rect, "SendFeedbackUI", {860, 520});
    // The form begins at -690, over the place of the bottom buttons at -700, and reaches down to
    // -1210. It is hidden at first, and showing it calls for hiding bottomUI and for a panel tall
    // enough to hold it.
    pinTop(form, -690);
    menu->feedBackTxt = RefOf(BuildFeedbackField(ui::Node(form, "Field", {800, 280}, {0, 110})));
    menu->sendFeedBackBtn = RefOf(ui::TextButton(form, "SendFeedbackBtn", WordIDs::SendFeedbackID, {520, 160}, {0, -160}));
    form->gameObject()->SetActive(false);
    menu->sendFeedBackUI = RefOf(form->gameObject());

    engine::Button* close = CloseButton(rect, {});
    // Pinned to the top right corner and not placed from the centre, so the cross keeps its place
    // when the panel's height changes.
    ui::Pin(close->gameObject()->rectTransform(), {1, 1}, {-20, -20});
    menu->closeBtn = RefOf(close);
    return menu;
}

LeaderBoardMenu* BuildLeaderBoardScreen(engine::Transform* parent) {
    // Comes before anything else is built, so that the art is registered by the time the rows,
    // plates and avatars ask the sprite registry for their pictures.
    art::RegisterServiceArt();
    engine::RectTransform* root = ui::Fill(parent, "LeaderBoardMenu");
    auto* menu = root->gameObject()->AddComponent<LeaderBoardMenu>();
    menu->_type = MenuType::LeaderBoard;
    ui::Picture(root, "Background", "bg/gradient", {})->rectTransform()->Stretch();

    root->gameObject()->AddComponent<CanvasAdjustment>();
    // The title keeps clear of the apple counter at the top right.
    engine::Text* title = ui::Label(root, "Title", WordIDs::LeaderBoardID, {520, 120}, {}, 76, ui::colors::kTitle);
    ui::Pin(title->gameObject()->rectTransform(), {0.5f, 1}, {-70, -40});
    engine::Button* close = ui::IconButton(root, "CloseBtn", "icon/back", {120, 120}, {});
    ui::Pin(close->gameObject()->rectTransform(), {0, 1}, {40, -40});
    menu->close = RefOf(close);

    engine::RectTransform* content1 = ui::Fill(root, "Content1");
    // The board gets a node of its own inside content1, while the login text is attached to
    // content1 directly. The board can therefore be hidden on its own with the login prompt still
    // showing, and hiding content1 removes both.
    engine::RectTransform* midUi = ui::Fill(content1, "MidUi");
    BuildBoard(midUi, menu);
    BuildLogin(content1, menu);
    menu->content1 = RefOf(content1->gameObject());
    menu->midUi = RefOf(midUi->gameObject());

    engine::RectTransform* content2 = ui::Fill(root, "Content2");
    ui::Picture(content2, "Lock", "icon/lock", {260, 260}, {0, 140});
    menu->unlockText = ProOf(ui::Label(content2, "UnlockText", WordIDs::UnlockAtWaveID, {900, 140}, {0, -80}, 64));
    // The locked view is a sibling of content1 and covers the same area, so one of the two is to
    // be shown at a time. The screen is built with content1 active and this one hidden.
    content2->gameObject()->SetActive(false);
    menu->content2 = RefOf(content2->gameObject());
    // Shown under the entry-not-found text, which it answers; above the list so taps reach it.
    engine::Button* refresh =
        ui::TextButton(root, "RefreshBtn", WordIDs::RefreshID, {300, 130}, {0, -330}, "ui/button_blue", 50);
    menu->refreshBtn = RefOf(refresh);
    // The button hangs on the root, outside both content nodes, so hiding those does not hide it.
    // It has to be switched on and off by itself and starts off.
    menu->refreshBtn->gameObject()->SetActive(false);
    return menu;
}

}  // namespace content
