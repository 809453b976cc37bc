#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

#include "core/Data.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "core/DesignString.h"
#include "engine/Canvas.h"
#include "engine/CanvasRenderer.h"
#include "engine/Image.h"
#include "engine/SdlRenderer.h"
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

// The drawn phone on a 1600 x 900 software screen, as the design wizard shows it: a still frame is kept
// (only the dry pass runs); a redraw of the screen, as after a change outside the masks (the masks'
// and the pixelated screen's pictures are kept while what they show is unchanged); and a cold redraw
// (every mask, pixelated screen, glow and shadow drawn again, nothing kept).
// Arg: 0 classic, 1 flip, 2 fold front; 3 the classic back with its glowing title and logo.
namespace {

struct PhoneScreen {
    std::unique_ptr<engine::SdlRenderer> renderer;
    PhoneScreen(int variant) {
        engine::World::Instance().Reset();
        engine::LayoutSpace::Reset();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        renderer = engine::SdlRenderer::CreateOffscreen(1600, 900);
        engine::LayoutSpace::SetWindowSize(1600, 900);
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
        canvas->AddComponent<engine::Image>()->SetColor(engine::Color{0.10f, 0.11f, 0.14f, 1});
        auto* drawing = DefaultDesigns::Build(canvas);
        auto* viewObject = engine::GameObject::Create("Design", canvas);
        viewObject->Transform().Stretch();
        auto* view = viewObject->AddComponent<ComponentDesigns>();
        auto* area = engine::GameObject::Create("SmartphoneArea", viewObject);
        area->Transform().SetSizeDelta({700, 760});
        view->smartphoneArea = area;
        auto design = DesignString::DefaultArrays(0);
        design.designValues[0] = 6;
        design.designValues[2] = design.designValues[6] = design.designValues[9] = 1;
        view->UpdateSmartphoneDesign("Pocket One", variant == 3 ? 0 : variant, design, std::nullopt, true, false, nullptr, false);
        if (variant == 3) drawing->SetSmartphonePreviewType(1);
        for (int i = 0; i < 30; ++i) Frame();  // tweens of the view switch settle
    }
    ~PhoneScreen() { engine::World::Instance().Reset(); }
    bool Frame() {
        engine::World::Instance().Step(1.0f / 60.0f);
        return engine::CanvasRenderer::Instance().Draw(*renderer);
    }
};

void BM_DrawnPhoneStillFrame(benchmark::State& state) {
    PhoneScreen screen(static_cast<int>(state.range(0)));
    int drawn = 0;
    for (auto _ : state) drawn += screen.Frame() ? 1 : 0;
    state.counters["redrawn"] = drawn;
}

void BM_DrawnPhoneRedraw(benchmark::State& state) {
    PhoneScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::CanvasRenderer::Instance().Invalidate();
        screen.Frame();
    }
}

void BM_DrawnPhoneColdRedraw(benchmark::State& state) {
    PhoneScreen screen(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::CanvasRenderer::Instance().ForgetKeptPictures();
        screen.Frame();
    }
}

}  // namespace

BENCHMARK(BM_DrawnPhoneStillFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnPhoneRedraw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawnPhoneColdRedraw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
