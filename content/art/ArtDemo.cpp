/*
 * Paints one still frame by collecting sprites, fills and labels in a DrawList, then flushing it
 * between BeginFrame and EndFrame. Art is looked up by name in SpriteRegistry, so registration has
 * to come first, and a piece whose sprite is missing is left out. The board scene places its
 * sprites through transforms, while the grid and widgets use absolute screen rectangles. Sizes
 * scale from a 540 x 960 layout.
 */
#include "content/art/ArtDemo.h"

#include <algorithm>
#include <cmath>

#include "content/art/ArtLibrary.h"
#include "content/art/GameplayArt.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/RenderBackend.h"
#include "platform/engine/render/TextRenderer.h"

namespace content {

using engine::Affine2D;
using engine::Color;
using engine::DrawList;
using engine::Rect;
using engine::Sprite;
using engine::SpriteRegistry;
using engine::Vector2;

namespace {

// The sprite drawn centred on the current transform's origin at scale px per sprite pixel.
void SpriteAtOrigin(DrawList& list, const Sprite& s, float scale, Color c = Color::white()) {
    float w = s.rect.width * scale, h = s.rect.height * scale;
    // y grows downwards here but pivot.y counts from the sprite's bottom, hence 1 - pivot.y. A 100
    // x 200 sprite with pivot (0.5, 0.25) at scale 1 starts at (-50, -150), leaving 50 px below
    // the origin.
    list.AddSprite(s, {-w * s.pivot.x, -h * (1 - s.pivot.y), w, h}, c);
}

// Takes the smaller of the two ratios, so the sprite keeps its shape and touches the box on one
// axis. A 100 x 200 sprite in a 60 x 60 box gets k = 0.3 and becomes 30 x 60, moved 15 px in from
// the left.
Rect Fit(const Sprite& s, Rect box) {
    float k = std::min(box.width / s.rect.width, box.height / s.rect.height);
    float w = s.rect.width * k, h = s.rect.height * k;
    return {box.x + (box.width - w) / 2, box.y + (box.height - h) / 2, w, h};
}

// Centred in box, shrunk to fit when needed.
void Label(DrawList& list, const std::string& text, Rect box, float size, Color color) {
    auto& tr = engine::TextRenderer::Shared();
    engine::TextSettings s;
    s.autoSize = true;
    s.minSize = 6;
    s.maxSize = size;
    s.maxWidth = box.width;
    s.maxHeight = box.height;
    s.alignment = engine::TextAnchor::MiddleCenter;
    s.wrap = false;
    s.color = color;
    tr.Draw(list, tr.Layout(text, s), {box.x, box.y});
}

// The wave mode's board with a rim of knives and an apple, its rim `radius` px from the centre.
void BoardScene(DrawList& list, Vector2 centre, float radius, float scale) {
    auto board = SpriteRegistry::Get("wave/board_wood");
    auto knife = SpriteRegistry::Get("game/knife_default");
    auto apple = SpriteRegistry::Get("game/apple");
    if (!board || !knife || !apple) return;
    // Screen pixels per sprite pixel that put the board's rim at radius. With a rim 240 sprite
    // pixels out, a radius of 94 gives about 0.39.
    const float boardScale = radius / (kWaveBoardRadius * board->pixelsPerUnit);
    // Stuck knives first, so the board hides their tips; each points at the centre.
    for (float deg : {25.0f, 140.0f, 225.0f, 315.0f}) {
        float a = deg * engine::kDeg2Rad;
        // The knife is drawn at 0.8 of scale, so with a centred pivot it reaches 0.4 of its scaled
        // height each way. Sitting only 0.3 outside the rim, it leaves 0.1 under the board.
        Vector2 at = centre + Vector2{std::cos(a), std::sin(a)} * (radius + knife->rect.height * scale * 0.3f);
        // The turn is applied first, about the knife's own origin, then the move. At 90 degrees,
        // straight below the centre, the turn is zero and the knife stays upright.
        list.SetTransform(Affine2D::Translation(at).Multiply(Affine2D::Rotation(a - engine::kPi / 2)));
        SpriteAtOrigin(list, *knife, scale * 0.8f);
    }
    list.SetTransform(Affine2D::Translation(centre).Multiply(Affine2D::Rotation(0.3f)));
    SpriteAtOrigin(list, *board, boardScale);
    float a = 180 * engine::kDeg2Rad;
    list.SetTransform(Affine2D::Translation(centre + Vector2{std::cos(a), std::sin(a)} * (radius + 18 * scale)));
    SpriteAtOrigin(list, *apple, scale * 0.45f);
    // The knife waiting to be thrown.
    list.SetTransform(Affine2D::Translation(centre + Vector2{0, radius + knife->rect.height * scale * 0.62f}));
    SpriteAtOrigin(list, *knife, scale);
    // The grid and widgets that follow pass absolute rectangles, which would be shifted by the
    // knife's offset if this transform stayed.
    list.SetTransform(Affine2D::Identity());
}

// Seven square cells to a row, so index 8 lands in column 1 of row 1. The 36 base names need six
// rows, which is why the caller allows a height of 6/7 of the width.
void SpriteGrid(DrawList& list, Rect area, float textSize) {
    const auto& names = BaseArtNames();
    const int cols = 7;
    const float cell = area.width / cols;
    auto frame = SpriteRegistry::Get("ui/panel_dark");
    for (size_t i = 0; i < names.size(); ++i) {
        auto sprite = SpriteRegistry::Get(names[i]);
        Rect c{area.x + cell * static_cast<float>(i % cols), area.y + cell * static_cast<float>(i / cols), cell, cell};
        Rect inner{c.x + 3, c.y + 3, c.width - 6, c.height - 6};
        if (frame) list.AddSlicedQuad(*frame, inner, Color::white(), 0.35f);
        // The frame is already drawn, so a missing sprite shows up as an empty cell.
        if (!sprite) continue;
        Rect box{inner.x + 6, inner.y + 5, inner.width - 12, inner.height - textSize - 12};
        list.AddSprite(*sprite, Fit(*sprite, box), Color::white());
        // Without a slash, find returns npos and adding 1 wraps to 0, which keeps the whole name.
        std::string shortName = names[i].substr(names[i].find('/') + 1);
        Label(list, shortName, {inner.x, inner.y + inner.height - textSize - 6, inner.width, textSize + 4}, textSize,
              Color(1, 1, 1, 0.85f));
    }
}

void Widgets(DrawList& list, Rect area, float s) {
    const char* buttons[] = {"ui/button_green", "ui/button_blue", "ui/button_red", "ui/button_yellow"};
    const char* labels[] = {"PLAY", "SHOP", "QUIT", "GIFT"};
    float w = area.width / 4;
    for (int i = 0; i < 4; ++i) {
        auto b = SpriteRegistry::Get(buttons[i]);
        if (!b) continue;
        Rect r{area.x + w * i + 6, area.y, w - 12, area.height * 0.55f};
        list.AddSlicedQuad(*b, r, Color::white(), 0.45f * s);
        // The text box covers just the top 85% of the button, which lifts the label slightly above
        // the middle.
        Label(list, labels[i], {r.x, r.y, r.width, r.height * 0.85f}, 20 * s, Color::white());
    }
    auto bg = SpriteRegistry::Get("ui/bar_bg");
    auto fill = SpriteRegistry::Get("ui/bar_fill");
    auto circle = SpriteRegistry::Get("ui/circle");
    float y = area.y + area.height * 0.66f, h = area.height * 0.3f;
    if (bg && fill) {
        Rect bar{area.x + 8, y, area.width * 0.7f, h * 0.6f};
        list.AddSlicedQuad(*bg, bar, Color::white(), 0.6f * s);
        list.AddFilledHorizontal(*fill, bar, 0.65f, true, Color::Hex(0x5FE06A));
    }
    if (circle) {
        // Raised by 0.3 h so that the dial, 1.2 h tall, shares its centre line with the bar, 0.6 h
        // tall.
        Rect dial{area.x + area.width * 0.8f, y - h * 0.3f, h * 1.2f, h * 1.2f};
        list.AddSprite(*circle, dial, Color(1, 1, 1, 0.2f));
        list.AddFilledRadial(*circle, dial, 0.7f, true, engine::FillOrigin::Top, Color::Hex(0xFFC02E));
    }
}

}  // namespace

void DrawArtDemo(engine::RenderBackend& backend) {
    RegisterBaseArt();
    // BoardScene also needs "wave/board_wood", which is not among the base names.
    RegisterGameplayArt();
    engine::PixelSize size = backend.ScreenSize();
    const float W = static_cast<float>(size.width), H = static_cast<float>(size.height);
    // The tighter axis decides, so a 1080 x 1200 screen gets 1.25 and not 2.
    const float s = std::min(W / 540.0f, H / 960.0f);
    DrawList list;
    backend.BeginFrame(Color::Hex(0x0C1024));
    if (auto bg = SpriteRegistry::Get("bg/gradient")) list.AddSprite(*bg, {0, 0, W, H}, Color::white());
    Label(list, "Torvane", {0, 14 * s, W, 50 * s}, 42 * s, Color::Hex(0xFFC02E));
    BoardScene(list, {W / 2, 185 * s}, 94 * s, 0.75f * s);
    float gridW = std::min(W - 16, 524 * s);
    SpriteGrid(list, {(W - gridW) / 2, 420 * s, gridW, 6 * gridW / 7}, std::max(8.0f, 10 * s));
    Widgets(list, {(W - gridW) / 2, 420 * s + 6 * gridW / 7 + 8 * s, gridW, 90 * s}, s);
    list.Flush(backend);
    backend.EndFrame();
}

}  // namespace content
