#include <benchmark/benchmark.h>

#include "core/Data.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "design/DesignString.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"

// A full phone drawing from its design string and the string written back, as the design wizard does on
// every change (the drawing's own cost; the frame that shows it is measured by the screen benchmarks).
static void BM_PhoneDrawingAndDesignString(benchmark::State& state) {
    engine::World::Instance().Reset();
    engine::LayoutSpace::Reset();
    Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->Transform().Stretch();
    DefaultDesigns::Build(canvas);
    auto* viewObject = engine::GameObject::Create("Design", canvas);
    auto* view = viewObject->AddComponent<ComponentDesigns>();
    auto* area = engine::GameObject::Create("SmartphoneArea", viewObject);
    area->Transform().SetSizeDelta({700, 760});
    view->smartphoneArea = area;
    const std::string design = DesignString::DefaultDesign(0);
    std::size_t written = 0;
    for (auto _ : state) {
        view->UpdateSmartphoneDesign("Pocket One", 0, design);
        written += view->GetDesignString().size();
    }
    benchmark::DoNotOptimize(written);
    engine::World::Instance().Reset();
}
BENCHMARK(BM_PhoneDrawingAndDesignString)->Unit(benchmark::kMicrosecond);
