#pragma once
// How the assembly puts progression on the game screen:
//   DailyQuests is made with the screen's controllers (after the clock, before the apps) and its panels
//   over the desktop; the ladder (slot 3) and the gem shop (slot 10) are desktop apps built into the
//   window bodies the desktop makes for them (PathToGlory::BuildApp, ShopController::BuildApp, given to
//   DesktopScreen::SetAppBuilder), and so are the achievements (slot 9, Achievements::BuildApp).
namespace engine {
class GameObject;
}

class DailyQuests;

namespace progression {

// The daily component, added to the screen's controllers after the clock and before the desktop.
DailyQuests* AddDailyQuests(engine::GameObject* controllers);
// Its panels over the desktop canvas `root` (daily reward, no internet, not enough gems) and the gem label
// and no-internet mark in the desktop's header.
void BuildDailyPanels(DailyQuests* quests, engine::GameObject* root);
// The rest of progression on the game screen: the leaderboard reports on the controllers, the sandbox
// editor's panel (opened from the desktop menu) and the in-game lists of the local game service's screens.
void BuildGameScreenParts(engine::GameObject* controllers);
void BuildServiceScreens();
// The daily component of the game screen being built (the apps' builders hand it their screen objects).
DailyQuests* ScreenDailyQuests();

}  // namespace progression
