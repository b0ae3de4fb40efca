// The knife-unlock and congratulations dialogs of the popup layer.
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "core/localization/TextPro.h"
#include "gameplay/dialogs/CongratulationsMenu.h"
#include "gameplay/dialogs/KnifeUnlockMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace content {

namespace {

// A dimmed popup of type T with a titled panel of the given height.
template <typename T>
T* Shell(engine::Transform* parent, const char* name, MenuType type, WordIDs title, float height,
         engine::Image*& panel) {
    // The root fills the parent and carries the dialog component, while the visible box is a
    // child. That lets the callers animate the box alone.
    engine::RectTransform* root = ui::Fill(parent, name);
    auto* dialog = root->gameObject()->AddComponent<T>();
    dialog->_type = type;
    ui::Dim(root);
    // Handed back through the reference parameter; the callers pass a null pointer in and add
    // their content to the panel afterwards.
    panel = ui::Panel(root, "Panel", {860, height}, {0, 40});
    // Keeps the title 110 below the top edge whatever the height: y is 480 for a panel of 1180 and
    // 270 for one of 760.
    ui::Label(panel->transform(), "Title", title, {780, 130}, {0, height / 2 - 110}, 84, ui::colors::kDarkText);
    return dialog;
}

}  // namespace

Menu* BuildKnifeUnlockDialog(engine::Transform* parent) {
    engine::Image* panel = nullptr;
    auto* dialog = Shell<KnifeUnlockMenu>(parent, "KnifeUnlockMenu", MenuType::KnifeUnlock, WordIDs::NewKnifeID, 1180, panel);
    // Created before the knife so that it is drawn behind it.
    ui::Picture(panel->transform(), "Glow", "fx/spark", {640, 640}, {0, 60}, engine::Color(1, 0.86f, 0.35f, 0.55f))
        ->set_raycastTarget(false);
    engine::Image* knife = ui::Picture(panel->transform(), "KnifeImage", "knife/default", {150, 600}, {0, 60});
    knife->set_raycastTarget(false);
    // Knife pictures of other proportions are fitted into the 150 by 600 box instead of being
    // stretched to it.
    knife->set_preserveAspect(true);
    dialog->knifeImage = engine::Ref<engine::Image>(knife);
    // The two buttons are 360 wide and centred at -195 and 195, which leaves 30 between them.
    // Either one made wider needs both centres moved.
    dialog->equipBtn = engine::Ref<engine::Button>(
        ui::TextButton(panel->transform(), "EquipBtn", WordIDs::EquipID, {360, 150}, {-195, -450}, "ui/button_green", 60));
    dialog->cancelBtn = engine::Ref<engine::Button>(
        ui::TextButton(panel->transform(), "CancelBtn", WordIDs::CloseID, {360, 150}, {195, -450}, "ui/button_red", 60));
    Animate(dialog, panel->transform());
    return dialog;
}

// Stacks icon, text and button in a panel 760 high. The icon ends at y -10, exactly where the text
// box begins, and the text box ends at -170, above the button's top at -195. A taller text box
// needs the button moved down.
Menu* BuildCongratulationsDialog(engine::Transform* parent) {
    engine::Image* panel = nullptr;
    auto* dialog =
        Shell<CongratulationsMenu>(parent, "CongratulationsMenu", MenuType::Congratulation, WordIDs::CongratulationID, 760, panel);
    ui::Picture(panel->transform(), "Icon", "icon/gift", {200, 200}, {0, 90})->set_raycastTarget(false);
    engine::Text* text =
        ui::Label(panel->transform(), "Text", WordIDs::CongratulationInfoID, {760, 160}, {0, -90}, 54, ui::colors::kDarkText);
    // The dialog keeps the TextPro and not the bare Text, so its message stays tied to the
    // localized word.
    dialog->text = engine::Ref<TextPro>(text->gameObject()->GetComponent<TextPro>());
    dialog->okBtn = engine::Ref<engine::Button>(
        ui::TextButton(panel->transform(), "OkBtn", WordIDs::OkID, {360, 150}, {0, -270}, "ui/button_green", 60));
    Animate(dialog, panel->transform());
    return dialog;
}

}  // namespace content
