// Pocket Foundry: the executable only opens the window and hands over to the first screen.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"

namespace {

// The screen registered as build index 0, or an empty screen with its canvas when there is none yet.
void LoadFirstScreen() {
    if (!engine::Screens::NameOf(0).empty() && engine::Screens::Load(0)) return;
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->Transform().Stretch();
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshot;
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--screenshot" && i + 1 < argc) screenshot = argv[++i];
        else if (arg == "--frames" && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
    }

    if (!screenshot.empty()) {
        // Headless: build the first screen, run a second of frames, save what it shows.
        engine::Application::Options options;
        options.headless = true;
        options.offscreen = true;
        engine::Application app(options);
        if (!app.Start()) return 1;
        LoadFirstScreen();
        for (int i = 0; i < frames; ++i) app.StepFrame(1.0f / 60.0f);
        if (!app.SaveScreenshot(screenshot)) {
            std::fprintf(stderr, "Pocket Foundry could not write the screenshot %s\n", screenshot.c_str());
            return 1;
        }
        return 0;
    }

    engine::Application app;
    std::string error;
    if (!app.Start(&error)) {
        std::fprintf(stderr, "Pocket Foundry cannot open its window: %s\n", error.c_str());
        return 2;
    }
    LoadFirstScreen();
    return app.Run();
}
