// A raw image shows its texture the right way up, and its uv rectangle counts from the
// bottom-left like the rest of UI space.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/headless/SoftwareRenderer.h"

using namespace engine;

namespace {

// 8 x 8 texels, rows from the top: red | green over blue | white.
std::shared_ptr<Texture> Quadrants() {
    // SetPixel counts y from the top, so rows 0 to 3 are the upper half, while uvRect counts from
    // the bottom. The test hinges on that difference.
    auto t = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            Rgba8 c = y < 4 ? (x < 4 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 255, 0, 255})
                            : (x < 4 ? Rgba8{0, 0, 255, 255} : Rgba8{255, 255, 255, 255});
            t->SetPixel(x, y, c);
        }
    // Without smoothing a sample is one pure texel colour, which lets the test compare pixels
    // exactly.
    t->SetSmooth(false);
    return t;
}

TEST(RawImageDraw, TextureIsUprightAndUvRectCountsFromTheBottomLeft) {
    Screen::Reset();
    Engine engine;
    SoftwareRenderer screen(540, 960);
    InstallRendering(engine, &screen);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>();
    RawImage* raw;
    {
        Engine::DeferScope scope;
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
        GameObject* go = GameObject::CreateUI("Raw", canvas->transform());
        // The image has to fill the whole 540 x 960 screen, because the sample points below are
        // worked out from the screen size.
        go->rectTransform()->Stretch();
        raw = go->AddComponent<RawImage>();
        raw->set_texture(Quadrants());
    }
    const Rgba8 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    struct Case {
        Rect uv;
        Rgba8 topLeft, topRight, bottomLeft, bottomRight;
    };
    // For {0, 0, 1, 0.5}, v runs from 0 to 0.5 above the bottom, which is texel rows 4 to 7: blue
    // beside white. Stretched over the screen, both its upper and lower halves show blue, white.
    const Case cases[] = {
        {{0, 0, 1, 1}, red, green, blue, white},
        {{0.5f, 0.5f, 0.5f, 0.5f}, green, green, green, green},  // the upper right quarter
        {{0, 0, 0.5f, 0.5f}, blue, blue, blue, blue},            // the lower left quarter
        {{0, 0, 1, 0.5f}, blue, white, blue, white},             // the lower half
    };
    for (const auto& c : cases) {
        raw->set_uvRect(c.uv);
        // The new uv rectangle reaches the pixels only when a frame is drawn, so step before
        // reading them.
        engine.Step(1.0 / 60.0);
        SCOPED_TRACE(::testing::Message() << "uv " << c.uv.x << "," << c.uv.y << " " << c.uv.width << "x" << c.uv.height);
        // Samples the centres of the screen's quarters: 135 and 405 are 1/4 and 3/4 of 540, 240
        // and 720 the same of 960.
        EXPECT_EQ(screen.PixelAt(135, 240), c.topLeft);
        EXPECT_EQ(screen.PixelAt(405, 240), c.topRight);
        EXPECT_EQ(screen.PixelAt(135, 720), c.bottomLeft);
        EXPECT_EQ(screen.PixelAt(405, 720), c.bottomRight);
    }
    Screen::Reset();
}

}  // namespace
