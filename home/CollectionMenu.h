#pragma once
// The knife collection of the wave-mode scene: every owned knife in one scrolling grid, each
// tile on its category's background, the equipped knife highlighted. A tap equips the knife,
// gives the waiting knife its skin and closes the screen.
#include <memory>
#include <string>
#include <vector>

#include "core/Menu.h"
#include "home/KnifeItem.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RecyclingGridView;
class RectTransform;
struct Sprite;
}  // namespace engine
class ShopMenu;

class CollectionItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> bgSelected;
    engine::Ref<engine::Image> knifeImage;
    engine::Ref<engine::Button> equipBtn;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void Setup(int i, const std::string& categoryId, const KnifeItem& item);
    void SetBgImage(const std::shared_ptr<engine::Sprite>& bgSprite, const std::shared_ptr<engine::Sprite>& selected);
    void UpdateBtn();
    void BtnClick();
    bool IsEquipped() const;

private:
    std::string _categoryId;
    KnifeItem _item;
    bool _set = false;
    engine::Ref<engine::RectTransform> _knifeParent;
    engine::Vector2 _ogPosition{0, 55};
    engine::Vector2 _selectedPos{0, -40};
};

class CollectionMenu : public Menu {
public:
    engine::Ref<engine::Button> closeBtn;
    std::vector<std::shared_ptr<engine::Sprite>> bgSprites;
    std::vector<std::shared_ptr<engine::Sprite>> bgSelectedSprites;
    engine::Ref<engine::RecyclingGridView> grid;

    void Start() override;

    void ShowMenu();
    engine::GameObject* OnGetItemByRowColumn(engine::RecyclingGridView& view, int index, int row, int column);

    // The owned knives as the shop lists them; empty while no shop lives.
    const std::vector<KnifeCollection>& collections() const;

private:
    engine::Ref<ShopMenu> _collections;
};
