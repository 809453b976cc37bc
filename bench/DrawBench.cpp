#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/Canvas.h"
#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SdlRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

using namespace engine;

namespace {

long ResidentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// A desktop-like screen: 1,000 sliced panels and 1,000 labels in a grid of small cards.
void BuildScreen() {
    World::Instance().Reset();
    LayoutSpace::Reset();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->Transform().Stretch();
    Bitmap pixels;
    pixels.width = pixels.height = 32;
    pixels.rgba.assign(32 * 32 * 4, 255);
    auto sprite = Sprite::Create(Texture::FromBitmap(pixels), Sprite::Border{8, 8, 8, 8});
    for (int i = 0; i < 1000; ++i) {
        const float x = static_cast<float>((i % 40) * 40), y = static_cast<float>((i / 40) * 36);
        GameObject* card = GameObject::Create("Card", canvas);
        card->Transform().SetAnchors({0, 0}, {0, 0});
        card->Transform().SetPivot({0, 0});
        card->Transform().SetAnchoredPosition({x, y});
        card->Transform().SetSizeDelta({38, 34});
        auto* image = card->AddComponent<Image>();
        image->SetSprite(sprite);
        image->SetType(Image::Type::Sliced);
        image->SetColor(Color::FromBytes(static_cast<std::uint8_t>(40 + i % 60), 60, 90));
        GameObject* label = GameObject::Create("Label", card);
        label->Transform().Stretch();
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(12);
        text->SetAlignment(TextAnchor::MiddleCenter);
        text->SetText(std::to_string(1000 + i));
    }
}

// The screen's memory: what the process grew by when it was first built and drawn (later builds
// reuse freed memory, so the first one counts), and the whole process afterwards.
long screenGrowthKb = -1;
long processKb = 0;

struct Scene {
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(1600, 900);
    Scene() {
        LayoutSpace::SetWindowSize(1600, 900);
        const long before = ResidentKb();
        BuildScreen();
        LayoutSpace::SetWindowSize(1600, 900);
        Frame();
        if (screenGrowthKb < 0) screenGrowthKb = ResidentKb() - before;
        processKb = ResidentKb();
        if (std::getenv("PF_BENCH_SCREENSHOT")) renderer->SaveScreenshot(std::getenv("PF_BENCH_SCREENSHOT"));
    }
    ~Scene() { World::Instance().Reset(); }
    bool Frame() {
        World::Instance().Step(1.0f / 60.0f);
        return CanvasRenderer::Instance().Draw(*renderer);
    }
};

// Nothing changes: the software renderer keeps its frame and only the scene walk runs.
void BM_DrawUnchangedScreen(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) benchmark::DoNotOptimize(scene.Frame());
    state.counters["objects"] = static_cast<double>(World::Instance().ObjectCount());
    state.counters["screen_MB"] = static_cast<double>(screenGrowthKb) / 1024.0;
    state.counters["process_MB"] = static_cast<double>(processKb) / 1024.0;
}
BENCHMARK(BM_DrawUnchangedScreen)->Unit(benchmark::kMillisecond);

// Every frame drawn again in full (what a hardware renderer, or any change on screen, costs).
void BM_DrawFullRedraw(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        CanvasRenderer::Instance().Invalidate();
        benchmark::DoNotOptimize(scene.Frame());
    }
}
BENCHMARK(BM_DrawFullRedraw)->Unit(benchmark::kMillisecond);

// One label changes its text each frame: one glyph picture redrawn, then the frame.
void BM_DrawOneLabelChanging(benchmark::State& state) {
    Scene scene;
    Text* text = World::Instance().FindByName("Label")->GetComponent<Text>();
    int n = 0;
    for (auto _ : state) {
        text->SetText(std::to_string(n++ % 10000));
        benchmark::DoNotOptimize(scene.Frame());
    }
}
BENCHMARK(BM_DrawOneLabelChanging)->Unit(benchmark::kMillisecond);

}  // namespace
