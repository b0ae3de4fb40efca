// The headless screenshot of the running game: written as a PNG of the asked size, a real
// picture on the dark background, and the same picture for the same seed and clock once the
// worker threads are waited for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "core/localization/LocalizationManager.h"
#include "platform/engine/render/CairoArt.h"
#include "tests/support/Harness.h"

namespace {

std::optional<engine::Texture> Shoot(const std::string& name, int width, int height) {
    harness::Config config;
    config.render = true;
    config.width = width;
    config.height = height;
    harness::Harness game(config);
    // The translation table is parsed on worker threads; waiting for them at fixed frames keeps
    // the picture from depending on how fast those threads happen to run.
    constexpr int kFrames = 90;
    int frames = 0;
    for (; frames < 5; ++frames) {
        LocalizationManager* words = LocalizationManager::FindInstance();
        if (words && words->isReady()) break;
        if (words) words->JoinWorkers();
        game.StepFrames(1);
    }
    game.StepFrames(kFrames - frames);
    const std::string path =
        (std::filesystem::path(::testing::TempDir()) / (std::to_string(::getpid()) + "_" + name)).string();
    if (!game.Screenshot(path)) return std::nullopt;
    auto picture = engine::LoadPng(path);
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    return picture;
}

TEST(HeadlessScreenshot, TheHeadlessGameWritesTheSamePictureForTheSameRun) {
    const auto first = Shoot("game_a.png", 360, 640);
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->Width(), 360);
    ASSERT_EQ(first->Height(), 640);

    std::set<int> colours;
    for (int y = 0; y < first->Height(); y += 4)
        for (int x = 0; x < first->Width(); x += 4) {
            const engine::Rgba8 p = first->GetPixel(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    EXPECT_GT(colours.size(), 50u) << "not a blank frame";
    // The corners show the dark, blue-leaning background, fully opaque.
    for (auto [x, y] : {std::pair{2, 2}, std::pair{357, 2}, std::pair{2, 637}, std::pair{357, 637}}) {
        const engine::Rgba8 p = first->GetPixel(x, y);
        EXPECT_EQ(p.a, 255) << x << "," << y;
        EXPECT_LT(p.r + p.g + p.b, 3 * 110) << x << "," << y;
        EXPECT_GE(p.b, p.r) << x << "," << y;
    }

    const auto second = Shoot("game_b.png", 360, 640);
    ASSERT_TRUE(second.has_value());
    int differing = 0;
    for (int y = 0; y < first->Height(); ++y)
        for (int x = 0; x < first->Width(); ++x) differing += first->GetPixel(x, y) == second->GetPixel(x, y) ? 0 : 1;
    EXPECT_EQ(differing, 0) << "a headless run depends on nothing but its seed and clock";
}

}  // namespace
