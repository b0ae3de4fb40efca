// Frame cost of a busy menu canvas: 200 images (plain, sliced, filled, masked, shadowed)
// and 50 labels in vertical layout groups, on a 1080 x 1920 canvas at 540 x 960.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/RenderSystem.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutSystem.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/headless/SoftwareRenderer.h"

namespace {

using namespace engine;

// A plain 48 by 48 texture with 12-pixel borders, which leaves a 24 by 24 centre to stretch when
// the image is sliced.
std::shared_ptr<Sprite> Panel() {
    auto tex = std::make_shared<Texture>(48, 48, Color(0.2f, 0.3f, 0.6f, 1));
    return Sprite::Create(tex, "bench/panel", {0.5f, 0.5f}, 100, SpriteBorder{12, 12, 12, 12});
}

// Puts a rectangle at a fixed place in its parent. Anchors and pivot all sit at (0, 0), so x and y
// give the corner's offset from the parent's own corner, and the size delta is the full size.
RectTransform* Place(GameObject* go, Rect r) {
    RectTransform* rt = go->rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->set_pivot({0, 0});
    rt->set_anchoredPosition({r.x, r.y});
    rt->set_sizeDelta({r.width, r.height});
    return rt;
}

// 200 images and 50 texts under one canvas, with a main camera.
void BuildMenu(const std::shared_ptr<Sprite>& panel) {
    Engine::DeferScope scope;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->set_tag("MainCamera");
    camera->AddComponent<Camera>();
    GameObject* root = GameObject::CreateUI("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    Transform* parent = root->transform();
    // Also counts the five list backgrounds, so the loop further down adds 195 more to reach 200.
    int images = 0;
    for (int column = 0; column < 5; ++column) {
        GameObject* list = GameObject::CreateUI("List" + std::to_string(column), parent);
        // Columns are 200 wide and 210 apart: the last starts at 860 and ends at 1060, inside the
        // 1080 canvas.
        Place(list, {20.0f + column * 210, 100, 200, 1700});
        // The list's image only shapes the mask and is not shown itself.
        list->AddComponent<Mask>()->set_showMaskGraphic(false);
        list->AddComponent<Image>();
        auto* group = list->AddComponent<VerticalLayoutGroup>();
        group->spacing = 8;
        ++images;
        for (int row = 0; row < 10; ++row) {
            GameObject* label = GameObject::CreateUI("Label", list->transform());
            auto* text = label->AddComponent<Text>();
            // Numbers the labels 0 to 49 across the columns; column 4, row 9 is 49.
            text->set_text("Item <b>" + std::to_string(column * 10 + row) + "</b> apples");
            text->set_fontSize(28);
            text->set_alignment(TextAnchor::MiddleCenter);
        }
    }
    while (images < 200) {
        GameObject* go = GameObject::CreateUI("Image", parent);
        // Scatters the images evenly and repeatably. The remainders keep them on the canvas: x is
        // at most 959 and the width 120, y at most 1799 and the height 80.
        Place(go, {static_cast<float>((images * 53) % 960), static_cast<float>((images * 97) % 1800), 120, 80});
        auto* img = go->AddComponent<Image>();
        img->set_sprite(panel);
        // Cycles through sliced, radially filled, shadowed and plain images, about 49 of each.
        switch (images % 4) {
            case 0: img->set_type(Image::Type::Sliced); break;
            case 1:
                img->set_type(Image::Type::Filled);
                img->set_fillMethod(Image::FillMethod::Radial360);
                img->set_fillAmount(0.7f);
                break;
            case 2: go->AddComponent<Shadow>(); break;
            default: break;
        }
        ++images;
    }
}

struct MenuFixture {
    Engine engine;
    SoftwareRenderer screen{540, 960};
    RenderSystem* render = nullptr;
    explicit MenuFixture(bool withBackend) {
        Log::SetQuiet(true);
        // Screen state is shared by the whole process, so it is reset here and again in the
        // destructor to keep one benchmark from affecting the next.
        Screen::Reset();
        // With a null backend nothing is rasterised, which lets BM_UiCanvasRecordOnly time the
        // recording alone.
        render = InstallRendering(engine, withBackend ? &screen : nullptr);
        LayoutSystem::Ensure(engine);
        BuildMenu(Panel());
        // One untimed frame, so the first layout of the new canvas is not measured.
        engine.Step(1.0 / 60.0);
    }
    ~MenuFixture() { Screen::Reset(); }
};

// Update, layout and a software-rendered frame.
void BM_UiCanvasFrame200Images50Texts(benchmark::State& state) {
    MenuFixture f(true);
    for (auto _ : state) f.engine.Step(1.0 / 60.0);
    // Read after the loop, so the counters describe the last frame; the benchmark itself changes
    // nothing in the scene between frames.
    state.counters["graphics"] = static_cast<double>(f.render->lastFrame().graphics);
    state.counters["batches"] = static_cast<double>(f.render->lastFrame().batches);
}
BENCHMARK(BM_UiCanvasFrame200Images50Texts)->Unit(benchmark::kMillisecond);

// The front end alone: walking the canvas and recording its geometry, no rasterising.
void BM_UiCanvasRecordOnly(benchmark::State& state) {
    MenuFixture f(false);
    DrawList list;
    for (auto _ : state) {
        f.render->BuildFrame(list, {540, 960});
        benchmark::DoNotOptimize(list.VertexCount());
        // Emptied after each pass, so each BuildFrame starts from an empty list and the geometry
        // does not pile up.
        list.Clear();
    }
    state.counters["vertices"] = static_cast<double>(f.render->lastFrame().vertices);
}
BENCHMARK(BM_UiCanvasRecordOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
