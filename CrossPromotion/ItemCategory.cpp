/*
 * Fills one more-games tile from a card of the category data and reports taps on it by index.
 * SetupItem copies the data and draws name and logo, while the press callback wired in Start reads
 * the index and the kind at the moment of the tap. A tile filled again therefore reports its
 * latest card without new wiring.
 */
#include "CrossPromotion/ItemCategory.h"

#include <cmath>

#include "CrossPromotion/CrossProUtils.h"
#include "CrossPromotion/Glide.h"
#include "CrossPromotion/MoreGameCategoryEvent.h"
#include "CrossPromotion/MoreGameItemNew.h"
#include "core/utils/Utils.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void ItemCategory::Start() {
    if (!itemBtn) return;
    engine::Ref<ItemCategory> self(this);
    Utils::OnButtonPressed(itemBtn.get(), [self] {
        if (!self) return;
        if (self->_isCategory)
            MoreGameCategoryEvent::InvokeOnCategoryItemClick(self->_index);
        else
            MoreGameCategoryEvent::InvokeOnItemClick(self->_index);
    });
}

void ItemCategory::SetupItem(int index, const MoreGameCategoryData& data, bool isCategory) {
    _moreGameCategoryData = data;
    _index = index;
    _isCategory = isCategory;
    // Index and kind are stored by now, but a card that does not exist changes nothing drawn.
    if (index < 0 || index >= static_cast<int>(data.itemCards.size())) return;
    const ItemCategoryCard& card = data.itemCards[static_cast<size_t>(index)];
    _nameTxt = card.nameTxt;
    _itemLogo = card.itemLogo;
    if (nameTxt) {
        nameTxt->gameObject()->SetActive(!isCategory);
        nameTxt->set_text(_nameTxt.title);
        nameTxt->set_color(CrossProUtils::ColorHexToRGB(_nameTxt.textColor, engine::Color(0, 0, 0, 1)));
        // The size is rounded to a whole number, 23.6 to 24; zero or less keeps the label's own
        // size.
        if (_nameTxt.textSize > 0) nameTxt->set_fontSize(static_cast<int>(std::lround(_nameTxt.textSize)));
    }
    if (!logoImage) return;
    CrossProUtils::SetSize(logoImage->transform()->parent(), isCategory ? data.logoCategorySize : data.logoSize);
    Glide::ForDisplay(_itemLogo.logoUrl, MoreGameItemNew::kCacheFolder, "", loading)->Into(logoImage.get())->start();
}
