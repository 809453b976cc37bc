#pragma once
// The one place that knows every subsystem: it hands the lower folders what they reach upward through
// (the market's rules, the desktop's apps), so the folders below depend on nothing above them.
namespace game {

struct GameAssembly {
    // Fills the market's rules and the desktop's app builders. Once per run, before any screen is built;
    // calling it again changes nothing.
    static void Install();
};

}  // namespace game
