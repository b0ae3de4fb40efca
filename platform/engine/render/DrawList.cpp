/*
 * Turns rectangles, sprites, fills and polygons into vertices and indices, stored beside an
 * ordered list of draw and clip commands. A shape calls Begin to open or extend a batch, then Emit
 * for its vertices, then appends indices relative to that batch's first vertex. Emit and the index
 * code write to the last command, so Begin has to come first and no clip command may slip in
 * between. Flush replays the commands to a backend and empties the list, while marks let a caller
 * measure or undo what was added since.
 */
#include "platform/engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cuts a sub-rectangle out of uv by fractions of its size. With uv.x 0.5, uv.width 0.25 and
// fractions 0.5 to 1, the result starts at 0.625 and is 0.125 wide.
Rect SubUv(Rect uv, float fx0, float fy0, float fx1, float fy1) {
    return {uv.x + uv.width * fx0, uv.y + uv.height * fy0, uv.width * (fx1 - fx0), uv.height * (fy1 - fy0)};
}

// Corner order is the one AddQuad pairs with its uvs and colours: top-left, top-right,
// bottom-right, bottom-left.
std::array<Vector2, 4> Corners(Rect r) {
    return {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y}, Vector2{r.x + r.width, r.y + r.height},
            Vector2{r.x, r.y + r.height}};
}

// Direction of the radial fill's start, in y-down space.
Vector2 OriginDirection(FillOrigin origin) {
    // Top leaves the switch and shares the final return, which also serves a value outside the
    // enum.
    switch (origin) {
        case FillOrigin::Bottom: return {0, 1};
        case FillOrigin::Right: return {1, 0};
        case FillOrigin::Left: return {-1, 0};
        case FillOrigin::Top: break;
    }
    return {0, -1};
}

// Visually clockwise by angle in a y-down space.
Vector2 Turn(Vector2 v, float angle) {
    // With y down, the usual rotation formula turns clockwise on screen: (0, -1), up, turned by a
    // quarter becomes (1, 0), right.
    float cs = std::cos(angle), sn = std::sin(angle);
    return {v.x * cs - v.y * sn, v.x * sn + v.y * cs};
}

// Where a ray from the centre meets the border of the square [-1, 1]^2.
Vector2 ToSquare(Vector2 dir) {
    // Dividing by the larger component puts that one on the border: (0.5, 0.25) becomes (1, 0.5).
    // A zero vector stays zero instead of dividing by zero.
    float m = std::max(std::fabs(dir.x), std::fabs(dir.y));
    return m > 0 ? dir / m : Vector2{};
}

}  // namespace

void DrawList::SetVerticalGradient(Rect area, Color top, Color bottom) { gradient_ = Gradient{area, top, bottom}; }

Color DrawList::Shade(Vector2 localPos, Color color) const {
    if (!gradient_) return color;
    // Position within the area, clamped, so vertices above it take the top colour and those below
    // it the bottom one. For y 100 and height 50, a vertex at 125 gets t = 0.5. A zero-height area
    // uses the top colour and avoids the division.
    float t = gradient_->area.height != 0 ? math::Clamp01((localPos.y - gradient_->area.y) / gradient_->area.height) : 0;
    return color * Color::Lerp(gradient_->top, gradient_->bottom, t);
}

// A clip command also ends the current batch, because Begin looks only at the last command.
// Geometry on either side of a clip change is therefore never merged.
void DrawList::PushClipRect(Rect screenRect) {
    Command c;
    c.op = Op::PushClip;
    c.clip = screenRect;
    commands_.push_back(std::move(c));
}

void DrawList::PopClipRect() {
    Command c;
    c.op = Op::PopClip;
    commands_.push_back(std::move(c));
}

int DrawList::Begin(const Texture* texture, const std::shared_ptr<const Texture>& keepAlive) {
    // Only the last command may be extended; joining an earlier batch with the same texture would
    // change the drawing order.
    bool reuse = !commands_.empty() && commands_.back().op == Op::Draw && commands_.back().texture == texture;
    if (!reuse) {
        Command c;
        c.texture = texture;
        c.firstVertex = vertices_.size();
        c.firstIndex = indices_.size();
        commands_.push_back(std::move(c));
    }
    Command& cmd = commands_.back();
    // A batch opened through a raw pointer can gain its owner later, when a call holding a
    // shared_ptr extends it. One reference per batch is enough, since its texture is the same
    // throughout.
    if (keepAlive && !cmd.keepAlive) cmd.keepAlive = keepAlive;
    // Indices count from the batch's first vertex, matching the subspan Flush passes on. If the
    // batch starts at vertex 100 and 108 are stored, the next shape's base is 8.
    return static_cast<int>(vertices_.size() - cmd.firstVertex);
}

void DrawList::Emit(Vector2 localPos, Color color, Vector2 uv) {
    // The gradient is sampled at the local position, before the transform, so it turns and scales
    // with the shape. Stored positions are already in screen pixels, and a later SetTransform does
    // not move them.
    vertices_.push_back({transform_.Apply(localPos), Shade(localPos, color), uv});
    commands_.back().vertexCount++;
}

void DrawList::EmitQuadIndices(int base) {
    // Splits the quad along the diagonal from corner 0 to corner 2; the four corners must have
    // been emitted in order just before, starting at base.
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    for (int i : quad) indices_.push_back(base + i);
    commands_.back().indexCount += 6;
}

void DrawList::AddTriangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    int base = Begin(texture, nullptr);
    for (const Vertex& v : vertices) Emit(v.pos, v.color, v.uv);
    for (int i : indices) {
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) continue;  // a bad index would read past the batch
        indices_.push_back(base + i);
        commands_.back().indexCount++;
    }
    // Drop a trailing partial triangle left by skipped indices.
    size_t extra = commands_.back().indexCount % 3;
    // The other shapes add indices in threes, so any remainder comes from this call and sits at
    // the very end of the array. Seven accepted indices lose one and leave two triangles.
    indices_.resize(indices_.size() - extra);
    commands_.back().indexCount -= extra;
}

void DrawList::AddQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Rect uv,
                       const std::array<Color, 4>& colors) {
    int base = Begin(texture, nullptr);
    Emit(corners[0], colors[0], {uv.x, uv.y});
    Emit(corners[1], colors[1], {uv.x + uv.width, uv.y});
    Emit(corners[2], colors[2], {uv.x + uv.width, uv.y + uv.height});
    Emit(corners[3], colors[3], {uv.x, uv.y + uv.height});
    EmitQuadIndices(base);
}

void DrawList::AddQuad(const Texture* texture, const std::array<Vector2, 4>& corners, Rect uv, Color color) {
    AddQuad(texture, corners, uv, {color, color, color, color});
}

void DrawList::AddQuad(std::shared_ptr<const Texture> texture, const std::array<Vector2, 4>& corners, Rect uv,
                       Color color) {
    // Opens the batch with the owning pointer first; the raw-pointer overload below then finds the
    // same texture in the last command and extends that batch, so the reference covers its
    // vertices.
    Begin(texture.get(), texture);
    AddQuad(texture.get(), corners, uv, color);
}

void DrawList::AddRect(Rect rect, Color color) { AddQuad(nullptr, Corners(rect), {0, 0, 1, 1}, color); }

void DrawList::AddImage(const Texture* texture, Rect rect, Rect uv, Color color) {
    AddQuad(texture, Corners(rect), uv, color);
}

void DrawList::AddSpriteQuad(const Sprite& sprite, Rect rect, Rect uv, Color color) {
    Begin(sprite.texture.get(), sprite.texture);
    AddQuad(sprite.texture.get(), Corners(rect), uv, color);
}

void DrawList::AddSprite(const Sprite& sprite, Rect rect, Color color, bool flipX, bool flipY) {
    Rect uv = sprite.UvRect();
    // Moving the origin to the far edge and negating the extent makes the left corners sample the
    // right side. The vertical flip works on the result, so both flips combine.
    if (flipX) uv = {uv.x + uv.width, uv.y, -uv.width, uv.height};
    if (flipY) uv = {uv.x, uv.y + uv.height, uv.width, -uv.height};
    AddSpriteQuad(sprite, rect, uv, color);
}

void DrawList::AddSlicedQuad(const Sprite& sprite, Rect rect, Color color, float borderScale, bool fillCenter) {
    const SpriteBorder& px = sprite.border;
    // Without borders there is nothing to slice, and without a usable texture the border uvs below
    // could not be divided by its size.
    if (px.IsZero() || !sprite.texture || sprite.texture->Empty()) {
        AddSprite(sprite, rect, color);
        return;
    }
    float l = px.left * borderScale, r = px.right * borderScale;
    float t = px.top * borderScale, b = px.bottom * borderScale;
    // Borders that don't fit shrink by a common factor, keeping their ratio: 30 and 10 in a width
    // of 20 become 15 and 5. The sum is also tested against zero because it is the divisor.
    if (l + r > rect.width && l + r > 0) {
        float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (t + b > rect.height && t + b > 0) {
        float k = rect.height / (t + b);
        t *= k;
        b *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + t, rect.y + rect.height - b, rect.y + rect.height};
    Rect uv = sprite.UvRect();
    float tw = static_cast<float>(sprite.texture->Width()), th = static_cast<float>(sprite.texture->Height());
    // The uv cuts use the unscaled border pixels, so a scaled or shrunk corner still shows its
    // whole border art.
    const float us[4] = {uv.x, uv.x + px.left / tw, uv.x + uv.width - px.right / tw, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + px.top / th, uv.y + uv.height - px.bottom / th, uv.y + uv.height};

    Begin(sprite.texture.get(), sprite.texture);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            // Skips cells with no area, such as the column of a zero border or a middle squeezed
            // out by borders that fill the rect.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            Rect cell{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            Rect cellUv{us[col], vs[row], us[col + 1] - us[col], vs[row + 1] - vs[row]};
            AddQuad(sprite.texture.get(), Corners(cell), cellUv, color);
        }
    }
}

void DrawList::AddFilledHorizontal(const Sprite& sprite, Rect rect, float fillAmount, bool fromLeft, Color color) {
    float f = math::Clamp01(fillAmount);
    if (f <= 0) return;
    Rect uv = sprite.UvRect();
    if (fromLeft) {
        AddSpriteQuad(sprite, {rect.x, rect.y, rect.width * f, rect.height}, SubUv(uv, 0, 0, f, 1), color);
    } else {
        // Rect and uv are trimmed by the same fraction, so the image is uncovered rather than
        // squashed. At f = 0.25 and width 100, the quad covers 75 to 100 and samples the last
        // quarter.
        AddSpriteQuad(sprite, {rect.x + rect.width * (1 - f), rect.y, rect.width * f, rect.height},
                      SubUv(uv, 1 - f, 0, 1, 1), color);
    }
}

void DrawList::AddFilledVertical(const Sprite& sprite, Rect rect, float fillAmount, bool fromBottom, Color color) {
    float f = math::Clamp01(fillAmount);
    if (f <= 0) return;
    Rect uv = sprite.UvRect();
    if (fromBottom) {
        // With y down, growing from the bottom means moving the top edge: at f = 0.25 the quad
        // starts three quarters of the way down.
        AddSpriteQuad(sprite, {rect.x, rect.y + rect.height * (1 - f), rect.width, rect.height * f},
                      SubUv(uv, 0, 1 - f, 1, 1), color);
    } else {
        AddSpriteQuad(sprite, {rect.x, rect.y, rect.width, rect.height * f}, SubUv(uv, 0, 0, 1, f), color);
    }
}

void DrawList::AddFilledRadial(const Sprite& sprite, Rect rect, float fillAmount, bool clockwise, FillOrigin origin,
                               Color color) {
    float f = math::Clamp01(fillAmount);
    if (f <= 0) return;
    // A full fill needs no fan, so it becomes a plain quad.
    if (f >= 1) {
        AddSprite(sprite, rect, color);
        return;
    }
    Rect uv = sprite.UvRect();
    Vector2 center = rect.center();
    Vector2 half{rect.width / 2, rect.height / 2};
    auto place = [&](Vector2 sq) {  // square coordinates -> local position and uv
        Vector2 pos = center + Vector2::Scale(sq, half);
        Vector2 t{(sq.x + 1) / 2, (sq.y + 1) / 2};
        return std::pair{pos, Vector2{uv.x + uv.width * t.x, uv.y + uv.height * t.y}};
    };
    const float sign = clockwise ? 1.0f : -1.0f;
    const float end = f * 2 * kPi;
    Vector2 start = OriginDirection(origin);

    // The fan needs a vertex at each square corner it passes, or its edge would cut the corner
    // off. Starts are edge midpoints, so corners lie at 45 degrees and every 90 after. A quarter
    // fill gives 0, 45 and 90 degrees: three rim points, two triangles.
    std::vector<float> angles{0};
    for (float corner = kPi / 4; corner < end; corner += kPi / 2) angles.push_back(corner);
    angles.push_back(end);

    int base = Begin(sprite.texture.get(), sprite.texture);
    auto [cpos, cuv] = place({0, 0});
    Emit(cpos, color, cuv);
    for (float a : angles) {
        // The sweep is measured on the square and stretched to the rect by place, so in a wide
        // rect the rim still passes exactly through the corners.
        auto [pos, tuv] = place(ToSquare(Turn(start, sign * a)));
        Emit(pos, color, tuv);
    }
    for (size_t i = 1; i < angles.size(); ++i) {
        // The centre is vertex base and rim point k is base + 1 + k, so this joins the centre to
        // rim points i - 1 and i.
        indices_.push_back(base);
        indices_.push_back(base + static_cast<int>(i));
        indices_.push_back(base + static_cast<int>(i) + 1);
        commands_.back().indexCount += 3;
    }
}

void DrawList::AddGradientQuad(Rect rect, Color top, Color bottom, const Sprite* sprite) {
    // Follows the corner order, the two top corners first. A gradient set on the list still
    // multiplies these colours.
    std::array<Color, 4> colors{top, top, bottom, bottom};
    if (sprite) {
        Begin(sprite->texture.get(), sprite->texture);
        AddQuad(sprite->texture.get(), Corners(rect), sprite->UvRect(), colors);
        return;
    }
    AddQuad(nullptr, Corners(rect), {0, 0, 1, 1}, colors);
}

void DrawList::AddConvexPolygon(const Texture* texture, std::span<const Vector2> points,
                                std::span<const Vector2> uvs, Color color) {
    if (points.size() < 3) return;
    int base = Begin(texture, nullptr);
    for (size_t i = 0; i < points.size(); ++i) Emit(points[i], color, i < uvs.size() ? uvs[i] : Vector2{});
    // Fans out from point 0, giving two triangles fewer than points: five points yield (0,1,2),
    // (0,2,3) and (0,3,4). Points without a uv were given (0, 0) above.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        indices_.push_back(base);
        indices_.push_back(base + static_cast<int>(i));
        indices_.push_back(base + static_cast<int>(i) + 1);
        commands_.back().indexCount += 3;
    }
}

void DrawList::Flush(RenderBackend& backend) {
    for (const Command& c : commands_) {
        switch (c.op) {
            case Op::PushClip: backend.PushClipRect(c.clip); break;
            case Op::PopClip: backend.PopClipRect(); break;
            case Op::Draw:
                // A batch can hold no indices, for example when AddTriangles rejected them all.
                if (c.indexCount == 0) break;
                backend.DrawGeometry(c.texture, std::span(vertices_).subspan(c.firstVertex, c.vertexCount),
                                     std::span(indices_).subspan(c.firstIndex, c.indexCount));
                break;
        }
    }
    // Clearing only after the replay keeps the spans valid and the held texture references alive
    // during the backend calls.
    Clear();
}

DrawList::Mark DrawList::GetMark() const {
    Mark m{commands_.size(), vertices_.size(), indices_.size()};
    if (!commands_.empty()) {
        // The last batch may keep growing after the mark, so the command count alone could not
        // restore it. Its own counts are saved too.
        m.lastVertexCount = commands_.back().vertexCount;
        m.lastIndexCount = commands_.back().indexCount;
    }
    return m;
}

Rect DrawList::BoundsSince(const Mark& mark) const {
    if (mark.vertices >= vertices_.size()) return {};
    // Seeds the box with the first new vertex, so the origin is not drawn into the bounds by
    // accident.
    float x0 = vertices_[mark.vertices].pos.x, x1 = x0;
    float y0 = vertices_[mark.vertices].pos.y, y1 = y0;
    for (size_t i = mark.vertices + 1; i < vertices_.size(); ++i) {
        const Vector2 p = vertices_[i].pos;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void DrawList::RewindTo(const Mark& mark) {
    commands_.resize(std::min(commands_.size(), mark.commands));
    vertices_.resize(std::min(vertices_.size(), mark.vertices));
    indices_.resize(std::min(indices_.size(), mark.indices));
    // When the marked command is last again, its counts are reset, as later shapes may have
    // extended it. With 4 vertices at the mark and 8 now, it returns to 4. Clip commands recorded
    // after the mark are dropped as well.
    if (!commands_.empty() && commands_.size() == mark.commands) {
        commands_.back().vertexCount = mark.lastVertexCount;
        commands_.back().indexCount = mark.lastIndexCount;
    }
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
}

}  // namespace engine
