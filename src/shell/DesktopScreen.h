#pragma once
// The game screen's desktop, built headless or windowed: the header with its clock, the two side lists, the
// office picture, the taskbar with its market, the notices, the discount panel, the desktop menu, the app
// windows and the tutorial's panels. BuildMainScene calls it after making the screen's controllers.
#include <functional>

namespace engine {
class GameObject;
}

namespace shell {

class App;
class UIController;
class TrainingController;

struct DesktopScreen {
    // Makes an app's component on `holder` (the object that carries every app) with its window's body.
    using AppBuilder = std::function<App*(engine::GameObject* holder, engine::GameObject* windowBody)>;
    // The game's assembly installs each app by its desktop slot (0..11) before the game screen is built;
    // a slot without a builder keeps its titled window. The desktop knows the apps only through these.
    static void SetAppBuilder(int slot, AppBuilder builder);
    // What the desktop menu's "Sandbox" entry opens; with none the menu has no such entry.
    static void SetSandboxOpener(std::function<void()> open);
    // What the desktop menu's computer entry opens (the mock desktop); with none the menu has no such entry.
    static void SetMockDesktopOpener(std::function<void()> open);

    // Builds everything under `root` (the desktop's canvas) and the app and tutorial layers beside it.
    static void Build(engine::GameObject* root, engine::GameObject* controllers);
    static UIController* BuildDesktop(engine::GameObject* root, engine::GameObject* controllers);
    static void BuildApps(UIController* desktop);
    static TrainingController* BuildTutorial(engine::GameObject* controllers, UIController* desktop);
    // A desktop full of sample cards for screenshots: developments in every state, eight products on
    // sale and a running patch. Only in memory.
    static void FillSample(bool patch = false);
};

}  // namespace shell
