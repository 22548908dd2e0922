// UI costs on a busy screen: a ray through 300 graphics (hit on top, hit deep down, miss),
// a frame with a finger dragging, and the renderer's draw lists. Allocations per iteration
// are counted too: pointer processing and draw lists should allocate nothing once warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "platform/headless/TestProcess.h"

#include "bench/AllocationCounter.h"

namespace {
using namespace eng;

// 12 panels of 24 entries (a card image with a button, a label inside), plus a background:
// 300 graphics, three levels deep, all taking raycasts.
struct BusyScreen {
    TestProcess proc;
    int graphics = 0;
    BusyScreen() {
        Screen::SetSize(1080, 1920);
        GameObject* canvasGo = GameObject::Create("Canvas");
        canvasGo->AddComponent<Canvas>();
        canvasGo->AddComponent<CanvasScaler>();
        GameObject* bg = Add("Background", canvasGo, {0, 0}, {1080, 1920});
        (void)bg;
        for (int p = 0; p < 12; ++p) {
            GameObject* panel = Add("Panel" + std::to_string(p), canvasGo, {-360.0f + 360.0f * (p % 3), -720.0f + 480.0f * (p / 3)},
                                    {340, 460});
            for (int i = 0; i < 12; ++i) {
                GameObject* card = Add("Card" + std::to_string(i), panel, {-80.0f + 160.0f * (i % 2), -180.0f + 70.0f * (i / 2)},
                                       {150, 60});
                card->AddComponent<Button>();
                GameObject* label = GameObject::Create("Text", card->transform());
                label->AddComponent<Text>()->SetText("<color=#ffff00>12</color>/40");
                RectTransform::Of(label)->SetSizeDelta({150, 60});
                ++graphics;
            }
        }
        proc.StepFrames(2);
    }
    GameObject* Add(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        GameObject* go = GameObject::Create(name, parent->transform());
        go->AddComponent<Image>();
        auto* rt = RectTransform::Of(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        ++graphics;
        return go;
    }
};

void RaycastAt(benchmark::State& state, Vector2 point) {
    BusyScreen screen;
    EventSystem& es = EventSystem::current();
    benchmark::DoNotOptimize(es.Raycast(point));
    const long before = g_allocs.load();
    for (auto _ : state) benchmark::DoNotOptimize(es.Raycast(point));
    const long allocs = g_allocs.load() - before;  // read before the counters below allocate their own nodes
    state.counters["graphics"] = screen.graphics;
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}

// the last panel's top card: found among the first graphics tested (top-most first)
void BM_UiRaycastTopMost(benchmark::State& state) { RaycastAt(state, {540 + 360 - 80, 960 + 720 + 170}); }
// the first panel's first card: behind everything drawn later
void BM_UiRaycastDeep(benchmark::State& state) { RaycastAt(state, {540 - 360 - 80, 960 - 720 - 180}); }
// only the full-screen background is under the point: every graphic is tested
void BM_UiRaycastBackgroundOnly(benchmark::State& state) { RaycastAt(state, {5, 5}); }
BENCHMARK(BM_UiRaycastTopMost);
BENCHMARK(BM_UiRaycastDeep);
BENCHMARK(BM_UiRaycastBackgroundOnly);

// one whole frame (input, layout, pointer events, draw-ready canvases) while a finger drags
void BM_UiFrameWithDraggingFinger(benchmark::State& state) {
    BusyScreen screen;
    InputFeed::PointerDown(0, {540, 960});
    screen.proc.StepFrames(1);
    float x = 540;
    const long before = g_allocs.load();
    for (auto _ : state) {
        x = x > 900 ? 200 : x + 3;
        InputFeed::PointerMove(0, {x, 960});
        Runtime::Get().Frame(1.0f / 60.0f);
    }
    const long allocs = g_allocs.load() - before;
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiFrameWithDraggingFinger);

void BM_UiBuildDrawLists(benchmark::State& state) {
    BusyScreen screen;
    std::vector<UiCanvasDraw> lists;
    UiSystem::Get().BuildDrawLists(lists);
    const long before = g_allocs.load();
    for (auto _ : state) {
        UiSystem::Get().BuildDrawLists(lists);
        benchmark::DoNotOptimize(lists.data());
    }
    const long allocs = g_allocs.load() - before;
    state.counters["items"] = static_cast<double>(lists.empty() ? 0 : lists[0].items.size());
    state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(allocs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_UiBuildDrawLists);
}  // namespace

BENCHMARK_MAIN();
