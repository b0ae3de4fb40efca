// The knife shop on the popup layer. The component stays active so its catalogue service
// serves every scene; what it shows lives under its first child, hidden until opened.
#include "content/art/KnifeArt.h"
#include "content/prefabs/WavePrefabs.h"
#include "content/scenes/SceneBuilders.h"
#include "content/ui/UiKit.h"
#include "home/ShopMenu.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace content {

Menu* BuildShopMenu(engine::Transform* parent) {
    RegisterKnifeArt();
    RegisterCatalogueKnives();
    engine::RectTransform* root = ui::Fill(parent, "ShopMenu");
    engine::RectTransform* screen = ui::Fill(root, "Screen");
    screen->gameObject()->SetActive(false);
    auto* shop = root->gameObject()->AddComponent<ShopMenu>();
    shop->_type = MenuType::Shop;
    shop->activeChild = true;
    return shop;
}

}  // namespace content
