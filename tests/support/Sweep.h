#pragma once
// The sweep: every visible, interactable control of a window answers a real click at its centre
// (nothing, visible or not, lies over it) and the keyboard's navigation reaches it.
//
// A window joins by registering how to bring it up, in any test file of its folder's program:
//
//   static sweep::Add settingsWindow{"menu", "settings", [](RealInput& input) {
//       input.Click(RealInput::Find("Canvas/MenuGroup/Settings"));
//       input.Seconds(1);
//       return RealInput::Find("Canvas/SettingsPanel");   // the sweep checks the controls under it
//   }};
//
// and the program runs its group once per window:
//
//   class MenuSweep : public MyFixture, public ::testing::WithParamInterface<std::string> {};
//   TEST_P(MenuSweep, Controls) { RealInput input; sweep::Expect(input, GetParam()); }
//   INSTANTIATE_TEST_SUITE_P(Windows, MenuSweep, ::testing::ValuesIn(sweep::NamesInLanguages("menu")), sweep::TestName);
//
// Controls with navigation mode None are for the pointer only (their work is reached by the keys
// from another control, like an option's arrows, or by Cancel, like a panel's close button): they
// are clicked but not looked for by the keys.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "support/RealInput.h"

namespace engine {
class Selectable;
}

namespace sweep {

struct Window {
    std::string group;  // which sweep suite runs it
    std::string name;
    std::function<engine::GameObject*(RealInput&)> open;
    bool hasControls = true;  // false for a screen that only shows (the boot screen)
    // Key presses that move the focus where the arrows alone do not lead (Submit on the chosen logo
    // moves on to the confirm button); the arrows are followed again from where each one ends.
    std::vector<std::function<void(RealInput&)>> keyRoutes = {};
};

struct Add {
    Add(std::string group, std::string name, std::function<engine::GameObject*(RealInput&)> open, bool hasControls = true,
        std::vector<std::function<void(RealInput&)>> keyRoutes = {});
};

std::vector<std::string> Names(const std::string& group);
// The same, each window also as "<name> @de" and "<name> @hi": opened in German and in Hindi, where the
// sweep also checks the window's texts (no label cut or running over, no missing glyph).
std::vector<std::string> NamesInLanguages(const std::string& group);
const Window* Find(const std::string& name);
std::string TestName(const ::testing::TestParamInfo<std::string>& info);

// The controls the sweep checks under `root`: active, interactable, drawn, not faded out, on screen.
std::vector<engine::Selectable*> Controls(engine::GameObject* root);
// The problems found, one line each (empty when every control answers).
std::vector<std::string> Check(RealInput& input, engine::GameObject* root,
                               const std::vector<std::function<void(RealInput&)>>& keyRoutes = {});
// The visible labels under `root` whose text is cut at the side, runs far below the label, or has a
// character no font face draws.
std::vector<std::string> TextProblems(engine::GameObject* root);
// Opens the window by name (in the language its " @code" names) and expects no problems.
void Expect(RealInput& input, const std::string& name);

std::string PathOf(const engine::GameObject* object);

}  // namespace sweep
