#pragma once
// A card of the older more-games list ("MoreGames" resource): gradient card, logo, name,
// description and a play button drawn from the card's records. A tap does nothing.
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

class MoreGameItem : public engine::Behaviour {
public:
    engine::Ref<engine::Image> cardBgImage;
    engine::Ref<engine::Image> logoImage;
    engine::Ref<engine::Image> playBtnImage;
    std::shared_ptr<engine::Texture> loading;
    engine::Ref<engine::Text> nameTxt;
    engine::Ref<engine::Text> descriptionTxt;
    engine::Ref<engine::Text> playBtnTxt;
    engine::Ref<engine::Button> itemBtn;

    void SetupItem(int index, const MoreGameData& data);
    void UpdateName();
    void UpdateDescription();

private:
    int _index = 0;
    ItemText _nameTxt;
    ItemText _descriptionTxt;
    ItemLogo _itemLogo;
    ItemButton _itemButton;
    MoreGameData _moreGameData;
};
