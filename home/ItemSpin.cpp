/*
 * Writes a wheel slot's picture and label, skipping whichever component is not set.
 */
#include "home/ItemSpin.h"

#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"

void ItemSpin::SetUp(const std::shared_ptr<engine::Sprite>& sprite, const std::string& label) {
    if (image) image->set_sprite(sprite);
    if (text) text->set_text(label);
}
