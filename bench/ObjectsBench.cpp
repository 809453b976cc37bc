// Frame step cost of a still screen: 2,000 objects in app-window-like groups, each with a component
// that updates every frame, and nothing moving (so no layout work).
#include <benchmark/benchmark.h>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct Idle : Component {
    int frames = 0;
    void Update() override { ++frames; }
};

GameObject* BuildStillScreen(int objects) {
    auto* root = GameObject::Create("Screen");
    root->Transform().Stretch();
    root->AddComponent<Canvas>();
    int made = 1;
    while (made < objects) {
        auto* window = GameObject::Create("Window", root);
        window->AddComponent<CanvasGroup>();
        window->Transform().SetSizeDelta({400, 300});
        ++made;
        for (int row = 0; row < 9 && made < objects; ++row) {
            auto* line = GameObject::Create("Row", window);
            line->AddComponent<Idle>();
            line->Transform().SetAnchors({0, 1}, {1, 1});
            line->Transform().SetAnchoredPosition({0, -30.0f * row});
            ++made;
            for (int cell = 0; cell < 4 && made < objects; ++cell, ++made) {
                auto* c = GameObject::Create("Cell", line);
                c->AddComponent<Idle>();
                c->Transform().SetAnchoredPosition({90.0f * cell, 0});
            }
        }
    }
    return root;
}

void BM_StillFrameStep(benchmark::State& state) {
    auto& world = World::Instance();
    world.Reset();
    GameObject* root = BuildStillScreen(static_cast<int>(state.range(0)));
    world.Step(1.0f / 60);  // first frame: starts and the one layout pass
    const auto version = root->Child(0)->Child(0)->Transform().Version();
    for (auto _ : state) world.Step(1.0f / 60);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    state.counters["layout_recomputed"] = root->Child(0)->Child(0)->Transform().Version() != version ? 1 : 0;
    world.Reset();
}
BENCHMARK(BM_StillFrameStep)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The same screen with one window sliding: the layout pass recomputes only what moved.
void BM_OneWindowMoving(benchmark::State& state) {
    auto& world = World::Instance();
    world.Reset();
    GameObject* root = BuildStillScreen(2000);
    world.Step(1.0f / 60);
    RectTransform& moving = root->Child(0)->Transform();
    float x = 0;
    for (auto _ : state) {
        moving.SetAnchoredPosition({x += 1.0f, 0});
        world.Step(1.0f / 60);
    }
    world.Reset();
}
BENCHMARK(BM_OneWindowMoving)->Unit(benchmark::kMicrosecond);

}  // namespace
