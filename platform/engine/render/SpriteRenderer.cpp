/*
 * Draws a sprite at its transform and reports its world box; both take their geometry from
 * LocalBox, so flips move them alike.
 */
#include "platform/engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::set_sprite(const std::string& name) { sprite_ = SpriteRegistry::Get(name); }

namespace {
// The sprite's box around the pivot, mirrored about the pivot by the flips.
Rect LocalBox(const Sprite& s, bool flipX, bool flipY) {
    Rect b = s.LocalBounds();
    // A box from -2 to 6 becomes -6 to 2: x = -(-2 + 8).
    if (flipX) b.x = -(b.x + b.width);
    if (flipY) b.y = -(b.y + b.height);
    return b;
}
}  // namespace

void SpriteRenderer::Draw(DrawList& list, const Affine2D& worldToPixels) {
    if (!sprite_ || !sprite_->texture) return;
    const Sprite& picture = override_ && override_->texture ? *override_ : *sprite_;
    // kFlipY cancels the flip in FlipRect, so the sprite lands upright in world space before
    // worldToPixels applies.
    list.SetTransform(worldToPixels * ToAffine(transform()->localToWorldMatrix()) * kFlipY);
    list.AddSprite(picture, FlipRect(LocalBox(*sprite_, flipX_, flipY_)), color_, flipX_, flipY_);
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    return TransformedBounds(transform()->localToWorldMatrix(), LocalBox(*sprite_, flipX_, flipY_));
}

}  // namespace engine
