#pragma once
#include <string>

namespace game {

// Start-up of the whole game: the three screens, the long-lived services and the frame loop.
//
// main() calls `return game::ShellGame::RunGame(argc, argv);`. Exit status: 0 normal, 1 a screenshot
// failed, 2 no display, 3 another copy is running with the same data folder (screenshot runs do not
// take that lock). Options:
//   --screenshot FILE   run headless and write what the screen shows after the frames
//   --frames N          frames to run before the screenshot (default 60)
//   --screen NAME       start on this screen instead of the boot screen (screenshots, tools)
//   --panel NAME        screenshots of the menu: open name, rivals, saves, settings, poll or gallery
//   --menu-theme halloween   screenshots of the menu in its Halloween look (nothing is stored)
//   --panel rename      screenshots: the first save row's rename view
//   --sample-slot NAME  screenshots: a first slot named NAME when the data folder has none
//   --focus PATH        screenshots: give the keyboard focus to this object ("Canvas/...")
//   --size WxH          screenshots: the window's size (default 1600x900)
//   --sample-desktop [patch]  screenshots of MainScene: sample cards in every state (and a running patch);
//                       --panel market|menu|discount|zoom|app|notices|tutorial opens that part of the desktop;
//                       --panel staff[-PAGE] the staff app with sample staff (pages: holiday, studying, free,
//                       special, hired, paid, found, study, fired, none), office0..office9 a full office
//                       with its rows and markers (--frames 40 to catch the markers)
class ShellGame {
public:
    static int RunGame(int argc, char** argv);

    // Registers "InitializationScene" (0), "SampleScene" (1) and "MainScene" (2).
    static void RegisterScreens();
    // The store, the screen switcher, the game service link, notifications and music: once per run.
    static void CreateServices();
    // The game screen, an empty desktop until its apps arrive.
    static void BuildMainScene();

private:
    static void StageScreenshot(const std::string& panel, const std::string& focus, int event = -1);
};

}  // namespace game
