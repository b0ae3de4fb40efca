#pragma once
// Records quads and shapes for one frame and hands them to a backend in order, batching
// consecutive geometry that shares a texture and a clip.
//
// Positions given to the Add* calls are in the list's local space, mapped to screen pixels by
// the current transform (identity = screen pixels). Local space is y down: a Rect's x, y is the
// corner where the top-left of the image goes. Colours are straight alpha and multiply the texels.
#include <array>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Affine2D.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/render/Texture.h"

namespace engine {

// Where a radial fill starts, numbered as the game code expects.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class DrawList {
public:
    void SetTransform(const Affine2D& m) { transform_ = m; }
    const Affine2D& GetTransform() const { return transform_; }

    // While set, every vertex colour is multiplied by top..bottom evaluated at the vertex's
    // local y within area (the gradient effect on images).
    void SetVerticalGradient(Rect area, Color top, Color bottom);
    void ClearGradient() { gradient_.reset(); }

    // Scissor in screen pixels (not transformed), applied in drawing order.
    void PushClipRect(Rect screenRect);
    void PopClipRect();

    // Raw triangles; indices are into vertices. The caller keeps texture alive until Flush.
    void AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // corners in the order top-left, top-right, bottom-right, bottom-left of the image.
    void AddQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Rect uv, Color color);
    void AddQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Rect uv,
                 const std::array<Color, 4>& colors);
    // Holds a reference to the texture until Flush.
    void AddQuad(std::shared_ptr<const Texture> texture, const std::array<Vector2, 4>& corners, Rect uv, Color color);
    void AddRect(Rect rect, Color color);
    void AddImage(const Texture* texture, Rect rect, Rect uv, Color color);

    // Sprite calls keep the sprite's texture alive until Flush.
    void AddSprite(const Sprite& sprite, Rect rect, Color color, bool flipX = false, bool flipY = false);
    // 9-slice: corners keep their size (border pixels x borderScale local units), edges stretch
    // one way, the centre both ways. Borders larger than rect shrink in proportion.
    void AddSlicedQuad(const Sprite& sprite, Rect rect, Color color, float borderScale = 1.0f,
                       bool fillCenter = true);
    // 360-degree radial fill measured on the rect's normalised square, the game code's Radial360.
    void AddFilledRadial(const Sprite& sprite, Rect rect, float fillAmount, bool clockwise,
                         FillOrigin origin, Color color);
    void AddFilledHorizontal(const Sprite& sprite, Rect rect, float fillAmount, bool fromLeft, Color color);
    void AddFilledVertical(const Sprite& sprite, Rect rect, float fillAmount, bool fromBottom, Color color);
    // Vertical gradient over a solid rect, or over the sprite when one is given.
    void AddGradientQuad(Rect rect, Color top, Color bottom, const Sprite* sprite = nullptr);
    // A convex polygon as a triangle fan; uvs has one entry per point (ignored when texture is null).
    void AddConvexPolygon(const Texture* texture, std::span<const Vector2> points,
                          std::span<const Vector2> uvs, Color color);

    // Sends everything to the backend in order, then clears the list (transform and gradient stay).
    void Flush(RenderBackend& backend);
    void Clear();

    // What was recorded up to now, so geometry added after it can be measured or taken back.
    struct Mark {
        size_t commands = 0, vertices = 0, indices = 0;
        size_t lastVertexCount = 0, lastIndexCount = 0;
    };
    Mark GetMark() const;
    // Screen bounds of the vertices added since mark (empty when none).
    Rect BoundsSince(const Mark& mark) const;
    void RewindTo(const Mark& mark);

    size_t BatchCount() const { return commands_.size(); }
    size_t VertexCount() const { return vertices_.size(); }
    size_t IndexCount() const { return indices_.size(); }

private:
    enum class Op { Draw, PushClip, PopClip };
    struct Command {
        Op op = Op::Draw;
        const Texture* texture = nullptr;
        std::shared_ptr<const Texture> keepAlive;
        size_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Rect clip;
    };
    struct Gradient {
        Rect area;
        Color top, bottom;
    };

    // Opens (or continues) a batch for texture and returns the base index for new vertices.
    int Begin(const Texture* texture, const std::shared_ptr<const Texture>& keepAlive);
    void Emit(Vector2 localPos, Color color, Vector2 uv);
    void EmitQuadIndices(int base);
    void AddSpriteQuad(const Sprite& sprite, Rect rect, Rect uv, Color color);
    Color Shade(Vector2 localPos, Color color) const;

    Affine2D transform_;
    std::optional<Gradient> gradient_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Command> commands_;
};

}  // namespace engine
