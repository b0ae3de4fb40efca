#pragma once
// A textured convex polygon in the world (break pieces). Several renderers may share one
// Material, so swapping its texture changes all of them at once.
#include <memory>
#include <vector>

#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture.h"

namespace engine {

struct Material {
    std::shared_ptr<Sprite> mainTexture;  // null draws the colour alone
    Color color = Color::white();
};

class PolygonRenderer : public Renderer {
public:
    std::shared_ptr<Material> material;
    // Local points (y up) and, one per point, coordinates 0..1 over the material's sprite
    // with (0, 0) at its bottom-left.
    std::vector<Vector2> points;
    std::vector<Vector2> uvs;
    Color color = Color::white();
    // Applied before the transform: the projection of a piece turned in 3D, seen without
    // perspective (identity by default).
    Matrix2D localProjection;

    void Draw(DrawList& list, const Affine2D& worldToPixels) override;
    Rect bounds() const override;
};

}  // namespace engine
