// The rendering front end: canvases, images, masks, effects, sprites, particles and the
// skeleton stand-in, checked through the software renderer's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/render/AnimationState.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/PolygonRenderer.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/render/SpriteRenderer.h"
#include "platform/engine/render/TextRenderer.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GradientEffect.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/SkeletonGraphic.h"
#include "platform/engine/ui/Text.h"
#include "platform/headless/SoftwareRenderer.h"

using namespace engine;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
// A grey of about 26 out of 255. It differs from black by more than the tolerance of Near, so an
// unpainted pixel is told apart from one painted black.
constexpr Color kBackground{0.1f, 0.1f, 0.1f, 1};

// At 100 pixels per unit, a 100 x 100 sprite is one world unit square, with its pivot in the
// middle.
std::shared_ptr<Sprite> SolidSprite(int w, int h, Color c, float ppu = 100) {
    return Sprite::Create(std::make_shared<Texture>(w, h, c), "solid", {0.5f, 0.5f}, ppu);
}

// Near a colour, within a few steps of 255.
::testing::AssertionResult Near(Rgba8 got, Color want, int tolerance = 4) {
    // Red, green and blue must each lie within the tolerance, so one channel that is off fails the
    // check; alpha is not compared.
    Rgba8 w = Rgba8::From(want);
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(got.r, w.r) <= tolerance && d(got.g, w.g) <= tolerance && d(got.b, w.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << int(got.r) << ", " << int(got.g) << ", " << int(got.b)
                                         << ") expected (" << int(w.r) << ", " << int(w.g) << ", " << int(w.b) << ")";
}

// Base for the drawing tests, with an engine, a main camera and a software screen of 540 x 960. A
// test builds canvases or world objects, calls Frame, then reads pixels with PixelAt, which counts
// rows downwards, or AtCanvas, which takes canvas units with y up.
class UiRender : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen is reached through static calls and outlives a single test, so it is reset here
        // and again in TearDown; a size set by one test would otherwise carry over to the next.
        Screen::Reset();
        system = InstallRendering(engine, &screen);
        GameObject* cam = GameObject::Create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform()->set_position({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        // Size 5 is half the visible height, so 10 world units cover 960 rows: 96 pixels per unit,
        // with the world origin at pixel (270, 480).
        camera->set_orthographicSize(5);
        camera->set_backgroundColor(kBackground);
    }
    void TearDown() override { Screen::Reset(); }

    // A 1080 x 1920 reference canvas.
    Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        Engine::DeferScope scope;
        GameObject* go = GameObject::CreateUI(name);
        Canvas* c = go->AddComponent<Canvas>();
        c->set_sortingOrder(sortingOrder);
        c->set_renderMode(mode);
        go->AddComponent<CanvasScaler>();
        return c;
    }

    // An image anchored at the parent's bottom-left, at (x, y) with size (w, h) in canvas units.
    template <typename T = Image>
    T* MakeImage(Transform* parent, Rect r, Color color, const std::string& name = "Image") {
        GameObject* go = GameObject::CreateUI(name, parent);
        RectTransform* rt = go->rectTransform();
        // With anchors and pivot at the bottom-left, anchoredPosition is the lower-left corner and
        // sizeDelta the plain size, so r can be used unchanged.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->set_pivot({0, 0});
        rt->set_anchoredPosition({r.x, r.y});
        rt->set_sizeDelta({r.width, r.height});
        T* img = go->template AddComponent<T>();
        img->set_color(color);
        return img;
    }

    Image* FullScreen(Transform* parent, Color color) {
        GameObject* go = GameObject::CreateUI("Full", parent);
        go->rectTransform()->Stretch();
        Image* img = go->AddComponent<Image>();
        img->set_color(color);
        return img;
    }

    // The fixed step lets tests count time in frames: 60 calls are one second.
    void Frame() { engine.Step(1.0 / 60.0); }
    // Pixel at canvas-unit position (x, y up) of a 1080 x 1920 canvas on the 540 x 960 screen.
    Rgba8 AtCanvas(float x, float y) const {
        // Halves canvas units and turns y over: (300, 200) is column 150, row 860. y must be above
        // 0, since y = 0 gives row 960, one past the last.
        return screen.PixelAt(static_cast<int>(x * 0.5f), static_cast<int>(960 - y * 0.5f));
    }

    Engine engine;
    SoftwareRenderer screen{540, 960};
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};

TEST_F(UiRender, ImageLandsOnItsAnchoredRectScaledToTheScreen) {
    Canvas* canvas = MakeCanvas("Canvas");
    MakeImage(canvas->transform(), {100, 200, 200, 100}, kRed);
    Frame();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rectTransform()->size(), (Vector2{1080, 1920}));
    // Canvas (100..300, 200..300) -> pixels x 50..150, rows 810..860.
    EXPECT_TRUE(Near(screen.PixelAt(51, 811), kRed));
    // The red probes lie a pixel or two inside the edges and the background ones two pixels
    // outside, so a small shift or a wrong scale shows up.
    EXPECT_TRUE(Near(screen.PixelAt(148, 858), kRed));
    EXPECT_TRUE(Near(screen.PixelAt(48, 835), kBackground));
    EXPECT_TRUE(Near(screen.PixelAt(152, 835), kBackground));
    EXPECT_TRUE(Near(screen.PixelAt(100, 808), kBackground));
    EXPECT_TRUE(Near(screen.PixelAt(100, 862), kBackground));
    EXPECT_TRUE(screen.SavePng(::testing::TempDir() + "/ui_demo.png"));
}

TEST_F(UiRender, ScalerFollowsTheMatchBetweenWidthAndHeight) {
    struct Case { int w, h; float match; float scale; Vector2 size; };
    // Match 0 goes by width and 1 by height. For 1080 x 2400 that is 1080 / 1080 = 1 or 2400 /
    // 1920 = 1.25, and the canvas size is the screen divided by the scale: 1080 / 1.25 = 864.
    const Case cases[] = {
        {540, 960, 0, 0.5f, {1080, 1920}},
        {1080, 2400, 0, 1.0f, {1080, 2400}},
        {1080, 2400, 1, 1.25f, {864, 1920}},
        {1080, 1920, 0.5f, 1.0f, {1080, 1920}},
    };
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    for (const Case& c : cases) {
        screen.Resize(c.w, c.h);
        scaler->set_matchWidthOrHeight(c.match);
        Frame();
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas->rectTransform()->size().x, c.size.x, 0.01f);
        EXPECT_NEAR(canvas->rectTransform()->size().y, c.size.y, 0.01f);
    }
}

TEST_F(UiRender, CanvasGroupAlphaMultipliesThroughTheHierarchy) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* panel = GameObject::CreateUI("Panel", canvas->transform());
    panel->rectTransform()->Stretch();
    CanvasGroup* group = panel->AddComponent<CanvasGroup>();
    group->set_alpha(0.5f);
    // On black, the red of a pixel equals the product of the alphas above it, so 0.5 and 0.5 * 0.5
    // = 0.25 can be read off directly.
    camera->set_backgroundColor(Color::black());
    MakeImage(panel->transform(), {0, 0, 400, 400}, kRed);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(200, 200), {0.5f, 0, 0, 1}, 3));

    GameObject* inner = GameObject::CreateUI("Inner", panel->transform());
    inner->rectTransform()->Stretch();
    inner->AddComponent<CanvasGroup>()->set_alpha(0.5f);
    MakeImage(inner->transform(), {600, 0, 400, 400}, kRed);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(800, 200), {0.25f, 0, 0, 1}, 3));
    EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(inner->transform()), 0.25f);

    group->set_alpha(0);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(200, 200), Color::black()));
}

TEST_F(UiRender, MaskClipsItsChildrenAndCanHideItsOwnGraphic) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* maskImage = MakeImage(canvas->transform(), {100, 100, 400, 400}, kBlue, "Mask");
    Mask* mask = maskImage->gameObject()->AddComponent<Mask>();
    // The child is placed from the mask's corner at (100, 100), so it covers 0 to 800 on the
    // canvas while the mask lets 100 to 500 show.
    Image* child = MakeImage(maskImage->transform(), {-100, -100, 800, 800}, kRed, "Child");
    Frame();
    EXPECT_TRUE(Near(AtCanvas(300, 300), kRed));
    EXPECT_TRUE(Near(AtCanvas(700, 300), kBackground));
    EXPECT_TRUE(Near(AtCanvas(300, 560), kBackground));

    // The mask's own graphic shows where the child does not cover it.
    child->set_color({1, 0, 0, 0});
    Frame();
    EXPECT_TRUE(Near(AtCanvas(300, 300), kBlue));
    mask->set_showMaskGraphic(false);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(300, 300), kBackground));

    // Hits follow the clip: the child's part outside the mask is not hit.
    child->set_color(kRed);
    EXPECT_TRUE(child->Raycast({300 * 0.5f, 300 * 0.5f}));
    // Canvas x = 650 is inside the child, which ends at 800, but beyond the mask's right edge at
    // 500.
    EXPECT_FALSE(child->Raycast({650 * 0.5f, 300 * 0.5f}));
}

TEST_F(UiRender, RectMask2DClipsLikeAMask) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* view = GameObject::CreateUI("View", canvas->transform());
    view->rectTransform()->SetAnchors({0, 0}, {0, 0});
    view->rectTransform()->set_pivot({0, 0});
    view->rectTransform()->set_sizeDelta({500, 500});
    view->AddComponent<RectMask2D>();
    MakeImage(view->transform(), {0, 0, 1000, 1000}, kGreen);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(250, 250), kGreen));
    EXPECT_TRUE(Near(AtCanvas(700, 250), kBackground));
}

// Graphics that would change no pixel send no geometry, and still take taps.
TEST_F(UiRender, InvisibleGraphicsAddNoGeometryButStayRaycastTargets) {
    Canvas* canvas = MakeCanvas("Canvas");
    camera->set_backgroundColor(Color::black());
    Frame();
    // Taken as the baseline instead of assuming zero, so the later comparisons hold whatever an
    // empty frame itself sends.
    const size_t empty = system->lastFrame().vertices;

    Image* tapArea = FullScreen(canvas->transform(), {0, 0, 0, 0});
    // This one starts at 1200, beyond the canvas width of 1080. The one under the view starts at
    // 400, beyond its mask of 200.
    MakeImage(canvas->transform(), {1200, 100, 100, 100}, kRed, "OffScreen");
    GameObject* view = GameObject::CreateUI("View", canvas->transform());
    view->rectTransform()->SetAnchors({0, 0}, {0, 0});
    view->rectTransform()->set_pivot({0, 0});
    view->rectTransform()->set_sizeDelta({200, 200});
    view->AddComponent<RectMask2D>();
    MakeImage(view->transform(), {400, 400, 100, 100}, kRed, "OutsideItsMask");
    Frame();
    EXPECT_EQ(system->lastFrame().vertices, empty);
    EXPECT_EQ(system->lastFrame().graphics, 0u);
    EXPECT_TRUE(tapArea->Raycast({270, 480}));

    // A shadow that keeps its own alpha still shows under a transparent graphic.
    Image* ghost = MakeImage(canvas->transform(), {200, 200, 200, 200}, {1, 1, 1, 0}, "Ghost");
    Shadow* shadow = ghost->gameObject()->AddComponent<Shadow>();
    shadow->set_effectColor(kBlue);
    shadow->set_effectDistance({40, -40});
    shadow->set_useGraphicAlpha(false);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(300, 300), kBlue));
    // Now the graphic's alpha of 0 scales the shadow's too, so nothing visible remains and the
    // vertex count returns to the baseline.
    shadow->set_useGraphicAlpha(true);
    Frame();
    EXPECT_EQ(system->lastFrame().vertices, empty);
}

TEST_F(UiRender, HigherSortingOrderDrawsOnTopAndOverlayAboveCameraSpace) {
    Canvas* top = MakeCanvas("Top", 5);
    FullScreen(top->transform(), kGreen);
    Canvas* bottom = MakeCanvas("Bottom", 1);
    FullScreen(bottom->transform(), kRed);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(540, 960), kGreen));

    bottom->set_sortingOrder(9);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(540, 960), kRed));

    // A camera-space canvas stays under the overlay ones whatever its order.
    Canvas* cameraSpace = MakeCanvas("CameraSpace", 100, RenderMode::ScreenSpaceCamera);
    cameraSpace->set_worldCamera(camera);
    FullScreen(cameraSpace->transform(), kBlue);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(540, 960), kRed));
    // With the overlays gone the blue appears, which shows that the camera-space canvas was
    // covered before and not missing.
    top->gameObject()->SetActive(false);
    bottom->gameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(540, 960), kBlue));
}

TEST_F(UiRender, NestedCanvasWithOverrideSortingIsSortedOnItsOwn) {
    Canvas* low = MakeCanvas("Low", 0);
    GameObject* popup = GameObject::CreateUI("Popup", low->transform());
    popup->rectTransform()->Stretch();
    Canvas* nested = popup->AddComponent<Canvas>();
    // Without the override the popup would sort with its parent at 0, and the red canvas at 5
    // would cover it.
    nested->set_overrideSorting(true);
    nested->set_sortingOrder(10);
    FullScreen(popup->transform(), kGreen);
    Canvas* mid = MakeCanvas("Mid", 5);
    FullScreen(mid->transform(), kRed);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(540, 960), kGreen));
    std::vector<Graphic*> order = Canvas::GraphicsInDrawOrder();
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order.back()->transform()->parent(), popup->transform());
}

TEST_F(UiRender, CameraSpaceCanvasFollowsItsCamera) {
    Canvas* canvas = MakeCanvas("World UI", 0, RenderMode::ScreenSpaceCamera);
    canvas->set_worldCamera(camera);
    Image* img = MakeImage(canvas->transform(), {100, 200, 200, 100}, kRed);
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(100, 835), kRed));
    // Its world space is the camera's: the image's centre projects back to the same pixel.
    Vector3 centre = img->transform()->TransformPoint({100, 50, 0});
    // The image's centre is (200, 250) in canvas units. Halved, it is (100, 125) with y up, the
    // same spot as row 960 - 125 = 835 counted from the top.
    Vector3 onScreen = camera->WorldToScreenPoint(centre);
    EXPECT_NEAR(onScreen.x, 100, 0.01f);
    EXPECT_NEAR(onScreen.y, 125, 0.01f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(img->rectTransform(), {100, 125}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(img->rectTransform(), {100, 160}));
}

// No frame is run here, so the hit tests must work from the current hierarchy and not from what
// was last drawn. Towards the end, one switch is put back before the next is tried, so each
// refusal has a single cause.
TEST_F(UiRender, HitTestsUseScreenPointsWithYUp) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage(canvas->transform(), {100, 200, 200, 100}, kRed);
    Vector2 local;
    // (100, 125) divided by the scale 0.5 is (200, 250). Less the corner at (100, 200), that
    // leaves (100, 50), measured from the pivot.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(img->rectTransform(), {100, 125}, local));
    EXPECT_NEAR(local.x, 100, 0.01f);
    EXPECT_NEAR(local.y, 50, 0.01f);
    EXPECT_TRUE(img->Raycast({100, 125}));
    EXPECT_FALSE(img->Raycast({100, 960 - 125}));
    img->set_raycastTarget(false);
    EXPECT_FALSE(img->Raycast({100, 125}));
    img->set_raycastTarget(true);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->set_blocksRaycasts(false);
    EXPECT_FALSE(img->Raycast({100, 125}));
    group->set_blocksRaycasts(true);
    img->gameObject()->SetActive(false);
    EXPECT_FALSE(img->Raycast({100, 125}));
}

TEST_F(UiRender, CutoutDrawsAroundItsHoleAndLetsTapsThrough) {
    Canvas* canvas = MakeCanvas("Canvas");
    camera->set_backgroundColor(Color::black());
    GameObject* hole = GameObject::CreateUI("Hole", canvas->transform());
    RectTransform* rt = hole->rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({400, 800});
    rt->set_sizeDelta({200, 200});
    hole->AddComponent<Mask>()->set_showMaskGraphic(false);
    hole->AddComponent<Image>();
    GameObject* shade = GameObject::CreateUI("Shade", hole->transform());
    shade->rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Centred on the hole at (500, 900), 4000 units reach from -1500 to 2500 across and from -1100
    // to 2900 upwards, past the canvas on every side. The cutout shows where the parent's mask
    // would hide an ordinary child.
    shade->rectTransform()->set_sizeDelta({4000, 4000});
    auto* cutout = shade->AddComponent<CutoutMask>();
    cutout->set_color({0, 0, 1, 1});
    Frame();
    EXPECT_TRUE(Near(AtCanvas(500, 900), Color::black()));  // the hole
    EXPECT_TRUE(Near(AtCanvas(100, 100), kBlue));
    EXPECT_TRUE(Near(AtCanvas(500, 1500), kBlue));
    EXPECT_TRUE(Near(AtCanvas(380, 900), kBlue));
    EXPECT_TRUE(Near(AtCanvas(620, 900), kBlue));
    // Screen (250, 450) is canvas (500, 900), the middle of the hole, so a tap there is left for
    // whatever lies below.
    EXPECT_FALSE(cutout->Raycast({250, 450}));
    EXPECT_TRUE(cutout->Raycast({50, 50}));
}

TEST_F(UiRender, FilledImagesDrawTheirFillAmount) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* bar = MakeImage(canvas->transform(), {0, 0, 800, 200}, kRed);
    bar->set_type(Image::Type::Filled);
    bar->set_fillMethod(Image::FillMethod::Horizontal);
    bar->set_fillOrigin(0);
    bar->set_fillAmount(0.5f);
    Image* dial = MakeImage(canvas->transform(), {0, 400, 400, 400}, kGreen);
    dial->set_type(Image::Type::Filled);
    dial->set_fillMethod(Image::FillMethod::Radial360);
    dial->set_fillOrigin(2);  // top
    dial->set_fillClockwise(true);
    // A quarter turn clockwise from the top covers the top-right quadrant around the dial's centre
    // at (200, 600). The bottom-right one comes next in that direction, so its probe catches a
    // fill that goes too far.
    dial->set_fillAmount(0.25f);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(200, 100), kRed));
    EXPECT_TRUE(Near(AtCanvas(600, 100), kBackground));
    EXPECT_TRUE(Near(AtCanvas(300, 700), kGreen));       // top-right quarter
    EXPECT_TRUE(Near(AtCanvas(100, 700), kBackground));  // top-left
    EXPECT_TRUE(Near(AtCanvas(300, 500), kBackground));  // bottom-right

    bar->set_fillAmount(0);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(200, 100), kBackground));
}

TEST_F(UiRender, SlicedImageKeepsItsCorners) {
    auto tex = std::make_shared<Texture>(30, 30, kRed);
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) tex->SetPixel(x, y, Rgba8::From(kGreen));
    // The border is 10 pixels on each side, around the green middle. It keeps its size when the
    // panel is stretched to 600 x 400, so the probes 4 units from the left and top edges fall on
    // the red frame.
    auto sprite = Sprite::Create(tex, "panel", {0.5f, 0.5f}, 100, SpriteBorder{10, 10, 10, 10});
    Canvas* canvas = MakeCanvas("Canvas");
    Image* panel = MakeImage(canvas->transform(), {0, 0, 600, 400}, Color::white());
    panel->set_sprite(sprite);
    panel->set_type(Image::Type::Sliced);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(300, 200), kGreen));
    EXPECT_TRUE(Near(AtCanvas(4, 200), kRed));
    EXPECT_TRUE(Near(AtCanvas(300, 396), kRed));
    EXPECT_FLOAT_EQ(panel->preferredWidth(), 20);
}

TEST_F(UiRender, PreserveAspectAndNativeSize) {
    Canvas* canvas = MakeCanvas("Canvas");
    Image* img = MakeImage(canvas->transform(), {0, 0, 400, 200}, Color::white());
    img->set_sprite(SolidSprite(50, 50, kRed));
    img->set_preserveAspect(true);
    // A square picture in a 400 x 200 rect is limited by the height, hence 200 x 200. It starts at
    // x = 0, the pivot's side, and is not centred at 100.
    EXPECT_EQ(img->DrawnRect(), (Rect{0, 0, 200, 200}));
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->sizeDelta(), (Vector2{50, 50}));
    EXPECT_FLOAT_EQ(img->preferredWidth(), 50);
}

TEST_F(UiRender, ShadowAndGradientEffects) {
    Canvas* canvas = MakeCanvas("Canvas");
    camera->set_backgroundColor(Color::black());
    Image* img = MakeImage(canvas->transform(), {200, 200, 200, 200}, Color::white());
    Shadow* shadow = img->gameObject()->AddComponent<Shadow>();
    shadow->set_effectColor(kBlue);
    // Shifted right and down, the shadow covers x 240 to 440 and y 160 to 360. (420, 180) lies in
    // it but outside the image, and (180, 420) is in neither.
    shadow->set_effectDistance({40, -40});
    Frame();
    EXPECT_TRUE(Near(AtCanvas(300, 300), Color::white()));
    EXPECT_TRUE(Near(AtCanvas(420, 180), kBlue));   // below-right, only the shadow
    EXPECT_TRUE(Near(AtCanvas(180, 420), Color::black()));

    shadow->set_enabled(false);
    GradientEffect* gradient = img->gameObject()->AddComponent<GradientEffect>();
    gradient->set_topColor(kRed);
    gradient->set_bottomColor(kBlue);
    Frame();
    // The probe is 4 units below the top of a 200 high image, 2 percent into the gradient. That
    // alone moves red and blue by about 5 steps of 255, more than the default tolerance of 4.
    EXPECT_TRUE(Near(AtCanvas(300, 396), kRed, 12));
    EXPECT_TRUE(Near(AtCanvas(300, 204), kBlue, 12));
    gradient->set_horizontal(true);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(204, 300), kRed, 12));
    EXPECT_TRUE(Near(AtCanvas(396, 300), kBlue, 12));
}

TEST_F(UiRender, TextMeasuresAndDraws) {
    Canvas* canvas = MakeCanvas("Canvas");
    camera->set_backgroundColor(Color::black());
    Text* label = MakeImage<Text>(canvas->transform(), {100, 100, 800, 200}, Color::white());
    label->set_fontSize(60);
    label->set_text("Hello");
    float one = label->preferredWidth();
    label->set_text("Hello Hello");
    float two = label->preferredWidth();
    EXPECT_GT(one, 60);
    // Twice the word plus a space of about 0.3 of the font size, 18 units. The margin of 40
    // percent of a word leaves room for fonts of different widths.
    EXPECT_NEAR(two, 2 * one + 0.3f * 60, one * 0.4f);
    EXPECT_GT(label->preferredHeight(), 50);
    // Rich tags take no room; in plain mode they are shown and measured.
    label->set_text("<b>Hello</b>");
    float rich = label->preferredWidth();
    label->set_supportRichText(false);
    EXPECT_GT(label->preferredWidth(), rich * 1.5f);

    label->set_supportRichText(true);
    label->set_text(std::string(150, 'W'));
    label->set_resizeTextForBestFit(true);
    label->set_resizeTextMinSize(10);
    label->set_resizeTextMaxSize(60);
    // 150 wide letters cannot fit an 800 x 200 box at size 60, so the size must come down, but not
    // past the minimum of 10.
    EXPECT_LT(label->ResolvedFontSize(), 60);
    EXPECT_GE(label->ResolvedFontSize(), 10);

    // The measurements above run with or without a font, but drawn glyphs need one, so the pixel
    // checks are left out where none is found.
    if (!TextRenderer::Shared().Ready()) GTEST_SKIP() << "no font";
    label->set_resizeTextForBestFit(false);
    label->set_text("Hello");
    label->set_alignment(TextAnchor::MiddleCenter);
    label->set_color(kGreen);
    Frame();
    int lit = 0;
    // Rows 810 to 910 and columns 50 to 450 are the label's rect on the screen. Counting bright
    // pixels avoids relying on exact glyph shapes.
    for (int y = 810; y < 910; ++y)
        for (int x = 50; x < 450; ++x) lit += screen.PixelAt(x, y).g > 128 ? 1 : 0;
    EXPECT_GT(lit, 50);
    EXPECT_TRUE(Near(AtCanvas(120, 120), Color::black()));
}

TEST_F(UiRender, SpriteRendererLandsWhereTheCameraProjectsIt) {
    GameObject* go = GameObject::Create("Board");
    go->transform()->set_position({1, 2, 0});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->set_sprite(SolidSprite(100, 100, kRed));
    Frame();
    // Size 5 on 960 rows: 96 pixels per unit; (1, 2) -> (270 + 96, 480 - 192).
    EXPECT_TRUE(Near(screen.PixelAt(366, 288), kRed));
    // The sprite is one unit wide, 96 pixels, so 44 from its centre is inside the half width of 48
    // and 52 is outside.
    EXPECT_TRUE(Near(screen.PixelAt(366 + 44, 288), kRed));
    EXPECT_TRUE(Near(screen.PixelAt(366 + 52, 288), kBackground));
    EXPECT_TRUE(Near(screen.PixelAt(5, 5), kBackground));
    Rect b = sr->bounds();
    EXPECT_NEAR(b.x, 0.5f, 1e-4f);
    EXPECT_NEAR(b.width, 1.0f, 1e-4f);

    Vector3 s = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(s.x, 366, 0.01f);
    EXPECT_NEAR(s.y, 960 - 288, 0.01f);
    Vector3 back = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(back.x, 1, 1e-4f);
    EXPECT_NEAR(back.y, 2, 1e-4f);

    // The UI draws above the world.
    Canvas* canvas = MakeCanvas("Canvas");
    FullScreen(canvas->transform(), kGreen);
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(366, 288), kGreen));
}

TEST_F(UiRender, SpritesSortByLayerThenOrderThenCreation) {
    auto make = [&](Color c, int layer, int order) {
        GameObject* go = GameObject::Create("S");
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->set_sprite(SolidSprite(100, 100, c));
        sr->set_sortingLayer(layer);
        sr->set_sortingOrder(order);
        return sr;
    };
    make(kRed, 1, 0);
    // Order 10 in layer 0 still loses to order 0 in layer 1, because order is compared within a
    // layer.
    SpriteRenderer* green = make(kGreen, 0, 10);
    make(kBlue, 0, 10);
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(270, 480), kRed));
    green->set_sortingLayer(2);
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(270, 480), kGreen));
    green->set_sortingLayer(0);
    green->set_sortingOrder(11);
    green->set_flipX(true);
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(270, 480), kRed));

    // The texture swap draws another picture over the same geometry.
    GameObject* go = GameObject::Create("Swap");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->set_sprite(SolidSprite(100, 100, kRed));
    sr->set_sortingLayer(5);
    // The 10 x 10 picture is stretched over the 100 x 100 sprite's quad. At its own size it would
    // reach about 5 pixels from the centre, and the probe at 40 would miss it.
    sr->SetTextureOverride(SolidSprite(10, 10, kBlue));
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(270 + 40, 480), kBlue));
    EXPECT_TRUE(Near(screen.PixelAt(270 + 52, 480), kBackground));
}

TEST_F(UiRender, PolygonsShareAMaterialWhoseTextureCanBeSwapped) {
    auto material = std::make_shared<Material>();
    material->mainTexture = SolidSprite(8, 8, kRed);
    for (float x : {-1.0f, 1.0f}) {
        GameObject* go = GameObject::Create("Piece");
        go->transform()->set_position({x, 0, 0});
        auto* piece = go->AddComponent<PolygonRenderer>();
        // Both pieces hold the same material object, so replacing its texture once, further down,
        // changes both on the next frame.
        piece->material = material;
        piece->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        piece->uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    }
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(270 - 96, 480), kRed));
    EXPECT_TRUE(Near(screen.PixelAt(270 + 96, 480), kRed));
    material->mainTexture = SolidSprite(8, 8, kBlue);
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(270 - 96, 480), kBlue));
    EXPECT_TRUE(Near(screen.PixelAt(270 + 96, 480), kBlue));
    EXPECT_TRUE(Near(screen.PixelAt(270, 480), kBackground));
}

TEST_F(UiRender, CameraMainPrefersTheTaggedCamera) {
    GameObject* other = GameObject::Create("Other");
    Camera* second = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    camera->gameObject()->set_tag("Untagged");
    EXPECT_EQ(Camera::main(), camera);  // the first one
    // Disabled cameras are passed over, so the second one becomes the main one although it carries
    // no tag.
    camera->set_enabled(false);
    EXPECT_EQ(Camera::main(), second);
}

TEST_F(UiRender, NoBackendMeansNoDrawingButCanvasesStayLaidOut) {
    system->SetBackend(nullptr);
    // With no renderer attached, the size set here drives the canvas: 1080 / 1080 gives scale 1,
    // so the canvas becomes 1080 x 2400.
    Screen::SetSize(1080, 2400);
    Canvas* canvas = MakeCanvas("Canvas");
    FullScreen(canvas->transform(), kRed);
    uint64_t frames = screen.FrameCount();
    Frame();
    EXPECT_EQ(screen.FrameCount(), frames);
    EXPECT_EQ(canvas->rectTransform()->size(), (Vector2{1080, 2400}));
    DrawList list;
    system->BuildFrame(list, {540, 960});
    EXPECT_EQ(system->lastFrame().graphics, 1u);
    EXPECT_GT(list.VertexCount(), 0u);
}

// ---- particles ----

class Particles : public UiRender {
protected:
    ParticleSystem* MakeBurst(int count) {
        Engine::DeferScope scope;
        GameObject* go = GameObject::Create("Burst");
        auto* ps = go->AddComponent<ParticleSystem>();
        // A single burst at time 0. The particles are created in the first Frame after this, so a
        // test can still change speed, life or colour once MakeBurst has returned.
        ps->bursts = {{0, count}};
        ps->startLifetime = {0.5f, 1.0f};
        ps->startSpeed = {1, 3};
        ps->startColorA = kRed;
        ps->startColorB = kBlue;
        ps->startSize = 0.5f;
        return ps;
    }
    std::vector<Vector2> Positions(ParticleSystem* ps) {
        std::vector<Vector2> out;
        for (auto& p : ps->particles()) out.push_back(p.position);
        return out;
    }
};

TEST_F(Particles, BurstIsDeterministicForASeed) {
    Random::InitState(42);
    ParticleSystem* a = MakeBurst(20);
    Frame();
    ASSERT_EQ(a->particleCount(), 20);
    std::vector<Vector2> first = Positions(a);
    // The first system is switched off before reseeding; left running, it could draw from the
    // shared random sequence and change what the second one gets.
    a->gameObject()->SetActive(false);
    Random::InitState(42);
    ParticleSystem* b = MakeBurst(20);
    Frame();
    EXPECT_EQ(Positions(b), first);
}

TEST_F(Particles, GravityPullsDownAndStopActionDisablesWhenAllAreDead) {
    Random::InitState(7);
    ParticleSystem* ps = MakeBurst(5);
    ps->startSpeed = 0;
    ps->gravityModifier = 1;
    ps->stopAction = ParticleStopAction::Disable;
    Frame();
    EXPECT_TRUE(ps->isPlaying());
    // After 21 frames, 0.35 s, no particle has reached the shortest life of 0.5 s. After 81
    // frames, 1.35 s, all have passed the longest life of 1 s, and the object has switched itself
    // off.
    for (int i = 0; i < 20; ++i) Frame();
    for (auto& p : ps->particles()) EXPECT_LT(p.position.y, 0);
    EXPECT_TRUE(ps->gameObject()->activeSelf());
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_FALSE(ps->gameObject()->activeSelf());
    EXPECT_FALSE(ps->isPlaying());
    // A pool re-enables it: it plays again.
    ps->gameObject()->SetActive(true);
    Frame();
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(Particles, StopEndsEmissionButLetsParticlesLive) {
    Random::InitState(1);
    ParticleSystem* ps = MakeBurst(0);
    ps->loop = true;
    ps->rateOverTime = 60;
    ps->startLifetime = 10;
    for (int i = 0; i < 30; ++i) Frame();
    int alive = ps->particleCount();
    // 60 per second over 30 frames of 1/60 s gives 30, and the margin of 2 allows for rounding at
    // the ends. With a life of 10 s none has died yet.
    EXPECT_NEAR(alive, 30, 2);
    ps->Stop();
    // isPlaying is about emission, so it turns false while AnyAlive is still true.
    EXPECT_FALSE(ps->isPlaying());
    Frame();
    EXPECT_EQ(ps->particleCount(), alive);
    EXPECT_TRUE(ps->AnyAlive());
}

TEST_F(Particles, DrawnWithTheWorldPass) {
    Random::InitState(3);
    ParticleSystem* ps = MakeBurst(1);
    ps->startSpeed = 0;
    ps->startLifetime = 5;
    // Without speed and radius the particle stays on the world origin, pixel (270, 480). Equal
    // start colours and no fading leave plain green as the one possible result.
    ps->radius = 0;
    ps->fadeOut = false;
    ps->startColorA = ps->startColorB = kGreen;
    Frame();
    EXPECT_TRUE(Near(screen.PixelAt(270, 480), kGreen));
}

// ---- skeleton stand-in ----

class Skeletons : public UiRender {
protected:
    void SetUp() override {
        UiRender::SetUp();
        // display moves up by t for 0.5 s, and idle moves along x by t for 1 s. The pose therefore
        // tells both which motion is running and how long it has run.
        SkeletonMotions::Register("display", [](float t) { return SkeletonPose{{0, t}, 0, {1, 1}, 1}; }, 0.5f);
        SkeletonMotions::Register("idle", [](float t) { return SkeletonPose{{t, 0}, 0, {1, 1}, 1}; }, 1.0f);
    }
    void TearDown() override {
        SkeletonMotions::Clear();
        UiRender::TearDown();
    }
};

TEST_F(Skeletons, QueuedAnimationStartsAfterItsDelayAndCompletionsFire) {
    AnimationState state;
    std::vector<std::string> completed;
    state.Complete = [&](TrackEntry& e) { completed.push_back(e.animationName()); };
    state.SetAnimation(0, "display", false);
    state.AddAnimation(0, "idle", true, 1.0f);
    // display ends at 0.5 s and reports completion, but it stays current until idle's delay of 1 s
    // has passed.
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "display");
    EXPECT_EQ(completed, std::vector<std::string>{"display"});
    state.Update(0.5f);  // 1.1 s: idle has run 0.1 s
    ASSERT_EQ(state.GetCurrent(0)->animationName(), "idle");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime(), 0.1f, 1e-4f);
    EXPECT_NEAR(state.Pose().offset.x, 0.1f, 1e-4f);
    // idle goes from 0.1 s to 2.1 s, crossing its length of 1 s twice in one update, and both
    // loops must be reported.
    state.Update(2.0f);
    EXPECT_EQ(completed, (std::vector<std::string>{"display", "idle", "idle"}));

    // delay <= 0 queues at the end of the previous entry.
    state.SetAnimation(0, "display", false);
    TrackEntry* next = state.AddAnimation(0, "idle", true, 0);
    EXPECT_FLOAT_EQ(next->delay(), 0.5f);
}

TEST_F(Skeletons, HandlerMayReplaceTheEntryThatCompleted) {
    AnimationState state;
    TrackEntry* e = state.SetAnimation(0, "display", false);
    // The entry is replaced from inside Update, while its own completion is being reported, so
    // Update must not go on with the old entry as if it were still current.
    e->Complete = [&](TrackEntry&) { state.SetAnimation(0, "idle", true); };
    state.set_timeScale(2);
    // At time scale 2 this is 0.6 s of animation, past the end at 0.5 s; an unscaled 0.3 s would
    // not complete it.
    state.Update(0.3f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "idle");
    // Unknown names play as a still pose instead of failing.
    state.SetAnimation(1, "missing", true);
    state.Update(0.1f);
    // idle on track 0 moves along x alone, so any y would have to come from the unknown motion.
    EXPECT_EQ(state.Pose().offset.y, 0);
}

TEST_F(Skeletons, SkeletonGraphicDrawsItsPictureTinted) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* go = GameObject::CreateUI("Title", canvas->transform());
    go->rectTransform()->set_sizeDelta({400, 400});
    auto* sg = go->AddComponent<SkeletonGraphic>();
    sg->set_picture(SolidSprite(64, 64, Color::white()));
    // White multiplied by the tint gives the tint, so a red pixel shows that the skeleton's colour
    // was applied.
    sg->skeleton().SetColor(kRed);
    sg->state().SetAnimation(0, "idle", true);
    Frame();
    EXPECT_TRUE(Near(AtCanvas(540, 960), kRed));
    EXPECT_TRUE(Near(AtCanvas(540, 1300), kBackground));
    // This starts the graphic over: the track is empty and the tint white again, so a caller has
    // to set both anew afterwards.
    sg->Initialize(true);
    EXPECT_EQ(sg->state().GetCurrent(0), nullptr);
    EXPECT_EQ(sg->skeleton().GetColor(), Color::white());
}

}  // namespace
