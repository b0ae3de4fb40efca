#pragma once
// Procedural art: draw with a small vector painter (cairo underneath) into a new Texture.
// Coordinates are texture pixels, origin top-left, y down; angles in radians, clockwise on screen.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/Texture.h"

namespace engine {

struct GradientStop {
    float offset = 0;  // 0..1 along the gradient
    Color color;
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };
// How new paint combines with what is there: Over (normal), Source (replace), Clear (erase),
// Atop (only where something is drawn), DestOut (punch a hole), Multiply, Add.
enum class PaintOp { Over, Source, Clear, Atop, DestOut, Multiply, Add };

class Painter {
public:
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Save();
    void Restore();
    void Translate(float x, float y);
    void Rotate(float radians);
    void Scale(float sx, float sy);

    // Path building.
    void NewPath();
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    void Arc(float cx, float cy, float radius, float angle0, float angle1);
    void ArcNegative(float cx, float cy, float radius, float angle0, float angle1);
    void ClosePath();
    void Rectangle(float x, float y, float w, float h);
    void RoundedRect(float x, float y, float w, float h, float radius);
    void Circle(float cx, float cy, float radius);
    void Ellipse(float cx, float cy, float rx, float ry);
    void Polygon(std::span<const Vector2> points);
    // A star with points tips; the first tip points up, turned by rotation.
    void Star(float cx, float cy, float outer, float inner, int points, float rotation = 0);

    // Paint source.
    void SetColor(Color c);
    void SetLinearGradient(float x0, float y0, float x1, float y1, const std::vector<GradientStop>& stops);
    void SetRadialGradient(float cx0, float cy0, float r0, float cx1, float cy1, float r1,
                           const std::vector<GradientStop>& stops);

    void SetLineWidth(float width);
    void SetLineCap(LineCap cap);
    void SetLineJoin(LineJoin join);
    void SetOperator(PaintOp op);
    void SetEvenOddFill(bool evenOdd);

    void Fill();
    void FillPreserve();
    void Stroke();
    void StrokePreserve();
    void Clip();  // clips to the current path and clears it
    void ResetClip();
    void Paint(float alpha = 1.0f);

private:
    friend Texture PaintTexture(int width, int height, const std::function<void(Painter&)>& draw);
    Painter(void* context, int width, int height) : cr_(context), width_(width), height_(height) {}
    void* cr_;
    int width_, height_;
};

// Draws into a transparent width x height canvas and returns it as a straight-alpha texture.
// Transparent pixels next to drawn ones take their colour, so bilinear filtering leaves no
// dark fringe at the edges.
Texture PaintTexture(int width, int height, const std::function<void(Painter&)>& draw);

// PNG files through cairo. SavePng logs and returns false on failure.
bool SavePng(const Texture& texture, const std::string& path);
std::optional<Texture> LoadPng(const std::string& path);

}  // namespace engine
