#pragma once
// The market's part of the game screen: the news component (schedule, releases, first release) and the
// partnership component on one object that stays active for the whole game, so their routines are never
// cut short by a panel or an app closing; the rating and benchmark components the rivals' products need.
namespace engine {
class GameObject;
}

namespace MarketScreen {
void Build(engine::GameObject* root);
}
