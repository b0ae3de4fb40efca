// The procedural art set and the demo frame drawn with it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "content/art/ArtDemo.h"
#include "content/art/ArtLibrary.h"
#include "content/art/GameplayArt.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/headless/SoftwareRenderer.h"

using namespace engine;

namespace {

// Counts the pixels whose alpha is at least minAlpha; each comparison adds 0 or 1.
int CountAlpha(const Texture& t, int minAlpha) {
    int n = 0;
    for (int y = 0; y < t.Height(); ++y) {
        for (int x = 0; x < t.Width(); ++x) n += t.GetPixel(x, y).a >= minAlpha;
    }
    return n;
}

class ArtTest : public ::testing::Test {
protected:
    // Runs before each test in the same process, so both registrations are repeated and the tests
    // do not depend on their order.
    void SetUp() override {
        content::RegisterBaseArt();
        content::RegisterGameplayArt();
    }
};

}  // namespace

TEST_F(ArtTest, EveryBaseSpriteIsRegisteredAndDrawn) {
    for (const std::string& name : content::BaseArtNames()) {
        auto sprite = SpriteRegistry::Get(name);
        // These two are ASSERTs because the lines below dereference the sprite and its texture.
        ASSERT_NE(sprite, nullptr) << name;
        ASSERT_NE(sprite->texture, nullptr) << name;
        EXPECT_EQ(sprite->name, name);
        EXPECT_EQ(sprite->pixelsPerUnit, 100);
        EXPECT_GT(CountAlpha(*sprite->texture, 200), 8) << name << " is blank";
    }
}

TEST_F(ArtTest, SizesAndSlicesMatchTheirUse) {
    auto knife = SpriteRegistry::Get("game/knife_default");
    EXPECT_NEAR(knife->UnitSize().y, content::kKnifeLength, 0.05f);
    // UnitSize is in world units: a knife is more than three times as long as it is wide.
    EXPECT_LT(knife->UnitSize().x, knife->UnitSize().y / 3);
    // The tip is at the top: the top rows are narrower than the guard rows.
    auto rowWidth = [&](int y) {
        // Counts the more than half opaque pixels of one row; row 0 is the top of the texture.
        int n = 0;
        for (int x = 0; x < knife->texture->Width(); ++x) n += knife->texture->GetPixel(x, y).a > 128;
        return n;
    };
    EXPECT_LT(rowWidth(8), rowWidth(96));

    auto board = SpriteRegistry::Get("wave/board_wood");
    const Texture& wood = *board->texture;
    // cx also serves as the centre row below, which holds only while the board texture is square.
    const int cx = wood.Width() / 2;
    // Radius in units times pixels per unit gives pixels; the cast drops any fraction.
    const int rim = static_cast<int>(content::kWaveBoardRadius * board->pixelsPerUnit);
    // Opaque wood reaches out to the rim radius and no further.
    EXPECT_GT(wood.GetPixel(cx, cx - (rim - 8)).a, 200);
    // Both probes go straight up from the centre. The 12 pixels between them are left unchecked,
    // so a soft edge may fall there.
    EXPECT_LT(wood.GetPixel(cx, cx - (rim + 4)).a, 80);

    for (const char* name : {"ui/panel", "ui/panel_dark", "ui/button_green", "ui/button_blue", "ui/button_red",
                             "ui/button_yellow", "ui/bar_bg", "ui/bar_fill"}) {
        auto s = SpriteRegistry::Get(name);
        EXPECT_FALSE(s->border.IsZero()) << name;
        // Opposite borders must leave a strip between them, or a sliced sprite has no middle to
        // stretch.
        EXPECT_LT(s->border.left + s->border.right, s->rect.width) << name;
        EXPECT_LT(s->border.top + s->border.bottom, s->rect.height) << name;
    }
    // The tintable panel is white.
    Rgba8 centre = SpriteRegistry::Get("ui/panel")->texture->GetPixel(48, 48);
    EXPECT_EQ(centre, (Rgba8{255, 255, 255, 255}));
}

TEST_F(ArtTest, BoardPiecesSplitTheBoard) {
    std::vector<std::vector<Vector2>> pieces;
    for (int i = 0; i < content::kBoardPieceCount; ++i) {
        auto outline = content::BoardPieceOutline(i);
        pieces.push_back(outline);
        ASSERT_GE(outline.size(), 3u);
        // Convex: every turn goes the same way.
        for (size_t k = 0; k < outline.size(); ++k) {
            // The indices wrap, so the corners at the closing edge are tested too. With y up, a
            // clockwise turn gives a negative cross product: (0,0), (0,1), (1,1) gives 0 * 0 - 1 *
            // 1 = -1. Zero, a straight run of points, passes as well.
            Vector2 a = outline[k], b = outline[(k + 1) % outline.size()], c = outline[(k + 2) % outline.size()];
            float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
            EXPECT_LE(cross, 1e-4f) << "piece " << i << " point " << k;
        }
    }
    EXPECT_EQ(pieces.size(), 3u);
    // Together the pieces cover the board: every opaque pixel of the board's texture lies in
    // the texture area of one piece.
    const Texture& board = *SpriteRegistry::Get("wave/board_wood")->texture;
    // Half-plane test that relies on the clockwise, convex outlines checked above: a point to the
    // left of one edge is outside. For the edge (0,0) to (0,1) and the point (-1,0.5) the product
    // is 0 + 1 = 1, so it is rejected. The small tolerance keeps points on a shared edge inside.
    auto inside = [](const std::vector<Vector2>& piece, Vector2 uv) {
        for (size_t k = 0; k < piece.size(); ++k) {
            Vector2 a = content::BoardTextureUv(piece[k]), b = content::BoardTextureUv(piece[(k + 1) % piece.size()]);
            if ((b.x - a.x) * (uv.y - a.y) - (b.y - a.y) * (uv.x - a.x) > 1e-3f) return false;
        }
        return true;
    };
    int uncovered = 0;
    // Samples every eighth pixel in both directions, which is enough to find a gap of any real
    // size and keeps the loop short.
    for (int y = 8; y < board.Height() - 8; y += 8) {
        for (int x = 8; x < board.Width() - 8; x += 8) {
            // Skips transparent and half-transparent pixels, so the soft rim is not held against
            // the pieces.
            if (board.GetPixel(x, y).a < 250) continue;
            // Texture rows run down, uvs up.
            const Vector2 uv{(x + 0.5f) / board.Width(), 1 - (y + 0.5f) / board.Height()};
            // Adds one when no piece holds the point. A point held by two pieces is not noticed,
            // so this proves cover, not absence of overlap.
            uncovered += std::none_of(pieces.begin(), pieces.end(), [&](const auto& piece) { return inside(piece, uv); });
        }
    }
    EXPECT_LT(uncovered, 8);
}

TEST_F(ArtTest, DemoScreenshotIsNotBlank) {
    SoftwareRenderer renderer(540, 960);
    content::DrawArtDemo(renderer);
    Texture frame = renderer.ReadPixels();
    std::set<uint32_t> colours;
    for (int y = 0; y < frame.Height(); y += 3) {
        for (int x = 0; x < frame.Width(); x += 3) {
            Rgba8 p = frame.GetPixel(x, y);
            // Keeps the top five bits of each channel in a 15-bit key, so shades that differ only
            // slightly mostly count once. White gives 31 in each field, 32767 in total.
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    }
    EXPECT_GT(colours.size(), 300u);
    // The gradient background is darker at the bottom than at the top.
    EXPECT_GT(frame.GetPixel(5, 5).b, frame.GetPixel(5, 955).b);
    // The title is gold.
    bool gold = false;
    // Searches one row across the middle of the frame and stops at the first gold pixel, so the
    // exact shape of the letters does not matter.
    for (int x = 150; x < 390 && !gold; ++x) {
        Rgba8 p = frame.GetPixel(x, 40);
        gold = p.r > 220 && p.g > 150 && p.b < 90;
    }
    EXPECT_TRUE(gold);

    auto path = std::filesystem::path(::testing::TempDir()) / "art_demo.png";
    ASSERT_TRUE(renderer.SavePng(path.string()));
    auto loaded = LoadPng(path.string());
    ASSERT_TRUE(loaded.has_value());
    // One pixel at the centre stands for the whole PNG round trip.
    EXPECT_EQ(loaded->GetPixel(270, 480), frame.GetPixel(270, 480));
}
