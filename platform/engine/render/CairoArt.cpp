/*
 * Draws vector art with cairo into an in-memory image and converts it to a Texture, and moves
 * textures to and from PNG files. PaintTexture owns the surface and context, lends them to the
 * callback through a Painter, then runs FromCairo and BleedEdges on the result. SavePng goes the
 * other way through ToCairo. Painter calls share the context's state: build a path, choose a
 * source, then fill or stroke. Cairo objects are released by hand, so each exit has to destroy
 * what it created.
 */
#include "platform/engine/render/CairoArt.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

#include "platform/engine/Log.h"

namespace engine {

namespace {

// The header keeps the context as void*, so code that includes it does not need cairo.h.
cairo_t* Cr(void* p) { return static_cast<cairo_t*>(p); }

void AddStops(cairo_pattern_t* pattern, const std::vector<GradientStop>& stops) {
    for (const GradientStop& s : stops) {
        cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
    }
}

// Cairo keeps premultiplied native-endian ARGB words; textures keep straight RGBA bytes.
std::vector<uint8_t> FromCairo(cairo_surface_t* surface, int width, int height) {
    // Cairo may hold pending drawing, which must be flushed before the pixels are read directly.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    std::vector<uint8_t> out(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // The stride is in bytes and may exceed width * 4, so the row is found from the byte
        // pointer before the cast.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint8_t* o = &out[(static_cast<size_t>(y) * width + x) * 4];
            o[3] = static_cast<uint8_t>(a);
            // Colour bytes stay at the zeros the vector began with, and the division by alpha
            // below is avoided.
            if (a == 0) continue;
            // Undoes the premultiplication with rounding: c = 64 at a = 128 gives (16320 + 64) /
            // 128 = 128. The min keeps a colour larger than its alpha within a byte.
            auto un = [a](uint32_t c) { return static_cast<uint8_t>(std::min<uint32_t>(255, (c * 255 + a / 2) / a)); };
            o[0] = un((p >> 16) & 255);
            o[1] = un((p >> 8) & 255);
            o[2] = un(p & 255);
        }
    }
    return out;
}

// The reverse of FromCairo. The surface must be ARGB32 and at least as large as the texture, since
// rows are written without bounds checks.
void ToCairo(const Texture& texture, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < texture.Height(); ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
        const uint8_t* in = texture.Pixels() + static_cast<size_t>(y) * texture.Width() * 4;
        for (int x = 0; x < texture.Width(); ++x, in += 4) {
            uint32_t a = in[3];
            // Premultiplies with rounding: 128 at alpha 128 gives (16384 + 127) / 255 = 64, which
            // FromCairo turns back into 128.
            auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pm(in[0]) << 16) | (pm(in[1]) << 8) | pm(in[2]);
        }
    }
    // Tells cairo that the pixels were changed behind its back, so it does not use stale cached
    // content.
    cairo_surface_mark_dirty(surface);
}

// Gives fully transparent pixels the average colour of their drawn neighbours.
void BleedEdges(std::vector<uint8_t>& px, int width, int height) {
    std::vector<uint8_t> source = px;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            size_t i = (static_cast<size_t>(y) * width + x) * 4;
            if (source[i + 3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    size_t j = (static_cast<size_t>(ny) * width + nx) * 4;
                    // Only neighbours with some alpha count, so colour spreads by one pixel and no
                    // further. They weigh the same whatever their alpha: reds of 200 and 100
                    // average to 150.
                    if (source[j + 3] == 0) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += source[j + k];
                    ++n;
                }
            }
            if (n == 0) continue;
            // Alpha is not written, so the pixel stays invisible and only its hidden colour
            // changes.
            for (int k = 0; k < 3; ++k) px[i + k] = static_cast<uint8_t>(sum[k] / n);
        }
    }
}

cairo_operator_t ToCairo(PaintOp op) {
    switch (op) {
        case PaintOp::Source: return CAIRO_OPERATOR_SOURCE;
        case PaintOp::Clear: return CAIRO_OPERATOR_CLEAR;
        case PaintOp::Atop: return CAIRO_OPERATOR_ATOP;
        case PaintOp::DestOut: return CAIRO_OPERATOR_DEST_OUT;
        case PaintOp::Multiply: return CAIRO_OPERATOR_MULTIPLY;
        case PaintOp::Add: return CAIRO_OPERATOR_ADD;
        // Over leaves the switch and shares the final return, which also covers a value outside
        // the enum.
        case PaintOp::Over: break;
    }
    return CAIRO_OPERATOR_OVER;
}

}  // namespace

// Each Save needs a matching Restore; an unmatched Restore puts the context in an error state. The
// current path is not part of the saved state.
void Painter::Save() { cairo_save(Cr(cr_)); }
void Painter::Restore() { cairo_restore(Cr(cr_)); }
void Painter::Translate(float x, float y) { cairo_translate(Cr(cr_), x, y); }
void Painter::Rotate(float radians) { cairo_rotate(Cr(cr_), radians); }
void Painter::Scale(float sx, float sy) {
    // The call is skipped, so later drawing keeps the scale it had before.
    if (sx == 0 || sy == 0) return;  // a singular matrix puts cairo in an error state for good
    cairo_scale(Cr(cr_), sx, sy);
}

void Painter::NewPath() { cairo_new_path(Cr(cr_)); }
void Painter::MoveTo(float x, float y) { cairo_move_to(Cr(cr_), x, y); }
void Painter::LineTo(float x, float y) { cairo_line_to(Cr(cr_), x, y); }
void Painter::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    cairo_curve_to(Cr(cr_), x1, y1, x2, y2, x3, y3);
}
// Runs towards increasing angles, and ArcNegative towards decreasing ones. If the path has a
// current point, cairo first joins it to the start of the arc with a line.
void Painter::Arc(float cx, float cy, float r, float a0, float a1) { cairo_arc(Cr(cr_), cx, cy, r, a0, a1); }
void Painter::ArcNegative(float cx, float cy, float r, float a0, float a1) {
    cairo_arc_negative(Cr(cr_), cx, cy, r, a0, a1);
}
void Painter::ClosePath() { cairo_close_path(Cr(cr_)); }
void Painter::Rectangle(float x, float y, float w, float h) { cairo_rectangle(Cr(cr_), x, y, w, h); }

void Painter::RoundedRect(float x, float y, float w, float h, float radius) {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 40 x 10
    // box with radius 8 gets 5. A negative radius becomes 0.
    float r = std::max(0.0f, std::min({radius, w / 2, h / 2}));
    cairo_t* c = Cr(cr_);
    // Starts afresh, so no line runs in from an earlier point. The arcs go from top right
    // clockwise on screen, and cairo adds the straight sides between them.
    cairo_new_sub_path(c);
    cairo_arc(c, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(c, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(c, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(c, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(c);
}

void Painter::Circle(float cx, float cy, float radius) {
    cairo_new_sub_path(Cr(cr_));
    cairo_arc(Cr(cr_), cx, cy, radius, 0, 2 * kPi);
    cairo_close_path(Cr(cr_));
}

void Painter::Ellipse(float cx, float cy, float rx, float ry) {
    // Besides having nothing to draw, a zero radius would make the scale below singular.
    if (rx <= 0 || ry <= 0) return;
    cairo_t* c = Cr(cr_);
    cairo_save(c);
    cairo_translate(c, cx, cy);
    // A unit circle is stretched into the ellipse. The path keeps its transformed points after the
    // restore, so a later stroke has an even width instead of a stretched one.
    cairo_scale(c, rx, ry);
    cairo_new_sub_path(c);
    cairo_arc(c, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(c);
    cairo_restore(c);
}

void Painter::Polygon(std::span<const Vector2> points) {
    if (points.empty()) return;
    cairo_t* c = Cr(cr_);
    cairo_move_to(c, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(c, points[i].x, points[i].y);
    cairo_close_path(c);
}

void Painter::Star(float cx, float cy, float outer, float inner, int points, float rotation) {
    if (points < 2) return;
    std::vector<Vector2> pts;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        // The -kPi / 2 turns the first tip up, as y points down. Outer and inner corners
        // alternate: 5 points give 10 corners 36 degrees apart, the first at -90 and the next, an
        // inner one, at -54.
        float a = rotation - kPi / 2 + i * kPi / points;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(pts);
}

void Painter::SetColor(Color col) { cairo_set_source_rgba(Cr(cr_), col.r, col.g, col.b, col.a); }

void Painter::SetLinearGradient(float x0, float y0, float x1, float y1, const std::vector<GradientStop>& stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStops(p, stops);
    // The context takes its own reference to the pattern, so the destroy below only drops the
    // local one.
    cairo_set_source(Cr(cr_), p);
    cairo_pattern_destroy(p);
}

void Painter::SetRadialGradient(float cx0, float cy0, float r0, float cx1, float cy1, float r1,
                                const std::vector<GradientStop>& stops) {
    // Offset 0 lies on the first circle and offset 1 on the second.
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    AddStops(p, stops);
    cairo_set_source(Cr(cr_), p);
    cairo_pattern_destroy(p);
}

void Painter::SetLineWidth(float width) { cairo_set_line_width(Cr(cr_), width); }

void Painter::SetLineCap(LineCap cap) {
    cairo_set_line_cap(Cr(cr_), cap == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                                : cap == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                         : CAIRO_LINE_CAP_BUTT);
}

void Painter::SetLineJoin(LineJoin join) {
    cairo_set_line_join(Cr(cr_), join == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                                 : join == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                           : CAIRO_LINE_JOIN_MITER);
}

void Painter::SetOperator(PaintOp op) { cairo_set_operator(Cr(cr_), ToCairo(op)); }
// With even-odd, a shape nested inside another in the same path becomes a hole whatever its
// direction. The rule applies to Clip as well as the fills.
void Painter::SetEvenOddFill(bool evenOdd) {
    cairo_set_fill_rule(Cr(cr_), evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

// Fill and Stroke use up the path. To fill and outline the same shape, call FillPreserve first and
// then Stroke.
void Painter::Fill() { cairo_fill(Cr(cr_)); }
void Painter::FillPreserve() { cairo_fill_preserve(Cr(cr_)); }
void Painter::Stroke() { cairo_stroke(Cr(cr_)); }
void Painter::StrokePreserve() { cairo_stroke_preserve(Cr(cr_)); }
// Intersects with the clip already set, so repeated calls can only shrink it. Restore or ResetClip
// widens it again.
void Painter::Clip() { cairo_clip(Cr(cr_)); }
void Painter::ResetClip() { cairo_reset_clip(Cr(cr_)); }
// Covers the whole clip area with the current source and ignores the path.
void Painter::Paint(float alpha) {
    if (alpha >= 1.0f) {
        cairo_paint(Cr(cr_));
    } else {
        cairo_paint_with_alpha(Cr(cr_), alpha);
    }
}

Texture PaintTexture(int width, int height, const std::function<void(Painter&)>& draw) {
    // Sizes of zero or less become 1, so the surface has at least one pixel.
    width = std::max(1, width);
    height = std::max(1, height);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through an error surface, not a null pointer, and that surface is
    // destroyed like any other.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        Log::Errorf("[Art] Cannot create a {}x{} drawing surface", width, height);
        cairo_surface_destroy(surface);
        return Texture(width, height);
    }
    cairo_t* cr = cairo_create(surface);
    // The Painter borrows the context, which is destroyed below, so the callback must not keep a
    // reference to it.
    Painter painter(cr, width, height);
    if (draw) draw(painter);
    // A cairo error sticks to the context and later drawing calls do nothing. What was drawn
    // before it is still returned.
    if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
        Log::Warningf("[Art] Drawing ended with an error: {}", cairo_status_to_string(cairo_status(cr)));
    }
    cairo_destroy(cr);
    // Copies the pixels out, so this must come before the surface is destroyed.
    std::vector<uint8_t> px = FromCairo(surface, width, height);
    cairo_surface_destroy(surface);
    BleedEdges(px, width, height);
    return Texture(width, height, std::move(px));
}

bool SavePng(const Texture& texture, const std::string& path) {
    if (texture.Empty()) {
        Log::Errorf("[Render] Nothing to save to {}", path);
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, texture.Width(), texture.Height());
    ToCairo(texture, surface);
    cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    // Released before the status check, so both outcomes free it; the status is a plain value and
    // stays usable.
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        Log::Errorf("[Render] Cannot write {}: {}", path, cairo_status_to_string(status));
        return false;
    }
    return true;
}

std::optional<Texture> LoadPng(const std::string& path) {
    cairo_surface_t* loaded = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(loaded) != CAIRO_STATUS_SUCCESS) {
        Log::Warningf("[Render] Cannot read {}: {}", path, cairo_status_to_string(cairo_surface_status(loaded)));
        cairo_surface_destroy(loaded);
        return std::nullopt;
    }
    int w = cairo_image_surface_get_width(loaded), h = cairo_image_surface_get_height(loaded);
    // Normalise any PNG format (RGB24, A8, ...) to ARGB32 before reading the words.
    cairo_surface_t* argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(argb);
    cairo_set_source_surface(cr, loaded, 0, 0);
    // Copies colour and alpha outright instead of blending with the new surface.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Fully transparent pixels come back as black with zero alpha, as premultiplied data holds no
    // colour for them and no edge bleeding is done here.
    std::vector<uint8_t> px = FromCairo(argb, w, h);
    cairo_surface_destroy(argb);
    cairo_surface_destroy(loaded);
    return Texture(w, h, std::move(px));
}

}  // namespace engine
