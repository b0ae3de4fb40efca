// The SDL window and renderer, where a display exists (under xvfb-run in CI); the parts that
// need no display always run.
#include <gtest/gtest.h>

#include <cstdlib>

// GCC names the sanitizer with a macro, clang only through __has_feature.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TV_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TV_ASAN)
#include <sanitizer/lsan_interface.h>
#define TV_LSAN_DISABLE() __lsan_disable()
#define TV_LSAN_ENABLE() __lsan_enable()
#else
#define TV_LSAN_DISABLE()
#define TV_LSAN_ENABLE()
#endif

#include "platform/engine/render/DrawList.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

using namespace engine;

TEST(SdlWindowTest, ViewportKeepsNineBySixteen) {
    struct Case {
        PixelSize window;
        PixelRect expected;
    };
    const Case cases[] = {
        {{540, 960}, {0, 0, 540, 960}},
        {{1000, 960}, {230, 0, 540, 960}},   // wide: bars left and right
        {{540, 1200}, {0, 120, 540, 960}},   // tall: bars above and below
        {{0, 0}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SdlWindow::FitViewport(c.window), c.expected) << c.window.width << "x" << c.window.height;
    }
}

TEST(SdlWindowTest, NoDisplayIsReportedNotFatal) {
    const char* display = std::getenv("DISPLAY");
    std::string saved = display ? display : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string savedWayland = wayland ? wayland : "";
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    std::string savedDriver = driver ? driver : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string why;
    EXPECT_FALSE(SdlWindow::DisplayAvailable(why));
    EXPECT_NE(why.find("display"), std::string::npos);
    std::string error;
    EXPECT_EQ(SdlWindow::Create({}, error), nullptr);
    EXPECT_FALSE(error.empty());
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    if (wayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    if (driver) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
}

TEST(SdlWindowTest, DrawsAndReadsBackAFrame) {
    // Without a display, SDL's offscreen driver still runs the real renderer.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // Display drivers keep some allocations for the life of the process; they are not ours.
    TV_LSAN_DISABLE();
    std::string why;
    if (!SdlWindow::DisplayAvailable(why)) {
        TV_LSAN_ENABLE();
        GTEST_SKIP() << why;
    }
    std::string error;
    SdlWindow::Options options;
    options.hidden = true;
    auto window = SdlWindow::Create(options, error);
    ASSERT_NE(window, nullptr) << error;
    auto renderer = SdlRenderer::Create(*window, false, error);
    ASSERT_NE(renderer, nullptr) << error;
    EXPECT_EQ(renderer->ScreenSize(), (PixelSize{540, 960}));  // known before the first frame

    auto texture = std::make_shared<Texture>(4, 4, Color::white());
    DrawList list;
    renderer->BeginFrame(Color::Hex(0x102030));
    ASSERT_EQ(renderer->ScreenSize(), (PixelSize{540, 960}));
    list.AddRect({10, 10, 20, 20}, Color::Hex(0xFF0000));
    list.PushClipRect({100, 100, 10, 10});
    list.AddImage(texture.get(), {90, 90, 40, 40}, {0, 0, 1, 1}, Color::Hex(0x00FF00));
    list.PopClipRect();
    list.Flush(*renderer);
    Texture frame = renderer->ReadPixels();
    renderer->EndFrame();
    ASSERT_EQ(frame.Width(), 540);
    EXPECT_EQ(frame.GetPixel(20, 20), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(frame.GetPixel(5, 5), (Rgba8{0x10, 0x20, 0x30, 255}));
    EXPECT_EQ(frame.GetPixel(105, 105), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame.GetPixel(95, 95), (Rgba8{0x10, 0x20, 0x30, 255}));  // clipped away
    EXPECT_EQ(renderer->CachedTextures(), 1u);

    // A changed texture is uploaded again.
    texture->Fill(Color::Hex(0x0000FF));
    renderer->BeginFrame(Color::black());
    list.AddImage(texture.get(), {0, 0, 40, 40}, {0, 0, 1, 1}, Color::white());
    list.Flush(*renderer);
    EXPECT_EQ(renderer->ReadPixels().GetPixel(20, 20), (Rgba8{0, 0, 255, 255}));
    renderer->EndFrame();

    std::vector<InputEvent> events;
    window->PumpEvents(events);  // must not block or crash with nothing pending
    renderer.reset();
    window.reset();
    TV_LSAN_ENABLE();
}
