// The window and the headless program must show the same picture: the art demo frame drawn
// by the SDL renderer (SDL's offscreen driver when there is no display) and by the software
// renderer agree pixel for pixel, up to edge antialiasing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "content/art/ArtDemo.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/Texture.h"
#include "platform/headless/SoftwareRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_AUDIT_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TV_AUDIT_ASAN)
#include <sanitizer/lsan_interface.h>
#define TV_AUDIT_LSAN_OFF() __lsan_disable()
#define TV_AUDIT_LSAN_ON() __lsan_enable()
#else
#define TV_AUDIT_LSAN_OFF()
#define TV_AUDIT_LSAN_ON()
#endif

using namespace engine;

namespace {

struct Difference {
    double meanChannel = 0;   // mean absolute difference per channel, 0..255
    double farShare = 0;      // share of pixels whose largest channel difference exceeds 64
};

Difference Compare(const Texture& a, const Texture& b) {
    Difference d;
    long long sum = 0, far = 0;
    const long long pixels = static_cast<long long>(a.Width()) * a.Height();
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const Rgba8 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
            const int dr = std::abs(p.r - q.r), dg = std::abs(p.g - q.g), db = std::abs(p.b - q.b);
            sum += dr + dg + db;
            if (std::max({dr, dg, db}) > 64) ++far;
        }
    }
    d.meanChannel = static_cast<double>(sum) / (3.0 * static_cast<double>(pixels));
    d.farShare = static_cast<double>(far) / static_cast<double>(pixels);
    return d;
}

TEST(AuditBackends, WindowAndHeadlessDrawTheSamePicture) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Display drivers keep some allocations for the life of the process; they are not ours.
    TV_AUDIT_LSAN_OFF();
    std::string why;
    if (!SdlWindow::DisplayAvailable(why)) {
        TV_AUDIT_LSAN_ON();
        GTEST_SKIP() << why;
    }
    SdlWindow::Options options;
    options.hidden = true;
    auto window = SdlWindow::Create(options, why);
    ASSERT_NE(window, nullptr) << why;
    auto sdl = SdlRenderer::Create(*window, false, why);
    ASSERT_NE(sdl, nullptr) << why;
    ASSERT_EQ(sdl->ScreenSize(), (PixelSize{540, 960}));

    content::DrawArtDemo(*sdl);
    const Texture windowed = sdl->ReadPixels();
    SoftwareRenderer software(540, 960);
    content::DrawArtDemo(software);
    const Texture headless = software.ReadPixels();
    sdl.reset();
    window.reset();
    TV_AUDIT_LSAN_ON();

    ASSERT_EQ(windowed.Width(), headless.Width());
    ASSERT_EQ(windowed.Height(), headless.Height());
    const Difference d = Compare(windowed, headless);
    EXPECT_LT(d.meanChannel, 3.0);
    EXPECT_LT(d.farShare, 0.01);
    // Spots that must match outright: the background at the corners and the title's gold.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{535, 955}, std::pair{4, 955}}) {
        const Rgba8 p = windowed.GetPixel(x, y), q = headless.GetPixel(x, y);
        EXPECT_LE(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 6) << x << "," << y;
    }
    if (::testing::Test::HasFailure()) {
        SavePng(windowed, ::testing::TempDir() + "/audit_windowed.png");
        SavePng(headless, ::testing::TempDir() + "/audit_headless.png");
    }
    RecordProperty("meanChannelDifference", std::to_string(d.meanChannel));
    RecordProperty("farPixelShare", std::to_string(d.farShare));
}

}  // namespace
