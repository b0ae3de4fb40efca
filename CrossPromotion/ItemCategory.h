#pragma once
// A tile of the category-style more-games screen: an app (logo and name) or a category (logo).
#include <memory>

#include "CrossPromotion/MoreGameRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

class ItemCategory : public engine::Behaviour {
public:
    static constexpr const char* kTemplate = "ItemCategory";

    engine::Ref<engine::Button> itemBtn;
    engine::Ref<engine::Image> logoImage;
    std::shared_ptr<engine::Texture> loading;
    engine::Ref<engine::Text> nameTxt;

    void Start() override;
    void SetupItem(int index, const MoreGameCategoryData& data, bool isCategory);

    int index() const { return _index; }
    bool isCategory() const { return _isCategory; }

private:
    int _index = 0;
    ItemText _nameTxt;
    ItemLogo _itemLogo;
    bool _isCategory = false;
    MoreGameCategoryData _moreGameCategoryData;
};
