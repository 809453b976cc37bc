#pragma once
// The one place that knows every subsystem: it hands the lower folders what they reach upward through
// (the market's rules, the desktop's apps), so the folders below depend on nothing above them.
namespace engine {
class GameObject;
}

namespace game {

struct GameAssembly {
    // Fills the market's rules and the desktop's app builders. Once per run, before any screen is built;
    // calling it again changes nothing.
    static void Install();
    // The game screen's parts that are no app: the random events and the mini-games. BuildMainScene
    // calls it once the desktop and the market (with the screen's panel stack) exist.
    static void BuildGameScreenParts(engine::GameObject* root);
};

}  // namespace game
