// Scrolling a recycling list of 10,000 rows: one frame per step with the view moved by a
// third of a row, and a fling through the list driven by the scroll view's inertia.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/render/Screen.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RecyclingListView.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"

using namespace engine;

namespace {

constexpr int kRows = 10000;

// A leaderboard-like row: background, rank and name labels.
Prefab RowPrefab() {
    // The lambda builds a new row on each call. The label names matter, because the list's fill
    // callback finds the labels by them.
    return Prefab("BenchRow", [] {
        GameObject* row = GameObject::CreateUI("Row");
        row->rectTransform()->set_sizeDelta({1000, 150});
        row->AddComponent<Image>();
        for (const char* name : {"Rank", "Name"}) {
            RectTransform* label = GameObject::CreateUI(name, row->transform())->rectTransform();
            label->set_sizeDelta({400, 100});
            label->gameObject()->AddComponent<Text>()->set_fontSize(40);
        }
        return row;
    });
}

// The engine is the first member, so it exists before the constructor body creates objects. The
// list and scroll pointers are not owned here.
struct ListScene {
    Engine engine;
    RecyclingListView* list = nullptr;
    ScrollRect* scroll = nullptr;

    ListScene() {
        // The screen size is global state: it is set before the canvas is built and put back by
        // the destructor.
        Screen::SetSize(1080, 1920);
        GameObject* canvas = GameObject::CreateUI("Canvas");
        canvas->AddComponent<Canvas>();
        RectTransform* view = GameObject::CreateUI("List", canvas->transform())->rectTransform();
        view->set_sizeDelta({1000, 1500});
        view->gameObject()->AddComponent<Image>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->set_content(GameObject::CreateUI("Content", view)->rectTransform());
        list = view->gameObject()->AddComponent<RecyclingListView>();
        // The template is registered before Init, under the same name that the callback passes to
        // NewItem.
        list->SetTemplate("Row", RowPrefab());
        // A recycled row still carries the texts of its earlier index, so both labels are written
        // every time.
        list->Init(kRows, [](RecyclingListView& l, int index) {
            GameObject* row = l.NewItem("Row");
            row->transform()->Find("Rank")->gameObject()->GetComponent<Text>()->set_text(std::to_string(index + 1));
            row->transform()->Find("Name")->gameObject()->GetComponent<Text>()->set_text("Player " + std::to_string(index));
            return row;
        });
        // One frame runs here so that the first layout is not part of the measurement.
        engine.Step(1.0 / 60);
    }
    ~ListScene() { Screen::Reset(); }
};

void BM_ListScrollFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    ListScene scene;
    float offset = 0;
    for (auto _ : state) {
        // Rows are 150 high, so a step of 50 brings the next row to the edge about every third
        // frame. Past the end the view jumps back to the top.
        offset += 50;
        if (offset > scene.list->maxScrollOffset()) offset = 0;
        scene.list->set_scrollOffset(offset);
        scene.engine.Step(1.0 / 60);
    }
    // Ten rows of 150 fill the 1500-high view, so a count near that, rather than near kRows, shows
    // that rows are reused.
    state.counters["rows_alive"] = scene.list->createdItemCount();
}
BENCHMARK(BM_ListScrollFrame);

void BM_ListFlingFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    ListScene scene;
    for (auto _ : state) {
        // Zero velocity means the last fling has died out, or that none has started yet. A new one
        // starts from where the list stands, or from the top once it is within one unit of the
        // end. At 20000 units per second the first frame covers roughly two rows.
        if (scene.scroll->velocity().y == 0) {
            if (scene.list->scrollOffset() >= scene.list->maxScrollOffset() - 1) scene.list->MoveToIndex(0);
            scene.scroll->set_velocity({0, 20000});
        }
        scene.engine.Step(1.0 / 60);
    }
}
BENCHMARK(BM_ListFlingFrame);

void BM_ListJumpAndRefresh(benchmark::State& state) {
    Log::SetQuiet(true);
    ListScene scene;
    int index = 0;
    for (auto _ : state) {
        // 3517 shares no factor with 10000, so the jumps visit every row before repeating: 3517,
        // 7034, then 10551 wraps to 551.
        index = (index + 3517) % kRows;
        scene.list->MoveToIndex(index);
        // No engine step follows, so only the list's own work is timed, not a whole frame.
        scene.list->RefreshShownItems();
    }
}
BENCHMARK(BM_ListJumpAndRefresh);

}  // namespace
