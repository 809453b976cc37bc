#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Data.h"
#include "design/Creation.h"
#include "engine/CanvasRenderer.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Screens.h"
#include "engine/SdlRenderer.h"
#include "engine/Slider.h"
#include "engine/World.h"
#include "game/ShellGame.h"
#include "operations/Learning.h"
#include "operations/Marketing.h"
#include "operations/MarketingRows.h"
#include "platform/NetworkDate.h"
#include "previews/MobileOSPreview.h"
#include "shell/DesktopScreen.h"
#include "shell/UIController.h"
#include "SampleDesktop.h"

using namespace engine;

// Frames of the apps on the software renderer at 1600 x 900, on the sample desktop: the design app's
// system preview changing views with rich animations, the research app opened on the phone line and a
// row held at ten levels a second, and a marketing region's slider dragged.
namespace {

struct Screen : bench::SampleDesktop {
    Screen()
        : SampleDesktop("pf-apps-bench", [] {
              Data::SetBoolSetting("AddResPrice", true);
              Data::SetBoolSetting("OSInfo", true);
              Data::SetBool("OSUnlocked", true);
              Data::SetLong("Balance", 4'000'000'000'000);
              Data::SetInt("ResearchPoints", 1'000'000'000);
          }) {}
    void OpenApp(int slot) {
        shell::UIController::Instance->OpenApp(slot);
        Frames(90);
    }
};

// A system in design, its preview cycling through the four views at animation level 2 (one change every
// half second): the frames of the fades, the zoom and the handles.
void BM_DesignAppOsViewChangeFrame(benchmark::State& state) {
    Screen screen;
    screen.OpenApp(0);
    auto* wizard = Creation::Instance;
    wizard->SelectOffice(3);
    wizard->SelectOSCreationType(0);
    wizard->osNameInput->SetText("Orbit");
    wizard->osVersionInput->SetText("1");
    wizard->StartOSCreation();
    screen.Frames(60);
    MobileOSPreview* preview = MobileOSPreview::SmartphoneOS;
    preview->animationsLevel = 2;
    int frame = 0;
    for (auto _ : state) {
        if (frame % 30 == 0) preview->ClickPreviewTypeButton((frame / 30) % 4);
        benchmark::DoNotOptimize(screen.Frame());
        ++frame;
    }
}
BENCHMARK(BM_DesignAppOsViewChangeFrame)->Unit(benchmark::kMillisecond);

// The research app opened with the phone line: the open and its first frame (the line's rows filled).
void BM_ResearchOpenOnThePhoneLine(benchmark::State& state) {
    Screen screen;
    auto* desktop = shell::UIController::Instance;
    for (auto _ : state) {
        desktop->OpenApp(Learning::AppSlot);
        benchmark::DoNotOptimize(screen.Frame());
        state.PauseTiming();
        screen.Frames(60);
        desktop->CloseApp();
        screen.Frames(60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ResearchOpenOnThePhoneLine)->Unit(benchmark::kMillisecond)->Iterations(30);

// A phone row held down: past its first repeats it queues ten levels a second; each row is let go after
// three seconds, its queue cancelled, and the next row is held.
void BM_ResearchRowHeldFrame(benchmark::State& state) {
    Screen screen;
    screen.OpenApp(Learning::AppSlot);
    auto* app = Learning::Instance;
    const auto rows = app->ShownRows();
    int frame = 0;
    std::size_t row = 0;
    for (auto _ : state) {
        if (frame % 180 == 0) {
            rows[row]->PointerUp();
            app->CancelUpdates();
            row = (row + 1) % rows.size();
            rows[row]->PointerDown();
        }
        benchmark::DoNotOptimize(screen.Frame());
        ++frame;
    }
    rows[row]->PointerUp();
}
BENCHMARK(BM_ResearchRowHeldFrame)->Unit(benchmark::kMillisecond);

// A region's budget slider dragged one step a frame, up and down its range.
void BM_MarketingSliderDragFrame(benchmark::State& state) {
    Screen screen;
    screen.OpenApp(Marketing::AppSlot);
    Slider* slider = Marketing::Instance->regionRows[0]->slider.Get();
    int value = 0, step = 1;
    for (auto _ : state) {
        value += step;
        if (value == 100 || value == 0) step = -step;
        slider->SetValue(static_cast<float>(value));
        benchmark::DoNotOptimize(screen.Frame());
    }
}
BENCHMARK(BM_MarketingSliderDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
