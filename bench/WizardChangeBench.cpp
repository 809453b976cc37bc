#include <benchmark/benchmark.h>

#include "core/Data.h"
#include "design/Creation.h"
#include "design/CreationChar.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/World.h"

// One characteristic change in the design wizard, as a row's slider step makes it: the level set, the
// evaluation, the price page, the redraw of the phone and its compatibility checks.
static void BM_WizardCharacteristicChange(benchmark::State& state) {
    engine::World::Instance().Reset();
    engine::LayoutSpace::Reset();
    Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->Transform().Stretch();
    auto* holder = engine::GameObject::Create("Apps", canvas);
    auto* body = engine::GameObject::Create("Body", canvas);
    body->Transform().Stretch();
    auto* wizard = Creation::BuildApp(holder, body);
    Creation::_officeID = 0;
    wizard->_officeKey = "Smartphone";
    Creation::_values.assign(62, 1);
    wizard->_inCreation = true;
    wizard->LoadDesign();
    wizard->SetDesignMaxima();
    int level = 0;
    for (auto _ : state) {
        wizard->SetValue(10, level);  // screen technology: front view, redraw and checks
        level = 1 - level;
    }
    benchmark::DoNotOptimize(wizard->_technologyRate);
    engine::World::Instance().Reset();
}
BENCHMARK(BM_WizardCharacteristicChange)->Unit(benchmark::kMicrosecond);

#include "previews/MobileOSPreview.h"

// One characteristic change of a system in design: the live preview re-applies the whole design (levels,
// theme, docks, lock screen, logo panel, installer, wallpaper), as the wizard calls it on every change.
static void BM_WizardOsCharacteristicChange(benchmark::State& state) {
    engine::World::Instance().Reset();
    engine::LayoutSpace::Reset();
    Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->Transform().Stretch();
    auto* area = engine::GameObject::Create("SmartphoneOsArea", canvas);
    area->Transform().SetSizeDelta({300, 600});
    auto* buttons = engine::GameObject::Create("SmartphoneOsButtonsArea", canvas);
    auto* preview = MobileOSPreview::Build(area, false);
    std::vector<int> levels(36, 1);
    const std::vector<int> values{1, 3, 2, 0, 5, 90, 1, 0};
    const std::vector<engine::Color> colors(8, engine::Color::White());
    int level = 0;
    for (auto _ : state) {
        levels[1] = level;  // the home-screen design
        preview->UpdateDesign("North Cedar", "Wave 7", levels, values, colors, area, buttons, nullptr);
        level = (level + 1) % 6;
    }
    engine::World::Instance().Reset();
}
BENCHMARK(BM_WizardOsCharacteristicChange)->Unit(benchmark::kMicrosecond);
