// Software rasteriser and draw list: what ends up in the pixels.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include "platform/engine/Log.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/DrawList.h"
#include "platform/headless/SoftwareRenderer.h"

using namespace engine;

namespace {

const Color kBackground = Color::Hex(0x102030);
const Color kRed = Color::Hex(0xFF0000);

// Allows a few steps of rounding per channel and ignores alpha, so it can't tell apart pixels that
// differ in opacity alone.
bool Near(Rgba8 p, Color c, int tolerance = 3) {
    Rgba8 e = Rgba8::From(c);
    return std::abs(p.r - e.r) <= tolerance && std::abs(p.g - e.g) <= tolerance && std::abs(p.b - e.b) <= tolerance;
}

std::string Describe(Rgba8 p) {
    return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + "," +
           std::to_string(p.a) + ")";
}

// A texture whose four quadrants have distinct solid colours.
std::shared_ptr<Texture> Quadrants(int size, Color tl, Color tr, Color bl, Color br) {
    // Size 2 gives one texel per colour, which the sampling and fill tests use to know exactly
    // which texel lies under a pixel.
    auto t = std::make_shared<Texture>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool right = x >= size / 2, bottom = y >= size / 2;
            t->SetPixel(x, y, Rgba8::From(bottom ? (right ? br : bl) : (right ? tr : tl)));
        }
    }
    return t;
}

std::shared_ptr<Sprite> WhiteSprite(int size) {
    return Sprite::Create(std::make_shared<Texture>(size, size, Color::white()), "white");
}

// Googletest builds a new fixture for each test, so a transform left set on the list or a clip
// left on the renderer does not reach the next test. Within one test, both objects live on from
// frame to frame.
class RenderTest : public ::testing::Test {
protected:
    SoftwareRenderer renderer{64, 64};
    DrawList list;

    // Runs a whole frame in its required order: clear to the background, record shapes into the
    // list, flush them to the renderer, end. Tests call it repeatedly and expect only the latest
    // shapes, so nothing recorded earlier may survive a flush.
    void Frame(const std::function<void()>& draw) {
        renderer.BeginFrame(kBackground);
        draw();
        list.Flush(renderer);
        renderer.EndFrame();
    }
    Rgba8 At(int x, int y) { return renderer.PixelAt(x, y); }
};

}  // namespace

TEST_F(RenderTest, SolidQuadCoversExactlyItsPixels) {
    Frame([&] { list.AddRect({10, 10, 20, 20}, kRed); });
    EXPECT_TRUE(Near(At(20, 20), kRed));
    // Coverage is half-open: a quad at 10 with width 20 owns pixels 10 to 29, and pixel 30 belongs
    // to whatever comes next.
    EXPECT_TRUE(Near(At(10, 10), kRed));
    EXPECT_TRUE(Near(At(29, 29), kRed));
    EXPECT_TRUE(Near(At(30, 30), kBackground)) << Describe(At(30, 30));
    EXPECT_TRUE(Near(At(9, 20), kBackground));
    EXPECT_TRUE(Near(At(5, 5), kBackground));
    EXPECT_EQ(renderer.ReadPixels().GetPixel(20, 20), At(20, 20));
}

TEST_F(RenderTest, TranslucentShapesBlendOnceAcrossSharedEdges) {
    // Two quads sharing an edge and the diagonal inside each quad must not double-blend.
    Frame([&] {
        // The shared edge at x = 32.5 runs straight through the centres of pixel column 32, the
        // case where both quads could claim a pixel or neither. A tie rule must give it to exactly
        // one.
        list.AddRect({0, 0, 32.5f, 64}, Color(1, 1, 1, 0.5f));
        list.AddRect({32.5f, 0, 31.5f, 64}, Color(1, 1, 1, 0.5f));
    });
    Rgba8 reference = At(5, 40);
    // Pixel (5, 40) lies well inside the first quad. Its red is (255 + 16) / 2, about 135; a
    // column blended twice would read about 195, and a column missed by both quads 16.
    for (int x = 0; x < 64; ++x) {
        for (int y = 0; y < 64; y += 7) ASSERT_EQ(At(x, y), reference) << x << "," << y;
    }
    Rgba8 bg = Rgba8::From(kBackground);
    EXPECT_NEAR(reference.r, (255 + bg.r) / 2, 2);
    EXPECT_NEAR(reference.b, (255 + bg.b) / 2, 2);
}

TEST_F(RenderTest, VertexColoursInterpolate) {
    Frame([&] { list.AddGradientQuad({0, 0, 64, 64}, kRed, Color::Hex(0x0000FF)); });
    EXPECT_GT(At(32, 1).r, 240);
    EXPECT_GT(At(32, 62).b, 240);
    Rgba8 mid = At(32, 32);
    // Colour is taken at the pixel centre, 32.5 / 64 = 0.508 of the way down, so red is about 255
    // * 0.492 = 125 and blue about 130.
    EXPECT_NEAR(mid.r, 125, 6);
    EXPECT_NEAR(mid.b, 130, 6);
    // Rows are uniform: the gradient is vertical.
    EXPECT_EQ(At(3, 20), At(60, 20));
}

TEST_F(RenderTest, TextureSamplingNearestAndBilinear) {
    auto tex = Quadrants(2, kRed, Color::Hex(0x00FF00), Color::Hex(0x0000FF), Color::white());
    tex->SetSmooth(false);
    Frame([&] { list.AddImage(tex.get(), {0, 0, 64, 64}, {0, 0, 1, 1}, Color::white()); });
    EXPECT_TRUE(Near(At(10, 10), kRed));
    EXPECT_TRUE(Near(At(50, 10), Color::Hex(0x00FF00)));
    EXPECT_TRUE(Near(At(10, 50), Color::Hex(0x0000FF)));
    EXPECT_TRUE(Near(At(50, 50), Color::white()));

    tex->SetSmooth(true);
    Frame([&] { list.AddImage(tex.get(), {0, 0, 64, 64}, {0, 0, 1, 1}, Color::white()); });
    // Pixel 2 has its centre at 2.5 / 64 * 2 = 0.08 texels, before the first texel centre at 0.5.
    // There is no neighbour on that side to mix with, so the corner colour stays pure.
    EXPECT_TRUE(Near(At(2, 2), kRed));                     // clamped edge keeps the corner colour
    Rgba8 centre = At(32, 32);                             // all four texels mixed
    // Each channel is full in two of the four texels (red in the red and white ones, for example),
    // so an even mix gives about 128.
    EXPECT_NEAR(centre.r, 128, 10);
    EXPECT_NEAR(centre.g, 128, 10);
    EXPECT_NEAR(centre.b, 128, 10);
}

TEST_F(RenderTest, ChangedTextureIsSampledAgainAndTintMultiplies) {
    auto tex = std::make_shared<Texture>(4, 4, Color::white());
    Frame([&] { list.AddImage(tex.get(), {0, 0, 64, 64}, {0, 0, 1, 1}, Color::Hex(0x00FF00)); });
    EXPECT_TRUE(Near(At(30, 30), Color::Hex(0x00FF00)));
    // The same texture object is repainted between frames. A renderer that kept pixels by address
    // alone would still show white here.
    tex->Fill(kRed);
    Frame([&] { list.AddImage(tex.get(), {0, 0, 64, 64}, {0, 0, 1, 1}, Color::white()); });
    EXPECT_TRUE(Near(At(30, 30), kRed)) << Describe(At(30, 30));
}

TEST_F(RenderTest, TransparentTexelsDoNotDarkenFilteredEdges) {
    // A white disc whose outside is transparent black: the rim must blend towards the
    // background, never through grey.
    Texture disc = PaintTexture(16, 16, [](Painter& p) {
        p.SetColor(Color::white());
        p.Circle(8, 8, 6);
        p.Fill();
    });
    auto tex = std::make_shared<Texture>(std::move(disc));
    Frame([&] { list.AddImage(tex.get(), {0, 0, 64, 64}, {0, 0, 1, 1}, Color::white()); });
    // Row 32 crosses the middle of the disc and so both of its rims. If colour were filtered apart
    // from alpha, a rim sample with alpha 0.1 would have blue 0.1 * 25.5 + 0.9 * 48, about 46,
    // which falls below the limit of 47.
    for (int x = 0; x < 64; ++x) {
        Rgba8 p = At(x, 32);
        Rgba8 bg = Rgba8::From(kBackground);
        ASSERT_GE(p.r, bg.r - 1) << x;
        ASSERT_GE(p.b, bg.b - 1) << x;
    }
}

TEST_F(RenderTest, NineSliceKeepsCornersUnstretched) {
    // 30x30 sprite, 10 px borders: corners red, edges green, centre blue.
    auto tex = std::make_shared<Texture>(30, 30);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            // Counts in how many directions the texel lies in a border: (5, 5) gives 2, a corner;
            // (15, 5) gives 1, an edge; (15, 15) gives 0, the centre.
            int edges = (x < 10 || x >= 20) + (y < 10 || y >= 20);
            tex->SetPixel(x, y, Rgba8::From(edges == 2 ? kRed : edges == 1 ? Color::Hex(0x00FF00) : Color::Hex(0x0000FF)));
        }
    }
    Sprite sprite = *Sprite::Create(tex, "sliced", {0.5f, 0.5f}, 100, {10, 10, 10, 10});
    struct Case {
        float scale;
        int corner;  // corner size on screen
    };
    for (Case c : {Case{1, 10}, Case{2, 20}}) {
        // The last argument scales the borders, not the rect: at 2 the 10 px corners take 20 px on
        // screen, leaving a 24 x 20 centre that still holds the sample at (32, 30).
        Frame([&] { list.AddSlicedQuad(sprite, {0, 0, 64, 60}, Color::white(), c.scale); });
        EXPECT_TRUE(Near(At(2, 2), kRed)) << c.scale;
        EXPECT_TRUE(Near(At(c.corner - 2, c.corner - 2), kRed)) << c.scale;
        EXPECT_TRUE(Near(At(61, 57), kRed)) << c.scale;
        EXPECT_TRUE(Near(At(c.corner + 2, 2), Color::Hex(0x00FF00))) << c.scale << Describe(At(c.corner + 2, 2));
        EXPECT_TRUE(Near(At(32, 58), Color::Hex(0x00FF00))) << c.scale;
        EXPECT_TRUE(Near(At(32, 30), Color::Hex(0x0000FF))) << c.scale;
    }
    // Borders wider than the rect shrink in proportion instead of overlapping.
    Frame([&] { list.AddSlicedQuad(sprite, {0, 0, 10, 10}, Color::white()); });
    // Borders of 10 + 10 do not fit in 10 px, so they are halved to 5 each. The corners then meet
    // in the middle, which is why (2, 2) and (7, 7) are both red with no green or blue between
    // them.
    EXPECT_TRUE(Near(At(2, 2), kRed));
    EXPECT_TRUE(Near(At(7, 7), kRed));
    EXPECT_TRUE(Near(At(12, 12), kBackground));
}

TEST_F(RenderTest, RadialFillCoversTheExpectedQuadrants) {
    auto sprite = WhiteSprite(8);
    struct Case {
        float fill;
        bool clockwise;
        FillOrigin origin;
        bool tl, tr, bl, br;
    };
    // The sweep starts at the origin side and runs in the given direction. Clockwise from the
    // right, 0.75 passes bottom right, bottom left and top left, leaving only the top right empty;
    // clockwise from the bottom, 0.25 fills the bottom left.
    const Case cases[] = {
        {0.25f, true, FillOrigin::Top, false, true, false, false},
        {0.25f, false, FillOrigin::Top, true, false, false, false},
        {0.5f, true, FillOrigin::Top, false, true, false, true},
        {0.25f, true, FillOrigin::Bottom, false, false, true, false},
        {0.75f, true, FillOrigin::Right, true, false, true, true},
        {0.0f, true, FillOrigin::Top, false, false, false, false},
        {1.0f, true, FillOrigin::Top, true, true, true, true},
    };
    for (const Case& c : cases) {
        Frame([&] { list.AddFilledRadial(*sprite, {0, 0, 64, 64}, c.fill, c.clockwise, c.origin, kRed); });
        auto drawn = [&](int x, int y) { return Near(At(x, y), kRed); };
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << " cw " << c.clockwise << " origin "
                                        << static_cast<int>(c.origin));
        // These points are the centres of the four quadrants, far from the sweep's edges, so the
        // result does not depend on how an edge pixel is rounded.
        EXPECT_EQ(drawn(16, 16), c.tl);
        EXPECT_EQ(drawn(48, 16), c.tr);
        EXPECT_EQ(drawn(16, 48), c.bl);
        EXPECT_EQ(drawn(48, 48), c.br);
    }
    // One eighth reaches exactly the top-right corner of the square.
    Frame([&] { list.AddFilledRadial(*sprite, {0, 0, 64, 64}, 0.125f, true, FillOrigin::Top, kRed); });
    // An eighth is 45 degrees from straight up. Seen from the centre, (40, 2) lies at about 16
    // degrees, inside the wedge, and (61, 20) at about 69, outside it.
    EXPECT_TRUE(Near(At(40, 2), kRed));
    EXPECT_TRUE(Near(At(61, 20), kBackground));
}

TEST_F(RenderTest, HorizontalAndVerticalFillCrop) {
    auto sprite = Sprite::Create(Quadrants(2, kRed, Color::Hex(0x00FF00), Color::Hex(0x0000FF), Color::white()), "q");
    sprite->texture->SetSmooth(false);
    // The flag picks the side the fill grows from: true means left here, and bottom in the
    // vertical fill below.
    Frame([&] { list.AddFilledHorizontal(*sprite, {0, 0, 64, 64}, 0.5f, true, Color::white()); });
    EXPECT_TRUE(Near(At(10, 10), kRed));
    EXPECT_TRUE(Near(At(50, 10), kBackground));
    Frame([&] { list.AddFilledHorizontal(*sprite, {0, 0, 64, 64}, 0.5f, false, Color::white()); });
    EXPECT_TRUE(Near(At(10, 10), kBackground));
    EXPECT_TRUE(Near(At(50, 10), Color::Hex(0x00FF00)));  // the image stays in place, only cropped
    Frame([&] { list.AddFilledVertical(*sprite, {0, 0, 64, 64}, 0.5f, true, Color::white()); });
    EXPECT_TRUE(Near(At(10, 10), kBackground));
    EXPECT_TRUE(Near(At(10, 50), Color::Hex(0x0000FF)));
}

TEST_F(RenderTest, ScissorClipsAndNests) {
    Frame([&] {
        list.PushClipRect({0, 0, 32, 32});
        list.AddRect({0, 0, 64, 64}, kRed);
        // Alone this clip would reach to 56 on both axes. Pixel (40, 40) lies inside it but
        // outside the outer clip, so it staying background shows that a nested clip can only
        // narrow the area.
        list.PushClipRect({16, 16, 40, 40});  // intersected: 16..32
        list.AddRect({0, 0, 64, 64}, Color::Hex(0x00FF00));
        list.PopClipRect();
        list.PopClipRect();
        // Drawn after both pops, outside both clips: it shows only if each pop undid its own push.
        list.AddRect({60, 60, 4, 4}, Color::Hex(0x0000FF));
    });
    EXPECT_TRUE(Near(At(8, 8), kRed));
    EXPECT_TRUE(Near(At(20, 20), Color::Hex(0x00FF00)));
    EXPECT_TRUE(Near(At(40, 40), kBackground));
    EXPECT_TRUE(Near(At(40, 8), kBackground));
    EXPECT_TRUE(Near(At(62, 62), Color::Hex(0x0000FF)));

    // An unbalanced pop is reported, not fatal; the next frame starts unclipped.
    renderer.PopClipRect();
    // Leaves an empty clip on the renderer itself. If it lasted into the next frame, nothing of
    // the red rect would show.
    renderer.PushClipRect({0, 0, 0, 0});
    Frame([&] { list.AddRect({0, 0, 64, 64}, kRed); });
    EXPECT_TRUE(Near(At(40, 40), kRed));
}

TEST_F(RenderTest, TransformRotatesAndScales) {
    // A 40x8 bar rotated by 90 degrees about the centre becomes an 8x40 bar.
    list.SetTransform(Affine2D::TRS({32, 32}, kPi / 2, {1, 1}));
    Frame([&] { list.AddRect({-20, -4, 40, 8}, kRed); });
    EXPECT_TRUE(Near(At(32, 14), kRed));
    EXPECT_TRUE(Near(At(32, 50), kRed));
    EXPECT_TRUE(Near(At(14, 32), kBackground));
    EXPECT_TRUE(Near(At(50, 32), kBackground));
}

TEST_F(RenderTest, DegenerateAndBadInputIsHarmless) {
    const Vertex v[] = {{{0, 0}, kRed, {}}, {{64, 0}, kRed, {}}, {{0, 64}, kRed, {}}};
    // The first triangle names vertex 7 although there are only three; the second uses vertex 0
    // twice and has no area. Neither may draw, and the bad index must not be read.
    const int badIndices[] = {0, 1, 7, 0, 0, 1};
    Texture empty;
    Frame([&] {
        renderer.DrawGeometry(nullptr, v, badIndices);
        list.AddImage(&empty, {0, 0, 64, 64}, {0, 0, 1, 1}, kRed);
        list.AddRect({std::nanf(""), 0, 10, 10}, kRed);
        list.AddRect({1e9f, 1e9f, 1e9f, 1e9f}, kRed);
    });
    // The full-screen image from an empty texture would cover this pixel, as would vertices 0, 1,
    // 2 drawn as a triangle, so plain background here rules out both.
    EXPECT_TRUE(Near(At(5, 5), kBackground));
    // Wild texture coordinates clamp to the texture's edges.
    auto tex = std::make_shared<Texture>(2, 2, Color::Hex(0x00FF00));
    Frame([&] {
        list.AddImage(tex.get(), {0, 0, 32, 32}, {std::nanf(""), 0, 1, 1}, Color::white());
        // Values this large do not fit in an int, and converting them directly is undefined in
        // C++, so they must be limited first. The texture is one colour, so whichever texel the
        // clamp picks is green.
        list.AddImage(tex.get(), {32, 0, 32, 32}, {-1e30f, 1e30f, 1e30f, -1e30f}, Color::white());
    });
    EXPECT_TRUE(Near(At(40, 10), Color::Hex(0x00FF00)));
}

TEST(DrawListTest, BatchesBySharedTextureAndClip) {
    auto a = std::make_shared<Texture>(2, 2, Color::white());
    auto b = std::make_shared<Texture>(2, 2, Color::white());
    DrawList list;
    list.AddImage(a.get(), {0, 0, 1, 1}, {0, 0, 1, 1}, Color::white());
    list.AddImage(a.get(), {2, 0, 1, 1}, {0, 0, 1, 1}, Color::white());
    EXPECT_EQ(list.BatchCount(), 1u);
    list.AddImage(b.get(), {4, 0, 1, 1}, {0, 0, 1, 1}, Color::white());
    list.PushClipRect({0, 0, 8, 8});
    list.AddImage(b.get(), {6, 0, 1, 1}, {0, 0, 1, 1}, Color::white());
    // The second image of a joined the first one's batch, but the next three calls add three:
    // another texture, the clip push, and an image under the new clip. That last one cannot join
    // the earlier batch of b although the texture is the same.
    EXPECT_EQ(list.BatchCount(), 4u);
    // A quad takes 4 vertices and 6 indices, so four images make 16 and 24 whether or not they
    // share a batch.
    EXPECT_EQ(list.VertexCount(), 16u);
    EXPECT_EQ(list.IndexCount(), 24u);
}

TEST(DrawListTest, GradientMultipliesEveryVertex) {
    SoftwareRenderer renderer(16, 16);
    DrawList list;
    // Has to be set before the rect is added, as it multiplies the colours of vertices recorded
    // after it. At the centre of row 0 red is 255 * 15.5 / 16, about 247, and at row 15 about 8.
    list.SetVerticalGradient({0, 0, 16, 16}, Color::white(), Color::black());
    renderer.BeginFrame(Color::black());
    list.AddRect({0, 0, 16, 16}, Color::Hex(0xFF0000));
    list.Flush(renderer);
    EXPECT_GT(renderer.PixelAt(8, 0).r, 240);
    EXPECT_LT(renderer.PixelAt(8, 15).r, 16);
}

TEST(Affine2DTest, ComposesAndInverts) {
    // Uneven scale together with a rotation makes the order of the steps matter, so an inverse
    // that undid them in the wrong order would miss p.
    Affine2D m = Affine2D::TRS({10, 5}, 0.7f, {2, 3});
    Vector2 p{3, -4};
    auto inv = m.Inverse();
    ASSERT_TRUE(inv.has_value());
    Vector2 back = inv->Apply(m.Apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
    // Multiply applies the right-hand side first.
    Vector2 q = Affine2D::Translation({1, 0}).Multiply(Affine2D::Scale(2, 2)).Apply({1, 1});
    EXPECT_EQ(q, Vector2(3, 2));
    // A zero scale flattens the x axis, so points can't be recovered and the result is an empty
    // optional.
    EXPECT_FALSE(Affine2D::Scale(0, 1).Inverse().has_value());
}

TEST(TextureTest, CopiesGetNewIdsAndWritesBumpTheVersion) {
    Texture a(4, 4, Color::white());
    Texture b = a;
    // A copy can be changed apart from its source, so the two need ids that tell them apart, even
    // while their pixels are equal.
    EXPECT_NE(a.Id(), b.Id());
    uint64_t v = a.Version();
    a.SetPixel(1, 1, {1, 2, 3, 4});
    EXPECT_GT(a.Version(), v);
    EXPECT_EQ(a.GetPixel(1, 1), (Rgba8{1, 2, 3, 4}));
    EXPECT_EQ(a.GetPixel(-1, 9), Rgba8{});  // outside reads as transparent
    // A 3 x 3 image needs 3 * 3 * 4 = 36 bytes and gets 5.
    Texture wrong(3, 3, std::vector<uint8_t>(5, 255));  // size mismatch gives a cleared image
    EXPECT_EQ(wrong.GetPixel(0, 0), Rgba8{});
}

TEST(TextureTest, PngRoundTrip) {
    Texture t(5, 3, Color(0.2f, 0.4f, 0.6f, 1));
    // The marked pixel is the last one of an image that is not square, so swapped sides or flipped
    // rows would move it.
    t.SetPixel(4, 2, {255, 0, 0, 128});
    auto path = std::filesystem::path(::testing::TempDir()) / "render_roundtrip.png";
    ASSERT_TRUE(SavePng(t, path.string()));
    auto loaded = LoadPng(path.string());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->Width(), 5);
    EXPECT_EQ(loaded->Height(), 3);
    EXPECT_EQ(loaded->GetPixel(0, 0), t.GetPixel(0, 0));
    EXPECT_EQ(loaded->GetPixel(4, 2).a, 128);
    EXPECT_NEAR(loaded->GetPixel(4, 2).r, 255, 2);
    // File errors come back as false or an empty optional, not as an exception.
    EXPECT_FALSE(SavePng(t, "/nonexistent-dir/x.png"));
    EXPECT_FALSE(LoadPng("/nonexistent-dir/x.png").has_value());
}

TEST(SpriteRegistryTest, MissingNamesAreLoggedOnce) {
    // Other tests in this process may rely on registered art: put it back afterwards.
    std::vector<std::pair<std::string, std::shared_ptr<Sprite>>> saved;
    // The shared pointers keep the sprites alive while the registry is cleared. The checks below
    // are EXPECTs, which carry on after a failure, so the restoring loop at the end is still
    // reached.
    for (const std::string& n : SpriteRegistry::Names()) saved.emplace_back(n, SpriteRegistry::Get(n));
    SpriteRegistry::Clear();
    auto s = Sprite::Create(std::make_shared<Texture>(200, 100), "x", {0.5f, 0.5f}, 100);
    SpriteRegistry::Register("x", s);
    EXPECT_EQ(SpriteRegistry::Get("x"), s);
    EXPECT_TRUE(SpriteRegistry::Has("x"));
    // At 100 pixels per unit, 200 x 100 pixels become 2 x 1 units. The pivot in the middle puts
    // the origin there, so the bounds start at (-1, -0.5).
    EXPECT_EQ(s->UnitSize(), Vector2(2, 1));
    EXPECT_EQ(s->LocalBounds(), (Rect{-1, -0.5f, 2, 1}));

    Log::StartCapture();
    Log::ClearCaptured();
    EXPECT_EQ(SpriteRegistry::Get("nope"), nullptr);
    EXPECT_EQ(SpriteRegistry::Get("nope"), nullptr);
    size_t lines = 0;
    // Counts only lines that hold the quoted name, so other log output does not disturb the
    // result. The comparison adds 1 or 0 per line, and two failed lookups must total 1.
    for (const LogLine& l : Log::Captured()) lines += l.text.find("\"nope\"") != std::string::npos;
    Log::StopCapture();
    EXPECT_EQ(lines, 1u);
    // Removes the test's own sprite before the saved ones go back, so "x" does not stay behind for
    // later tests.
    SpriteRegistry::Clear();
    EXPECT_FALSE(SpriteRegistry::Has("x"));
    for (auto& [name, sprite] : saved) SpriteRegistry::Register(name, sprite);
}

// The eight-pixel spans must give the very bytes of the one-pixel path: turned, scaled and
// tinted quads over random translucent textures, smooth and nearest, over translucent fills.
TEST(SoftwareRendererSpans, WideSpansDrawTheSameBytesAsSinglePixels) {
    std::minstd_rand random(7);
    // The fixed seed, and the left-to-right order that braces guarantee for the four calls, make
    // the texels the same on every run. Alpha is random too, so blending is exercised as well as
    // sampling.
    auto noise = [&random](int w, int h, bool smooth) {
        auto t = std::make_shared<Texture>(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                t->SetPixel(x, y, {static_cast<uint8_t>(random()), static_cast<uint8_t>(random()),
                                   static_cast<uint8_t>(random()), static_cast<uint8_t>(random())});
        t->SetSmooth(smooth);
        return t;
    };
    const std::shared_ptr<Texture> textures[] = {noise(37, 23, true), noise(8, 256, true), noise(16, 16, false)};
    // Paints the whole scene with its own renderer and list. The textures are made once outside
    // and shared, so the span setting is the only difference between the two runs.
    auto draw = [&](bool wide) {
        // A row of 203 pixels is 25 spans of eight and 3 left over, so a full row can't be drawn
        // in wide spans alone.
        SoftwareRenderer renderer(203, 157);
        renderer.UseWideSpans(wide);
        DrawList list;
        renderer.BeginFrame(kBackground);
        for (int i = 0; i < 60; ++i) {
            const float x = static_cast<float>(i * 37 % 190), y = static_cast<float>(i * 53 % 150);
            const Color tint(1.0f - (i % 5) * 0.2f, 1.0f - (i % 3) * 0.3f, 1, i % 4 ? 1.0f : 0.55f);
            // Every third quad is upright, where rows are read straight instead of gathered.
            const float turn = i % 3 == 0 ? 0.0f : i * 0.37f;
            list.SetTransform(Affine2D::TRS({x, y}, turn, {0.5f + (i % 7) * 0.4f, 0.6f + (i % 3) * 0.5f}));
            // Both rectangles pass the texture's sides by 0.1, which brings in clamping. The first
            // runs from 1.1 down to -0.1 and so mirrors the image.
            const Rect uv = i % 5 == 0 ? Rect{1.1f, 0, -1.2f, 1} : Rect{-0.1f, 0, 1.2f, 1};
            if (i % 6 == 5) {
                list.AddRect({-30, -20, 60, 40}, Color(0.2f, 0.7f, 0.4f, 0.45f));
            } else {
                list.AddImage(textures[i % 3].get(), {-40, -25, 80, 50}, uv, i % 2 ? Color::white() : tint);
            }
        }
        list.Flush(renderer);
        renderer.EndFrame();
        return renderer.ReadPixels();
    };
    const Texture wide = draw(true), narrow = draw(false);
    ASSERT_EQ(wide.Width(), narrow.Width());
    // Compares bytes exactly, without the tolerance used elsewhere, since the two paths must round
    // alike. The cast comes first so that the size is multiplied as size_t.
    EXPECT_EQ(0, std::memcmp(wide.Pixels(), narrow.Pixels(), static_cast<size_t>(wide.Width()) * wide.Height() * 4));
}

TEST(DeferredTexture, PaintsOnceOnFirstUseAndCopiesCarryThePixels) {
    int paints = 0;
    // The size is given apart from the paint function, so the width can be asked for without
    // painting. The function holds a reference to paints, which therefore has to outlive the
    // texture.
    Texture texture(2, 1, [&paints] {
        ++paints;
        return Texture(2, 1, Color::white());
    });
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_FALSE(texture.Painted());
    EXPECT_EQ(paints, 0);
    // This first pixel read is what runs the paint function. The copy and the move below come
    // after it, so they must take over finished pixels; painting again would raise the count above
    // 1.
    EXPECT_EQ(texture.GetPixel(1, 0), (Rgba8{255, 255, 255, 255}));
    const Texture copy(texture);
    Texture moved(std::move(texture));
    EXPECT_EQ(copy.GetPixel(0, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(moved.GetPixel(0, 0), (Rgba8{255, 255, 255, 255}));
    EXPECT_EQ(paints, 1);
}
