// Cost of a blurred panel background on the software renderer at 1600 x 900: a still background
// (refresh rate 0: the kept picture is drawn as one quad) against a moving one (30 and 60 pictures
// a second while the content behind it moves every frame).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/BackgroundBlur.h"
#include "engine/Canvas.h"
#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SdlRenderer.h"
#include "engine/Text.h"
#include "engine/World.h"

using namespace engine;

namespace {

struct BlurScene {
    std::unique_ptr<SdlRenderer> renderer;
    GameObject* mover = nullptr;
    BackgroundBlur* blur = nullptr;

    BlurScene() {
        World::Instance().Reset();
        LayoutSpace::Reset();
        renderer = SdlRenderer::CreateOffscreen(1600, 900);
        LayoutSpace::SetWindowSize(1600, 900);
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->Transform().Stretch();
        auto box = [&](GameObject* parent, float x, float y, float w, float h, Color c) {
            GameObject* o = GameObject::Create("Box", parent);
            o->Transform().SetAnchors({0, 0}, {0, 0});
            o->Transform().SetPivot({0, 0});
            o->Transform().SetAnchoredPosition({x, y});
            o->Transform().SetSizeDelta({w, h});
            o->AddComponent<Image>()->SetColor(c);
            return o;
        };
        box(canvas, 0, 0, 1600, 900, Color::FromBytes(40, 60, 90));
        // The office behind the panels: a grid of coloured tiles that can slide.
        mover = GameObject::Create("Office", canvas);
        mover->Transform().SetAnchors({0, 0}, {0, 0});
        mover->Transform().SetPivot({0, 0});
        mover->Transform().SetSizeDelta({1600, 900});
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 16; ++x)
                box(mover, x * 100.0f + 10, y * 100.0f + 10, 80, 80, Color((x % 4) / 3.0f, (y % 3) / 2.0f, 0.6f));
        GameObject* panel = box(canvas, 300, 150, 1000, 600, Color::White());
        GameObject::Destroy(panel->GetComponent<Image>());
        World::Instance().Step(0.0f);
        blur = panel->AddComponent<BackgroundBlur>();
        blur->SetColor(Color(0.9f, 0.92f, 1.0f, 1.0f));
        GameObject* label = GameObject::Create("Title", panel);
        label->Transform().SetSizeDelta({800, 100});
        auto* text = label->AddComponent<Text>();
        text->SetFontSize(48);
        text->SetText("Research and development");
        text->SetColor(Color(0.1f, 0.1f, 0.2f));
    }
    ~BlurScene() { World::Instance().Reset(); }

    void Frame(bool move, int frame) {
        if (move) mover->Transform().SetAnchoredPosition({static_cast<float>(frame % 100), 0});
        World::Instance().Step(1.0f / 60.0f);
        CanvasRenderer::Instance().Draw(*renderer);
        renderer->Present();
    }
};

void BM_StillBlurredBackground(benchmark::State& state) {
    BlurScene scene;
    BackgroundBlur::SetMaxUpdatesPerSecond(0.0f);
    scene.Frame(false, 0);  // the one picture
    int frame = 0;
    for (auto _ : state) scene.Frame(false, ++frame);
    state.counters["pictures"] = scene.blur->Refreshes();
}
BENCHMARK(BM_StillBlurredBackground)->Unit(benchmark::kMillisecond);

// Still blur while something else forces the whole frame to be drawn again.
void BM_StillBlurFrameRedrawn(benchmark::State& state) {
    BlurScene scene;
    BackgroundBlur::SetMaxUpdatesPerSecond(0.0f);
    scene.blur->SetEnabled(state.range(0) != 0);
    scene.Frame(false, 0);
    int frame = 0;
    for (auto _ : state) {
        CanvasRenderer::Instance().Invalidate();
        scene.Frame(false, ++frame);
    }
    state.SetLabel(state.range(0) ? "with the blurred panel" : "without it");
    BackgroundBlur::SetMaxUpdatesPerSecond(30.0f);
}
BENCHMARK(BM_StillBlurFrameRedrawn)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_MovingBlurredBackground(benchmark::State& state) {
    BlurScene scene;
    BackgroundBlur::SetMaxUpdatesPerSecond(static_cast<float>(state.range(0)));
    int frame = 0;
    for (auto _ : state) scene.Frame(true, ++frame);
    state.counters["pictures_per_frame"] = static_cast<double>(scene.blur->Refreshes()) / (frame > 0 ? frame : 1);
    BackgroundBlur::SetMaxUpdatesPerSecond(30.0f);
}
BENCHMARK(BM_MovingBlurredBackground)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

// The same moving scene without any blurred panel, for reference.
void BM_MovingSceneWithoutBlur(benchmark::State& state) {
    BlurScene scene;
    scene.blur->SetEnabled(false);
    int frame = 0;
    for (auto _ : state) scene.Frame(true, ++frame);
}
BENCHMARK(BM_MovingSceneWithoutBlur)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The parts of one picture: reading the frame back, and scaling down and blurring the panel's part.
void BM_BlurPictureParts(benchmark::State& state) {
    BlurScene scene;
    scene.Frame(true, 1);
    const bool read = state.range(0) == 0;
    std::optional<Bitmap> pixels = scene.renderer->ReadPixels();
    for (auto _ : state) {
        if (read) {
            pixels = scene.renderer->ReadPixels();
            benchmark::DoNotOptimize(pixels);
        } else {
            Bitmap blurred = BackgroundBlur::BlurRegion(*pixels, 300, 150, 1000, 600, 6, 4);
            benchmark::DoNotOptimize(blurred);
        }
    }
    state.SetLabel(read ? "read back 1600 x 900" : "scale down and blur 1000 x 600");
}
BENCHMARK(BM_BlurPictureParts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
