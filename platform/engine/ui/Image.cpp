/*
 * Turns a sprite or texture into draw list calls, and derives layout sizes from the same pixel
 * scale. For sprites, the rect is first fitted to the aspect ratio if asked, then the image type
 * picks the drawing call. Raw textures skip the fitting and map a chosen part of the texture onto
 * the full rect. Either kind draws a plain tinted rectangle when it has no picture, except that
 * filled images still honour their fill.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/GameObject.h"

namespace engine {

namespace {
// Canvas units per sprite pixel: the canvas works at 100 reference pixels per unit.
float CanvasUnitsPerPixel(const Sprite& s) { return s.pixelsPerUnit > 0 ? 100.0f / s.pixelsPerUnit : 1.0f; }

// Filled images without a sprite fill a plain white picture, as untextured images do.
const Sprite& WhiteSprite() {
    // Created on first use and kept for the life of the process, so the returned reference stays
    // valid.
    static const std::shared_ptr<Sprite> white =
        Sprite::Create(std::make_shared<Texture>(1, 1, Color::white()), "UIWhite");
    return *white;
}
}  // namespace

// ---- Image ----

void Image::set_sprite(const std::string& name) { sprite_ = SpriteRegistry::Get(name); }

void Image::SetNativeSize() {
    RectTransform* rt = gameObject()->rectTransform();
    if (!sprite_ || !rt) return;
    float k = CanvasUnitsPerPixel(*sprite_);
    // Bringing the anchors together makes sizeDelta the whole size instead of an addition to the
    // span between them.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());  // a native size is a fixed size
    rt->set_sizeDelta({sprite_->rect.width * k, sprite_->rect.height * k});
}

float Image::preferredWidth() const {
    if (!sprite_) return 0;
    float k = CanvasUnitsPerPixel(*sprite_);
    // A sliced image asks only for room for its borders. Borders of 10 and 10 at 200 pixels per
    // unit with multiplier 2 give 20 * 0.5 / 2 = 5.
    if (type_ == Type::Sliced) return (sprite_->border.left + sprite_->border.right) * k / ppuMultiplier_;
    return sprite_->rect.width * k;
}

float Image::preferredHeight() const {
    if (!sprite_) return 0;
    float k = CanvasUnitsPerPixel(*sprite_);
    if (type_ == Type::Sliced) return (sprite_->border.top + sprite_->border.bottom) * k / ppuMultiplier_;
    return sprite_->rect.height * k;
}

Rect Image::DrawnRect() const {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    bool keepsAspect = preserveAspect_ && sprite_ && (type_ == Type::Simple || type_ == Type::Filled || type_ == Type::Tiled);
    // Zero heights leave the rect as it is, since both ratios divide by a height.
    if (!keepsAspect || sprite_->rect.height <= 0 || r.height <= 0) return r;
    float spriteRatio = sprite_->rect.width / sprite_->rect.height;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // A 200x100 sprite in a 100x100 rect has ratio 2 against 1: the height becomes 50, and with
    // pivot.y 0.5 the rect moves by 25. Narrower sprites shrink in width the same way.
    if (spriteRatio > rectRatio) {
        float old = r.height;
        r.height = r.width / spriteRatio;
        r.y += (old - r.height) * pivot.y;
    } else {
        float old = r.width;
        r.width = r.height * spriteRatio;
        r.x += (old - r.width) * pivot.x;
    }
    return r;
}

void Image::Populate(DrawContext& ctx) {
    Rect r = DrawContext::ToList(DrawnRect());
    Color c = ctx.Tint(color_);
    DrawList& list = ctx.list();
    // Handled before the missing sprite check, because a fill without a sprite uses the white one.
    if (type_ == Type::Filled) {
        if (fillAmount_ <= 0) return;
        const Sprite& s = sprite_ ? *sprite_ : WhiteSprite();
        switch (fillMethod_) {
            case FillMethod::Horizontal: list.AddFilledHorizontal(s, r, fillAmount_, fillOrigin_ == 0, c); return;
            case FillMethod::Vertical: list.AddFilledVertical(s, r, fillAmount_, fillOrigin_ == 0, c); return;
            default:
                // The mask keeps the origin within 0..3, so 6 becomes 2.
                list.AddFilledRadial(s, r, fillAmount_, fillClockwise_, static_cast<FillOrigin>(fillOrigin_ & 3), c);
                return;
        }
    }
    if (!sprite_) {
        list.AddRect(r, c);
        return;
    }
    // Without borders there is nothing to slice, so the sprite is drawn whole below.
    if (type_ == Type::Sliced && !sprite_->border.IsZero()) {
        list.AddSlicedQuad(*sprite_, r, c, CanvasUnitsPerPixel(*sprite_) / ppuMultiplier_, fillCenter_);
        return;
    }
    list.AddSprite(*sprite_, r, c);
}

// ---- RawImage ----

void RawImage::SetNativeSize() {
    RectTransform* rt = gameObject()->rectTransform();
    if (!texture_ || !rt) return;
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    // Counts only the visible part: a 256 pixel wide texture with uvRect width 0.5 becomes 128
    // wide.
    rt->set_sizeDelta({texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height});
}

void RawImage::Populate(DrawContext& ctx) {
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    Rect r = DrawContext::ToList(rt->rect());
    Color c = ctx.Tint(color_);
    if (!texture_) {
        ctx.list().AddRect(r, c);
        return;
    }
    // uvRect is y up; the list's texture coordinates run top to bottom.
    Rect uv{uvRect_.x, 1 - (uvRect_.y + uvRect_.height), uvRect_.width, uvRect_.height};
    // The top quarter, uvRect (0, 0.75, 1, 0.25), arrives here with y = 1 - (0.75 + 0.25) = 0.
    ctx.list().AddImage(texture_.get(), r, uv, c);
}

}  // namespace engine
