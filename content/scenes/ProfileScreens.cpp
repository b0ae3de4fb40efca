// The statistics popup and the profile editor on the popup layer, and the player's picture
// (avatar inside its frame) they share with the home screen.
#include <string>
#include <vector>

#include "content/art/ProfileArt.h"
#include "content/scenes/HomeBuilders.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "home/ProfileItem.h"
#include "home/ProfileMenu.h"
#include "home/StatsMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/Transform.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace content {

using engine::Ref;
using engine::Vector2;

namespace {

// Serves as both the prefab's registry name and the object's name.
constexpr const char* kCell = "ProfileItem";
// Shared by the cell's root, background and marker and by the catalogue's grid, so a change here
// resizes them together. The column sums in Profile depend on it.
constexpr Vector2 kCellSize{190, 190};
const engine::Color kPanelColor(0.2f, 0.25f, 0.43f, 1);
const engine::Color kRowColor(0.13f, 0.16f, 0.3f, 1);

// Makes one catalogue cell, layered from the bottom up: background, picture, lock, selection
// marker. ProfileItem gets references to the parts that vary, while lock and marker are both left
// active here.
engine::GameObject* BuildCell() {
    engine::GameObject* go = engine::GameObject::CreateUI(kCell);
    go->rectTransform()->set_sizeDelta(kCellSize);
    engine::Image* bg = ui::Picture(go->transform(), "Bg", "profile/cell", kCellSize);
    auto* button = go->AddComponent<engine::Button>();
    // The root has no image of its own, so the background child acts as the button's graphic.
    button->set_targetGraphic(bg);
    button->pressedScale = 0.95f;
    engine::Image* picture = ui::Picture(go->transform(), "Image", "profile/avatar_0", {150, 150});
    picture->set_preserveAspect(true);
    // A dark circle of the picture's own size dims it, and the padlock is its child, so hiding
    // this one object removes both.
    engine::Image* lock = ui::Picture(go->transform(), "Lock", "ui/circle", {150, 150}, {}, engine::Color(0, 0, 0, 0.55f));
    ui::Picture(lock->transform(), "Padlock", "icon/lock", {80, 80})->set_raycastTarget(false);
    engine::Image* marker = ui::Picture(go->transform(), "Selected", "profile/selected", kCellSize);
    // The upper layers let taps through to the background; otherwise they would lie between the
    // player and the button's graphic.
    for (engine::Image* image : {picture, lock, marker}) image->set_raycastTarget(false);
    auto* item = go->AddComponent<ProfileItem>();
    item->image = Ref<engine::Image>(picture);
    item->lockObj = Ref<engine::GameObject>(lock->gameObject());
    item->selected = Ref<engine::GameObject>(marker->gameObject());
    item->button = Ref<engine::Button>(button);
    return go;
}

// A row of the statistics: an icon and the value beside it.
engine::Text* StatRow(engine::Transform* panel, const std::string& name, const std::string& icon, float y) {
    engine::Image* row = ui::Panel(panel, name, {720, 120}, {0, y}, "ui/panel_dark", kRowColor);
    row->set_raycastTarget(false);
    ui::Picture(row->transform(), "Icon", icon, {90, 90}, {-290, 0})->set_raycastTarget(false);
    // The row itself is not returned, as callers need just the value text to fill in later.
    return ui::PlainLabel(row->transform(), "Value", "0", {520, 100}, {70, 0}, 60, ui::colors::kTitle);
}

// Builds the popup and hands its changing parts to StatsMenu. Values such as "1" and "0" are
// fillers until the menu writes real ones.
StatsMenu* Stats(engine::Transform* layer) {
    engine::RectTransform* root = ui::Fill(layer, "StatsMenu");
    auto* menu = root->gameObject()->AddComponent<StatsMenu>();
    menu->_type = MenuType::Stats;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {860, 1220}, {0, 20}, "ui/panel", kPanelColor);
    const ProfilePicture picture = BuildProfilePicture(panel->transform(), 300, {0, 390});
    menu->avatar = Ref<engine::Image>(picture.avatar);
    menu->frame = Ref<engine::Image>(picture.frame);
    menu->playNameTxt =
        Ref<engine::Text>(ui::PlainLabel(panel->transform(), "PlayerName", "", {620, 110}, {-30, 180}, 68));
    menu->editBtn = Ref<engine::Button>(ui::IconButton(panel->transform(), "EditBtn", "profile/edit", {100, 100}, {330, 180}));
    ui::Label(panel->transform(), "WaveCaption", WordIDs::WaveWithoutNumID, {300, 80}, {-200, 70}, 52);
    menu->levelTxt = Ref<engine::Text>(ui::PlainLabel(panel->transform(), "Wave", "1", {300, 110}, {150, 70}, 84,
                                                      ui::colors::kTitle));
    // The rows step down by 140 and are 120 high, which leaves gaps of 20. The last ends at -540,
    // inside the panel's lower edge at -610.
    menu->dateTxt = Ref<engine::Text>(StatRow(panel->transform(), "DateRow", "home/calendar", -60));
    menu->totalHitTxt = Ref<engine::Text>(StatRow(panel->transform(), "HitRow", "icon/knife", -200));
    menu->bossDefeatTxt = Ref<engine::Text>(StatRow(panel->transform(), "BossRow", "icon/trophy", -340));
    menu->firstTry = Ref<engine::Text>(StatRow(panel->transform(), "FirstTryRow", "icon/star", -480));
    menu->closeBtn = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    // The editor is given the same instance, so both popups work from one set of profile data.
    menu->profileData = ProfileScriptable::Instance();
    Animate(menu, panel->transform());
    return menu;
}

// The index must be 0 for avatars or 1 for frames. It selects the object name, the tabImage slot
// and the button field.
void Tab(engine::Transform* parent, ProfileMenu* menu, int index, const char* icon, float x) {
    engine::RectTransform* holder = ui::Node(parent, index == 0 ? "AvatarBtn" : "FrameBtn", {380, 110}, {x, 0});
    // The tab picture is mirrored for the frame tab; the icon beside it is not.
    engine::Image* tab = ui::Picture(holder, "Tab", "profile/tab_off", {380, 110});
    auto* button = holder->gameObject()->AddComponent<engine::Button>();
    button->set_targetGraphic(tab);
    ui::Picture(holder, "Icon", icon, {76, 76}, {0, 4})->set_raycastTarget(false);
    // The slot and the button field have to agree on the index, since tabImage[0] belongs to
    // avatarBtn and tabImage[1] to frameBtn.
    menu->tabImage[static_cast<std::size_t>(index)] = Ref<engine::Image>(tab);
    (index == 0 ? menu->avatarBtn : menu->frameBtn) = Ref<engine::Button>(button);
}

// The box carries the input field itself, so unlike the other dark panels it keeps its raycasts.
// The text inside is a separate child that the field writes to.
engine::InputField* NameField(engine::Transform* panel) {
    engine::Image* box = ui::Panel(panel, "NameInput", {560, 110}, {60, 540}, "ui/panel_dark", engine::Color::white());
    auto* field = box->gameObject()->AddComponent<engine::InputField>();
    engine::Text* text = ui::PlainLabel(box->transform(), "Text", "", {520, 90}, {}, 56);
    ui::Picture(box->transform(), "Pencil", "profile/edit", {60, 60}, {250, 0})->set_raycastTarget(false);
    field->set_textComponent(text);
    // The limit comes from ProfileMenu, so the field and the menu cannot disagree on the longest
    // name.
    field->set_characterLimit(ProfileMenu::kMaxNameLength);
    return field;
}

// Save, buy, watch-ad and the info text are alternatives for one spot. All are built active, and
// choosing which one shows is left to the menu that receives the references.
void Actions(engine::Transform* panel, ProfileMenu* menu) {
    // One position for all four, so they replace each other in place.
    constexpr Vector2 kAt{0, -500};
    engine::Button* save = ui::IconButton(panel, "SaveBtn", "ui/button_green", {420, 140}, kAt);
    menu->saveTxt = Ref<engine::Text>(ui::PlainLabel(save->transform(), "Text", "Save", {380, 100}, {0, 6}, 60));
    menu->saveBtn = Ref<engine::Button>(save);
    engine::Button* buy = ui::IconButton(panel, "CurrencyBtn", "ui/button_yellow", {420, 140}, kAt);
    ui::Picture(buy->transform(), "Apple", "icon/apple", {84, 84}, {-120, 6})->set_raycastTarget(false);
    menu->currencyTxt = Ref<engine::Text>(ui::PlainLabel(buy->transform(), "Text", "0", {240, 100}, {50, 6}, 60));
    menu->currencyBtn = Ref<engine::Button>(buy);
    engine::Button* ad = ui::IconButton(panel, "AdBtn", "ui/button_blue", {420, 140}, kAt);
    ui::Picture(ad->transform(), "Ad", "icon/ad", {84, 84}, {-120, 6})->set_raycastTarget(false);
    ui::Label(ad->transform(), "Text", WordIDs::WatchID, {240, 100}, {50, 6}, 56);
    menu->adBtn = Ref<engine::Button>(ad);
    menu->infoText = Ref<engine::Text>(ui::PlainLabel(panel, "InfoText", "", {720, 110}, kAt, 56, ui::colors::kTitle));
}

// Builds the editor: picture and name on top, then the two tabs, the catalogue and the action
// area. Avatars and frames share one grid rather than having a page each.
ProfileMenu* Profile(engine::Transform* layer) {
    // The cell is registered on the first build and must be known before cellTemplate is fetched
    // below.
    if (!engine::Prefab::Has(kCell)) engine::Prefab::Register(kCell, [] { return BuildCell(); });
    engine::RectTransform* root = ui::Fill(layer, "ProfileMenu");
    auto* menu = root->gameObject()->AddComponent<ProfileMenu>();
    menu->_type = MenuType::Profile;
    ui::Dim(root);
    engine::Image* panel = ui::Panel(root, "Panel", {920, 1380}, {0, 20}, "ui/panel", kPanelColor);
    const ProfilePicture picture = BuildProfilePicture(panel->transform(), 230, {-300, 540});
    menu->profile = Ref<engine::Image>(picture.avatar);
    menu->frame = Ref<engine::Image>(picture.frame);
    menu->input = Ref<engine::InputField>(NameField(panel->transform()));

    engine::RectTransform* tabs = ui::Node(panel->transform(), "Tabs", {800, 110}, {0, 360});
    // At 380 wide and centred on -195 and 195, the tabs leave a gap of 10 and fit the 800 wide
    // holder.
    Tab(tabs, menu, 0, "profile/face_icon", -195);
    Tab(tabs, menu, 1, "profile/ring_icon", 195);
    // The selected look comes first, then the unselected one; the order matters to code that
    // indexes the pair.
    menu->tabSprite = {engine::SpriteRegistry::Get("profile/tab_on"), engine::SpriteRegistry::Get("profile/tab_off")};

    engine::Image* well = ui::Panel(panel->transform(), "Catalogue", {840, 640}, {0, -20}, "ui/panel_dark", kRowColor);
    well->set_raycastTarget(false);
    // Four columns take 4 * 190 + 3 * 13 = 799 of the 800 units, and three rows take 3 * 190 + 2 *
    // 13 = 596 of the 600. So 12 cells fit, and a larger cell or spacing would spill over the
    // edge.
    engine::RectTransform* content = ui::Node(well->transform(), "Content", {800, 600});
    auto* grid = content->gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = kCellSize;
    grid->spacing = {13, 13};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    // The grid starts empty. The menu gets the parent and the template, and cells are made from
    // those.
    menu->content = Ref<engine::Transform>(content);
    menu->cellTemplate = engine::Prefab::Get(kCell);

    Actions(panel->transform(), menu);
    menu->closeBtn = Ref<engine::Button>(CornerCloseButton(panel->transform()));
    menu->profileData = ProfileScriptable::Instance();
    Animate(menu, panel->transform());
    return menu;
}

}  // namespace

ProfilePicture BuildProfilePicture(engine::Transform* parent, float frameSize, Vector2 pos) {
    // Registered here too because the home screen can ask for a picture without these popups.
    // Building both popups therefore reaches this call three times, so it must tolerate repeats.
    RegisterProfileArt();
    engine::RectTransform* holder = ui::Node(parent, "Picture", {frameSize, frameSize}, pos);
    // The avatar fills the frame's opening.
    engine::Image* avatar = ui::Picture(holder, "Avatar", "profile/avatar_0", {frameSize * 0.8f, frameSize * 0.8f});
    engine::Image* frame = ui::Picture(holder, "Frame", "profile/frame_0", {frameSize, frameSize});
    avatar->set_raycastTarget(false);
    frame->set_raycastTarget(false);
    return {avatar, frame};
}

// Appends to the caller's list and keeps what is already there. The build order also stacks the
// editor above the statistics.
void BuildProfileScreens(engine::Transform* layer, std::vector<Menu*>& menus) {
    RegisterProfileArt();
    menus.push_back(Stats(layer));
    // The editor opens over the statistics.
    menus.push_back(Profile(layer));
}

}  // namespace content
