/*
 * Draws a tinted, optionally textured polygon and reports its bounds. Draw converts
 * sprite-relative uvs to texture uvs and hands the points to the draw list as a fan, so they must
 * form a convex outline in order.
 */
#include "platform/engine/render/PolygonRenderer.h"

#include <algorithm>

namespace engine {

void PolygonRenderer::Draw(DrawList& list, const Affine2D& worldToPixels) {
    if (points.size() < 3) return;
    const Sprite* sprite = material && material->mainTexture && material->mainTexture->texture
                               ? material->mainTexture.get() : nullptr;
    // Stays at zero for an untextured polygon.
    std::vector<Vector2> texCoords(points.size());
    if (sprite) {
        // Sprite coordinates (y up) -> texture coordinates of its region (y down).
        Rect uv = sprite->UvRect();
        for (size_t i = 0; i < points.size(); ++i) {
            Vector2 p = i < uvs.size() ? uvs[i] : Vector2{};
            // Flips y: p.y = 1 maps to uv.y, the region's top edge.
            texCoords[i] = {uv.x + p.x * uv.width, uv.y + (1 - p.y) * uv.height};
        }
    }
    Color tint = material ? color * material->color : color;
    // Read right to left: localProjection, then the object's transform, then pixels. bounds uses
    // the same first two steps.
    list.SetTransform(worldToPixels * ToAffine(transform()->localToWorldMatrix() * localProjection));
    list.AddConvexPolygon(sprite ? sprite->texture.get() : nullptr, points, texCoords, tint);
}

Rect PolygonRenderer::bounds() const {
    if (points.empty()) return {};
    Vector2 lo = points[0], hi = points[0];
    for (Vector2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return TransformedBounds(transform()->localToWorldMatrix() * localProjection, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

}  // namespace engine
