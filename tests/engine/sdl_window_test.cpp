// The SDL window and renderer, where a display exists (under xvfb-run in CI); the parts that
// need no display always run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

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

#include <SDL2/SDL.h>

#include "content/art/ArtDemo.h"
#include "platform/engine/render/CairoArt.h"
#include "platform/engine/render/DrawList.h"
#include "platform/headless/SoftwareRenderer.h"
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

// Without a display, SDL's offscreen driver still runs the real renderer. Display drivers
// keep some allocations for the life of the process; they are not ours, so leak checks
// pause until the test calls TV_LSAN_ENABLE. False (checks back on) when SDL has no video.
static bool PrepareDisplay(std::string& why) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TV_LSAN_DISABLE();
    if (SdlWindow::DisplayAvailable(why)) return true;
    TV_LSAN_ENABLE();
    return false;
}

static std::unique_ptr<SdlWindow> HiddenWindow(std::string& why) {
    SdlWindow::Options options;
    options.hidden = true;
    return SdlWindow::Create(options, why);
}

TEST(SdlWindowTest, DrawsAndReadsBackAFrame) {
    std::string why;
    if (!PrepareDisplay(why)) GTEST_SKIP() << why;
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

// Window events as the window manager sends them: framing a new window hides and shows it
// (no pause), minimizing and restoring leave and return to the app. A click that focuses the
// window also reaches the game.
TEST(SdlWindowTest, OnlyMinimizingLeavesTheAppAndFocusClicksGoThrough) {
    std::string why;
    if (!PrepareDisplay(why)) GTEST_SKIP() << why;
    auto window = HiddenWindow(why);
    ASSERT_NE(window, nullptr) << why;
    std::vector<InputEvent> drained;
    window->PumpEvents(drained);
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH), "1");

    const auto send = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    };
    for (Uint8 what : {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_HIDDEN,
                       SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_SHOWN}) {
        send(what);
    }
    std::vector<InputEvent> events;
    window->PumpEvents(events);
    std::vector<InputEvent::Type> states;
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Background || e.type == InputEvent::Foreground) states.push_back(e.type);
    }
    EXPECT_EQ(states, (std::vector<InputEvent::Type>{InputEvent::Background, InputEvent::Foreground}));
    window.reset();
    TV_LSAN_ENABLE();
}

namespace {

struct PictureDifference {
    double meanChannel = 0;   // mean absolute difference per channel, 0..255
    double farShare = 0;      // share of pixels whose largest channel difference exceeds 64
};

PictureDifference Compare(const Texture& a, const Texture& b) {
    PictureDifference d;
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

// The window and the headless program must show the same picture: the art demo frame from
// the SDL renderer and from the software renderer agree up to edge antialiasing.
TEST(SdlWindowTest, WindowAndHeadlessDrawTheSamePicture) {
    std::string why;
    if (!PrepareDisplay(why)) GTEST_SKIP() << why;
    auto window = HiddenWindow(why);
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
    TV_LSAN_ENABLE();

    ASSERT_EQ(windowed.Width(), headless.Width());
    ASSERT_EQ(windowed.Height(), headless.Height());
    const PictureDifference d = Compare(windowed, headless);
    EXPECT_LT(d.meanChannel, 3.0);
    EXPECT_LT(d.farShare, 0.01);
    // The background corners must match outright.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{535, 955}, std::pair{4, 955}}) {
        const Rgba8 p = windowed.GetPixel(x, y), q = headless.GetPixel(x, y);
        EXPECT_LE(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 6) << x << "," << y;
    }
    if (::testing::Test::HasFailure()) {
        SavePng(windowed, ::testing::TempDir() + "/window_frame.png");
        SavePng(headless, ::testing::TempDir() + "/headless_frame.png");
    }
    RecordProperty("meanChannelDifference", std::to_string(d.meanChannel));
    RecordProperty("farPixelShare", std::to_string(d.farShare));
}

}  // namespace
