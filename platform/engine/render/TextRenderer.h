#pragma once
// Text measurement, layout and rasterisation on SDL_ttf (no display needed).
//
// Fonts come from fontconfig: a bold sans (DejaVu Sans Bold) for Latin, Cyrillic and
// Vietnamese, and Noto Sans CJK (Japanese or Korean cut) for any character the Latin font
// lacks, chosen per character run. Sizes are pixels. Lay text out at the size it will be shown
// in screen pixels (UI front ends multiply by their canvas scale) so glyphs stay sharp.
//
// Rich text (when enabled) understands <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name>,
// <b>, <size=N> and their closing tags; anything else, and every tag in plain mode, is shown
// as written.
//
// Thread safety: every public call takes an internal lock, so workers may measure or lay out
// text; drawing into a DrawList belongs to the thread that renders.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/render/DrawList.h"
#include "platform/engine/render/Texture.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold };
enum class FontFace { Latin, Japanese, Korean };

struct TextSettings {
    float size = 32;             // pixels
    float maxWidth = 0;          // box width; 0 = unbounded (no wrapping)
    float maxHeight = 0;         // box height; 0 = unbounded
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;            // break lines at maxWidth (else they overflow)
    bool truncate = false;       // drop lines that do not fit maxHeight
    bool autoSize = false;       // best fit: the largest size in [minSize, maxSize] that fits the box
    float minSize = 10, maxSize = 40;
    bool richText = true;
    float lineSpacing = 1.0f;    // multiple of the font's line height
    Color color = Color::white();
    FontStyle style = FontStyle::Normal;
    // Face for CJK characters the Latin font lacks (Hangul always takes the Korean face):
    // Korean for Korean text, Japanese otherwise.
    FontFace cjkFace = FontFace::Japanese;
};

// A piece of one line drawn with one font, size, weight and colour. Positions are pixels.
struct TextRun {
    std::string text;            // UTF-8
    float x = 0;                 // from the line's left edge
    float y = 0;                 // top of the run's texture below the line's top
    float width = 0;
    int size = 0;
    bool bold = false;
    FontFace face = FontFace::Latin;
    bool hasColor = false;       // a colour tag applies; otherwise the text's colour
    Color color;
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0, y = 0;          // top-left of the line inside the box
    float width = 0, height = 0;
    float baseline = 0;          // from the line's top
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0, height = 0; // content size (widest line, all lines)
    Rect bounds;                 // content rectangle inside the box (may overflow it)
    Vector2 box;                 // box size used for alignment
    int fontSize = 0;            // size used, after auto-size
    bool fits = true;            // content fits the box
    Color color = Color::white();
    std::string plainText;       // the shown characters, tags removed, lines joined by '\n'
};

class TextRenderer {
public:
    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // One renderer for the process, opened on first use.
    static TextRenderer& Shared();

    // False when no font could be opened: layouts then use rough metrics and render nothing.
    bool Ready() const;
    std::string FontPath(FontFace face) const;

    // Preferred size: one line per '\n', no wrapping.
    Vector2 Measure(std::string_view text, float size, FontStyle style = FontStyle::Normal, bool richText = true);
    TextLayout Layout(std::string_view text, const TextSettings& settings);

    // White glyphs with coverage in alpha, cached (least recently used runs are dropped).
    std::shared_ptr<const Texture> RenderRun(const TextRun& run);
    // Queues the layout's runs with the box's top-left at origin (local space of the list).
    // color replaces the layout's colour; tag colours keep their hue and take its alpha.
    void Draw(DrawList& list, const TextLayout& layout, Vector2 origin);
    void Draw(DrawList& list, const TextLayout& layout, Vector2 origin, Color color);
    // The content rectangle as one texture (tests, raw images).
    Texture RenderToTexture(const TextLayout& layout);

    // What rich mode shows: recognised tags removed.
    static std::string StripTags(std::string_view text);

    void SetCacheLimits(size_t maxRuns, size_t maxBytes);
    size_t CachedRuns() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    mutable std::mutex mutex_;
};

}  // namespace engine
