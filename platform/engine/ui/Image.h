#pragma once
// Sprite images and raw textures on a canvas.
#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/render/Texture.h"
#include "platform/engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };  // Tiled draws as Simple
    // Numbered like the original engine; Radial90 and Radial180 draw as Radial360.
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    void set_sprite(std::nullptr_t) { sprite_.reset(); }
    // From the SpriteRegistry; an unknown name clears the sprite.
    void set_sprite(const std::string& name);

    Type type() const { return type_; }
    void set_type(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool v) { fillClockwise_ = v; }
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float v) { fillAmount_ = math::Clamp01(v); }
    bool fillCenter() const { return fillCenter_; }
    void set_fillCenter(bool v) { fillCenter_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool v) { preserveAspect_ = v; }
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void set_pixelsPerUnitMultiplier(float v) { ppuMultiplier_ = v > 0.01f ? v : 0.01f; }

    // Sprite pixels in canvas units (100 / pixelsPerUnit each).
    void SetNativeSize();
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Populate(DrawContext& ctx) override;

    // The rect actually covered (preserveAspect fits the sprite inside the rect).
    Rect DrawnRect() const;

private:
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1;
};

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_texture(std::shared_ptr<Texture> t) { texture_ = std::move(t); }
    // 0..1 over the texture, y up like the original engine: (0, 0, 1, 1) = whole texture.
    Rect uvRect() const { return uvRect_; }
    void set_uvRect(Rect r) { uvRect_ = r; }
    void SetNativeSize();

    void Populate(DrawContext& ctx) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
