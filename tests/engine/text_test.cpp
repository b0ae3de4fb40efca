// Text layout and rasterisation on the installed fonts.
#include <gtest/gtest.h>

#include "platform/engine/render/TextRenderer.h"
#include "platform/headless/SoftwareRenderer.h"

using namespace engine;

namespace {

// Counts pixels more than half opaque, so faint antialiased edges do not pass for drawn text.
int OpaquePixels(const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) n += t.GetPixel(x, y).a > 128;
    }
    return n;
}

class TextTest : public ::testing::Test {
protected:
    // One renderer serves all these tests, so a setting changed on it, such as the cache limits,
    // outlives the test that changed it.
    TextRenderer& text = TextRenderer::Shared();
    // A fatal failure here skips the test body, so missing fonts give one clear message.
    void SetUp() override { ASSERT_TRUE(text.Ready()) << "fonts-dejavu-core must be installed"; }
};

}  // namespace

TEST_F(TextTest, PreferredWidthGrowsWithLength) {
    float previous = 0;
    for (const char* s : {"A", "AB", "ABCD", "ABCDEFGH"}) {
        Vector2 size = text.Measure(s, 32);
        EXPECT_GT(size.x, previous) << s;
        EXPECT_GT(size.y, 30) << s;
        EXPECT_LT(size.y, 50) << s;
        previous = size.x;
    }
    // Doubling the size should about double the width; 1.8 leaves room for rounding and hinting.
    EXPECT_GT(text.Measure("ABCD", 64).x, text.Measure("ABCD", 32).x * 1.8f);
    EXPECT_GT(text.Measure("a\nb", 32).y, text.Measure("a", 32).y * 1.8f);
    EXPECT_EQ(text.Measure("", 32).x, 0);
}

TEST_F(TextTest, CjkFallsBackPerRunAndRenders) {
    struct Case {
        const char* text;
        FontFace face;
    };
    for (Case c : {Case{"こんにちは", FontFace::Japanese}, Case{"안녕하세요", FontFace::Korean},
                   Case{"Tiếng Việt", FontFace::Latin}, Case{"Русский язык", FontFace::Latin}}) {
        TextSettings s;
        s.size = 40;
        TextLayout layout = text.Layout(c.text, s);
        ASSERT_EQ(layout.lines.size(), 1u) << c.text;
        ASSERT_FALSE(layout.lines[0].runs.empty());
        // Japanese and Korean move to their own faces, while Vietnamese accents and Cyrillic stay
        // in the Latin one.
        EXPECT_EQ(layout.lines[0].runs[0].face, c.face) << c.text;
        EXPECT_GT(layout.width, 150) << c.text;
        EXPECT_GT(OpaquePixels(text.RenderToTexture(layout)), 200) << c.text;
    }
    // Mixed text keeps Latin in the Latin face.
    TextLayout mixed = text.Layout("Stage 1 ステージ", TextSettings{});
    ASSERT_EQ(mixed.lines.size(), 1u);
    // At least two, because one line must be split where the script changes; the first and last
    // runs then show which face each part got.
    ASSERT_GE(mixed.lines[0].runs.size(), 2u);
    EXPECT_EQ(mixed.lines[0].runs.front().face, FontFace::Latin);
    EXPECT_EQ(mixed.lines[0].runs.back().face, FontFace::Japanese);
    EXPECT_FALSE(text.FontPath(FontFace::Japanese).empty());
}

TEST_F(TextTest, RichTagsAreStrippedOnlyInRichMode) {
    const std::string source = "<color=#59EE00>Boss</color> <b>x2</b> <size=50>big</size>";
    TextSettings rich;
    TextLayout a = text.Layout(source, rich);
    EXPECT_EQ(a.plainText, "Boss x2 big");
    EXPECT_EQ(TextRenderer::StripTags(source), "Boss x2 big");
    const auto& runs = a.lines.at(0).runs;
    ASSERT_GE(runs.size(), 3u);
    EXPECT_TRUE(runs[0].hasColor);
    EXPECT_EQ(Rgba8::From(runs[0].color), (Rgba8{0x59, 0xEE, 0x00, 255}));
    bool sawBold = false, sawBig = false;
    for (const TextRun& r : runs) {
        // Searches within the run because spaces around the word may belong to it; the sized run
        // below must match exactly.
        sawBold = sawBold || (r.bold && r.text.find("x2") != std::string::npos);
        sawBig = sawBig || (r.size == 50 && r.text == "big");
    }
    EXPECT_TRUE(sawBold);
    EXPECT_TRUE(sawBig);

    TextSettings plain;
    plain.richText = false;
    // With rich text off, the tags are ordinary characters and the text comes back whole.
    EXPECT_EQ(text.Layout(source, plain).plainText, source);
}

TEST_F(TextTest, UnknownOrUnbalancedTagsStayLiteral) {
    struct Case {
        const char* in;
        const char* shown;
    };
    // A tag disappears when its name and value are understood, even if it is never closed:
    // "<color=red>open" shows "open". An unknown name, a bad value or a closing tag without its
    // opener stays visible, and so does the closer of a rejected tag, as in the #GG0000 case.
    const Case cases[] = {
        {"a < b > c", "a < b > c"},
        {"</b>x", "</b>x"},
        {"<colour=red>x", "<colour=red>x"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<size=abc>x", "<size=abc>x"},
        {"<color=red>open", "open"},
        {"<color=#FF000080>a</color>", "a"},
        {"<b>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextRenderer::StripTags(c.in), c.shown) << c.in;
}

TEST_F(TextTest, WrapsAndAlignsInsideTheBox) {
    TextSettings s;
    s.size = 30;
    s.maxWidth = 200;
    s.maxHeight = 400;
    s.alignment = TextAnchor::MiddleCenter;
    TextLayout layout = text.Layout("the quick brown fox jumps over the lazy dog", s);
    ASSERT_GE(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) {
        EXPECT_LE(line.width, 200.5f);
        EXPECT_NEAR(line.x, (200 - line.width) / 2, 0.01f);
        ASSERT_FALSE(line.runs.empty());
        EXPECT_NE(line.runs.front().text.front(), ' ');  // no leading space after a wrap
        EXPECT_NE(line.runs.back().text.back(), ' ');
    }
    // The block is centred as a whole: a height of 100 in the 400 box puts its top at 150.
    EXPECT_NEAR(layout.bounds.y, (400 - layout.height) / 2, 0.01f);

    // A word longer than the box breaks between letters; CJK breaks between characters.
    s.alignment = TextAnchor::LowerRight;
    TextLayout word = text.Layout("WWWWWWWWWWWWWWWWWWWW", s);
    EXPECT_GE(word.lines.size(), 2u);
    // Right alignment makes start plus width land on the box edge, whatever the line's own width.
    EXPECT_NEAR(word.lines.back().x + word.lines.back().width, 200, 0.01f);
    EXPECT_NEAR(word.bounds.y + word.height, 400, 0.01f);
    EXPECT_GE(text.Layout("日本語のテキストを折り返します", s).lines.size(), 2u);
    // A closing mark that would start a line takes the character before it along.
    TextSettings narrow = s;
    narrow.alignment = TextAnchor::UpperLeft;
    // Room for three characters, with one unit to spare for rounding.
    narrow.maxWidth = text.Measure("あああ", s.size).x + 1;
    TextLayout kinsoku = text.Layout("あああ、あ", narrow);
    ASSERT_EQ(kinsoku.lines.size(), 2u);
    // Plain breaking after three characters would put the mark first on line two. The third
    // character moves down with it instead, leaving two on the first line and three on the second.
    EXPECT_EQ(kinsoku.plainText, "ああ\nあ、あ");

    s.wrap = false;
    // The width limit of 200 is still set, so the single line shows that wrap alone decides.
    EXPECT_EQ(text.Layout("the quick brown fox jumps over the lazy dog", s).lines.size(), 1u);
}

TEST_F(TextTest, BestFitPicksTheLargestSizeThatFits) {
    TextSettings s;
    s.maxWidth = 300;
    s.maxHeight = 60;
    s.autoSize = true;
    s.minSize = 10;
    s.maxSize = 80;
    TextLayout fit = text.Layout("Fit me in", s);
    EXPECT_TRUE(fit.fits);
    EXPECT_LT(fit.fontSize, 80);
    EXPECT_GT(fit.fontSize, 10);
    TextSettings bigger = s;
    bigger.autoSize = false;
    // One size up must not fit; together with fit.fits this proves the chosen size is the largest
    // whole one.
    bigger.size = static_cast<float>(fit.fontSize + 1);
    EXPECT_FALSE(text.Layout("Fit me in", bigger).fits);

    EXPECT_TRUE(text.Layout("Hi", s).fits);
    TextLayout tooLong = text.Layout(std::string(400, 'x'), s);
    EXPECT_EQ(tooLong.fontSize, 10);  // nothing fits: the minimum
    EXPECT_FALSE(tooLong.fits);

    s.truncate = true;
    s.autoSize = false;
    s.size = 30;
    TextLayout cut = text.Layout("one two three four five six seven eight nine ten", s);
    // The box is 60 high; the half unit allows for rounding.
    EXPECT_LE(cut.height, 60.5f);
}

TEST_F(TextTest, OutsideTextNeverBreaksLayout) {
    TextSettings plain;
    plain.richText = false;
    // Two bytes that never occur in UTF-8, then a three-byte character missing its last byte, then
    // a tag, which stays literal here, and control characters.
    const std::string bad = std::string("ab\xff\xfe") + "\xe3\x81" + "<b>\r\n\t";
    TextLayout layout = text.Layout(bad, plain);
    // The CR and LF together count as one break, giving two lines, not three.
    EXPECT_EQ(layout.lines.size(), 2u);
    EXPECT_GT(layout.width, 0);
}

TEST_F(TextTest, DrawsRunsThroughTheDrawListAndCachesThem) {
    SoftwareRenderer renderer(200, 60);
    DrawList list;
    TextSettings s;
    s.size = 40;
    s.color = Color::Hex(0xFFFF00);
    TextLayout layout = text.Layout("Hello", s);
    renderer.BeginFrame(Color::black());
    // Queues the glyph images in the list; pixels change when the list is flushed to the renderer.
    text.Draw(list, layout, {10, 5});
    list.Flush(renderer);
    int yellow = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            Rgba8 p = renderer.PixelAt(x, y);
            // Strong red and green with little blue: solid glyph pixels count, darker edges
            // blended with the black background do not.
            yellow += p.r > 200 && p.g > 200 && p.b < 50;
        }
    }
    EXPECT_GT(yellow, 150);

    // The second limit is set very high so that the count of two is what forces runs out.
    text.SetCacheLimits(2, 1 << 30);
    for (const char* w : {"one", "two", "three", "four"}) {
        TextRun run;
        run.text = w;
        run.size = 20;
        // Every run must still render, although four do not fit in the cache together.
        EXPECT_NE(text.RenderRun(run), nullptr);
    }
    EXPECT_LE(text.CachedRuns(), 2u);
    // The renderer is shared, so roomy limits are set again for whatever uses it next.
    text.SetCacheLimits(1024, size_t{64} << 20);
}
