/*
 * Lays out a label's text at screen resolution and draws it. Populate and ResolvedFontSize share
 * one cached layout through LayoutAt, which rebuilds it when the text or the settings gathered
 * from the fields and rect differ, so setters need not invalidate anything. PreferredSize lays out
 * afresh and leaves that cache alone. Lengths go into a layout multiplied by the canvas scale, and
 * sizes reported back are divided by it.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace engine {

namespace {
// Decides whether the cached layout can be reused: a value that Settings fills in but this skips
// would leave a stale layout on screen.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.size == b.size && a.maxWidth == b.maxWidth && a.maxHeight == b.maxHeight && a.alignment == b.alignment &&
           a.wrap == b.wrap && a.truncate == b.truncate && a.autoSize == b.autoSize && a.minSize == b.minSize &&
           a.maxSize == b.maxSize && a.richText == b.richText && a.lineSpacing == b.lineSpacing && a.style == b.style &&
           a.cjkFace == b.cjkFace;
}
bool HasTagColours(const TextLayout& layout) {
    for (const TextLine& line : layout.lines)
        for (const TextRun& run : line.runs)
            if (run.hasColor) return true;
    return false;
}
}  // namespace

// Without a canvas the scale is 1. The 0.01 floor keeps the divisions by the scale finite.
float Text::CanvasScale() const {
    Canvas* c = canvas();
    return std::max(0.01f, c ? c->scaleFactor() : 1.0f);
}

TextSettings Text::Settings(float scale) const {
    TextSettings t;
    RectTransform* rt = gameObject()->rectTransform();
    Rect r = rt ? rt->rect() : Rect{};
    t.size = static_cast<float>(fontSize_) * scale;
    t.maxWidth = std::max(0.0f, r.width) * scale;
    t.maxHeight = std::max(0.0f, r.height) * scale;
    t.alignment = alignment_;
    t.wrap = hOverflow_ == HorizontalWrapMode::Wrap;
    t.truncate = vOverflow_ == VerticalWrapMode::Truncate;
    t.autoSize = bestFit_;
    t.minSize = static_cast<float>(minSize_) * scale;
    // A maximum below the minimum is raised to it: min 20 and max 10 give the range 20 to 20.
    t.maxSize = static_cast<float>(std::max(minSize_, maxSize_)) * scale;
    t.richText = richText_;
    t.lineSpacing = lineSpacing_;
    t.style = fontStyle_;
    t.cjkFace = languageHint_ == "Korean" ? FontFace::Korean : FontFace::Japanese;
    return t;
}

// Best fit judges the whole text: truncated lines would always "fit". Lines that still
// overflow at the smallest size are then truncated as usual.
TextLayout Text::Fit(const std::string& text, const TextSettings& s) {
    TextRenderer& tr = TextRenderer::Shared();
    if (!s.autoSize || !s.truncate) return tr.Layout(text, s);
    TextSettings whole = s;
    whole.truncate = false;
    TextLayout layout = tr.Layout(text, whole);
    if (layout.fits) return layout;
    TextSettings cut = s;
    // The second pass must stay at the size the first one ended on, so best fit is switched off.
    cut.autoSize = false;
    cut.size = static_cast<float>(layout.fontSize);
    return tr.Layout(text, cut);
}

const TextLayout& Text::LayoutAt(float scale) const {
    TextSettings s = Settings(scale);
    // The scale needs no key of its own, as it is part of the sizes: font size 14 gives 28 at
    // scale 2 and 14 at scale 1. The returned reference shows new contents after a later rebuild.
    if (!cache_.valid || cache_.text != text_ || !SameSettings(cache_.settings, s)) {
        cache_.layout = Fit(text_, s);
        cache_.text = text_;
        cache_.settings = s;
        cache_.valid = true;
    }
    return cache_.layout;
}

// Preferred sizes ignore best fit and truncation; the width is that of unwrapped lines.
Vector2 Text::PreferredSize(bool wrapped) const {
    float s = CanvasScale();
    TextSettings t = Settings(s);
    t.autoSize = false;
    t.truncate = false;
    t.maxHeight = 0;
    if (!wrapped || !t.wrap) t.maxWidth = 0;
    TextLayout layout = TextRenderer::Shared().Layout(text_, t);
    return Vector2{layout.width, layout.height} / s;
}

float Text::preferredWidth() const { return PreferredSize(false).x; }
float Text::preferredHeight() const { return PreferredSize(true).y; }

int Text::ResolvedFontSize() const {
    float s = CanvasScale();
    // Back from pixels to canvas units, rounded to nearest: 33 pixels at scale 1.5 is 22.
    return static_cast<int>(std::lround(LayoutAt(s).fontSize / s));
}

void Text::Populate(DrawContext& ctx) {
    if (text_.empty()) return;
    RectTransform* rt = gameObject()->rectTransform();
    if (!rt) return;
    float s = CanvasScale();
    const TextLayout& layout = LayoutAt(s);
    if (ctx.keeping()) {
        for (const TextLine& line : layout.lines)
            for (const TextRun& run : line.runs) ctx.Keep(TextRenderer::Shared().RenderRun(run));
    }
    ctx.UseScaledSpace(s);
    Rect box = DrawContext::ToList(rt->rect());
    // The layout is already in pixels, so the origin must be too: a box at x = 10 starts at 20
    // when the scale is 2.
    Vector2 origin{box.x * s, box.y * s};
    if (ctx.overriding() && HasTagColours(layout)) {
        // A shadow is one colour: colour tags do not show through it.
        TextLayout plain = layout;
        for (TextLine& line : plain.lines)
            for (TextRun& run : line.runs) run.hasColor = false;
        TextRenderer::Shared().Draw(ctx.list(), plain, origin, ctx.Tint(color_));
    } else {
        TextRenderer::Shared().Draw(ctx.list(), layout, origin, ctx.Tint(color_));
    }
    ctx.ResetTransform();
}

}  // namespace engine
