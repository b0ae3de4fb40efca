/*
 * Draws one card of the older list from its record. SetupItem keeps copies of the card's parts,
 * then paints background, name, description, logo and button; the texts go through Paint, and
 * UpdateName and UpdateDescription can repaint from the copies later. Parts not set on the tile
 * are skipped.
 */
#include "CrossPromotion/MoreGameItem.h"

#include <cmath>

#include "CrossPromotion/CrossProUtils.h"
#include "CrossPromotion/Glide.h"
#include "CrossPromotion/MoreGameItemNew.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

namespace {

const engine::Color kBlack(0, 0, 0, 1);

// Rounds the size to whole units, so 17.5 becomes 18, and leaves the label's own size when the
// record gives zero or less.
void Paint(engine::Text* label, const std::string& text, float size, const std::string& colour) {
    if (!label) return;
    label->set_text(text);
    if (size > 0) label->set_fontSize(static_cast<int>(std::lround(size)));
    label->set_color(CrossProUtils::ColorHexToRGB(colour, kBlack));
}

}  // namespace

void MoreGameItem::SetupItem(int index, const MoreGameData& data) {
    // Checked before anything is stored, so a bad index leaves the previous card whole.
    if (index < 0 || index >= static_cast<int>(data.itemCards.size())) return;
    _index = index;
    _moreGameData = data;
    const ItemCard& card = data.itemCards[static_cast<size_t>(index)];
    _nameTxt = card.nameTxt;
    _descriptionTxt = card.descriptionTxt;
    _itemLogo = card.itemLogo;
    _itemButton = card.itemButton;
    if (cardBgImage) CrossProUtils::SetGradient(cardBgImage->gameObject(), card.bgColor);
    UpdateName();
    UpdateDescription();
    if (logoImage) {
        // The size goes to the logo's parent, whereas the play button's image is sized directly
        // further down.
        CrossProUtils::SetSize(logoImage->transform()->parent(), data.logoSize);
        Glide::ForDisplay(_itemLogo.logoUrl, MoreGameItemNew::kCacheFolder, "", loading)->Into(logoImage.get())->start();
    }
    Paint(playBtnTxt.get(), _itemButton.btnText, _itemButton.btnTextSize, _itemButton.btnTextColor);
    if (playBtnImage) {
        CrossProUtils::SetGradient(playBtnImage->gameObject(), _itemButton.btnBgColor);
        CrossProUtils::SetSize(playBtnImage->transform(), data.btnSize);
    }
}

void MoreGameItem::UpdateName() { Paint(nameTxt.get(), _nameTxt.title, _nameTxt.textSize, _nameTxt.textColor); }

void MoreGameItem::UpdateDescription() {
    Paint(descriptionTxt.get(), _descriptionTxt.title, _descriptionTxt.textSize, _descriptionTxt.textColor);
}
