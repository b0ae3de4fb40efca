#pragma once
// A text label. The font follows the text itself (characters the Latin face lacks fall back
// to a CJK face), so a label needs no font setting.
#include <string>

#include "platform/engine/render/TextRenderer.h"  // TextAnchor, FontStyle
#include "platform/engine/ui/Graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void set_text(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void set_fontSize(int s) { fontSize_ = s > 0 ? s : 1; }
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle s) { fontStyle_ = s; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { alignment_ = a; }
    // Rich text: <color=#rrggbb[aa]>, <color=name>, <b>, <size=n>. Off for text from outside the game
    // (player names), which is then shown exactly as written.
    bool supportRichText() const { return richText_; }
    void set_supportRichText(bool v) { richText_ = v; }
    HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode m) { hOverflow_ = m; }
    VerticalWrapMode verticalOverflow() const { return vOverflow_; }
    void set_verticalOverflow(VerticalWrapMode m) { vOverflow_ = m; }
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float v) { lineSpacing_ = v; }
    // Best fit: the largest size in [min, max] at which the text fits the rect.
    bool resizeTextForBestFit() const { return bestFit_; }
    void set_resizeTextForBestFit(bool v) { bestFit_ = v; }
    int resizeTextMinSize() const { return minSize_; }
    void set_resizeTextMinSize(int v) { minSize_ = v > 0 ? v : 1; }
    int resizeTextMaxSize() const { return maxSize_; }
    void set_resizeTextMaxSize(int v) { maxSize_ = v > 0 ? v : 1; }
    // The language the text is in: "Korean" draws CJK characters with the Korean face,
    // anything else with the Japanese one (Hangul always takes the Korean face).
    const std::string& languageHint() const { return languageHint_; }
    void set_languageHint(std::string lang) { languageHint_ = std::move(lang); }

    // Size of the text at fontSize without wrapping (width) / wrapped to the rect's width
    // when horizontalOverflow is Wrap (height), in canvas units.
    float preferredWidth() const override;
    float preferredHeight() const override;
    // The font size actually used (best fit applied) for the current rect.
    int ResolvedFontSize() const;

    void Populate(DrawContext& ctx) override;

private:
    // Screen pixels per canvas unit of this text's canvas (layouts are made at that size).
    float CanvasScale() const;
    TextSettings Settings(float scale) const;
    static TextLayout Fit(const std::string& text, const TextSettings& s);
    Vector2 PreferredSize(bool wrapped) const;
    // The layout for the current rect at scale, reused while nothing it depends on changes.
    const TextLayout& LayoutAt(float scale) const;

    std::string text_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;
    std::string languageHint_;

    struct CachedLayout {
        bool valid = false;
        std::string text;
        TextSettings settings;
        TextLayout layout;
    };
    mutable CachedLayout cache_;
};

}  // namespace engine
