#pragma once
// A sprite in the world, placed by its transform (the sprite's pivot at the transform).
#include <cstddef>
#include <memory>
#include <string>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
    void set_sprite(std::nullptr_t) { sprite_.reset(); }
    void set_sprite(const std::string& name);  // from the SpriteRegistry; unknown clears
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void set_flipX(bool v) { flipX_ = v; }
    bool flipY() const { return flipY_; }
    void set_flipY(bool v) { flipY_ = v; }

    // The material's texture swap: the override's picture is drawn over this sprite's
    // geometry (its size and pivot). Null removes it.
    void SetTextureOverride(std::shared_ptr<Sprite> picture) { override_ = std::move(picture); }
    const std::shared_ptr<Sprite>& textureOverride() const { return override_; }

    void Draw(DrawList& list, const Affine2D& worldToPixels) override;
    // World-space box of the sprite under the transform (empty without a sprite).
    Rect bounds() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> override_;
    Color color_ = Color::white();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
