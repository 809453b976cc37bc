#pragma once
// The game screen's desktop, built headless or windowed: the header with its clock, the two side lists, the
// office picture, the taskbar with its market, the notices, the discount panel, the desktop menu, the app
// windows and the tutorial's panels. BuildMainScene calls it after making the screen's controllers.
namespace engine {
class GameObject;
}

namespace shell {

class UIController;
class TrainingController;

struct DesktopScreen {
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
