#pragma once
// Pieces of the small centred dialogs: the dimmed root carrying the dialog's menu with its
// panel, and the green button with the ad icon.
#include <string>

#include "content/ui/UiKit.h"
#include "core/menu/MenuType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace content {

inline constexpr engine::Color kDialogColor{0.2f, 0.25f, 0.43f, 1};

// The dimmed root with the dialog's menu on it and its centred panel.
template <typename M>
M* Dialog(engine::Transform* layer, const std::string& name, MenuType type, engine::Vector2 size,
          engine::Image*& panel) {
    engine::RectTransform* root = ui::Fill(layer, name);
    auto* menu = root->gameObject()->template AddComponent<M>();
    menu->_type = type;
    ui::Dim(root);
    panel = ui::Panel(root, "Panel", size, {0, 20}, "ui/panel", kDialogColor);
    return menu;
}

// A green button with the ad icon and a label beside it.
engine::Button* AdButton(engine::Transform* parent, const std::string& name, engine::Vector2 size, engine::Vector2 pos,
                         engine::Text*& label, const std::string& text);

}  // namespace content
