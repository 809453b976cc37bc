#pragma once
// The feedback form lives above the shell (in tools); the assembly installs how it is built. The menu's
// settings window and the desktop menu build it on their screen and open it from a Feedback button.
#include <functional>

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace shell {

struct FeedbackForm {
    // Builds the form's hidden panel under `root` and returns it; `close` is how the screen closes the
    // panel (the form's close button, and after a send once the black fade covers it).
    using Builder = std::function<engine::CanvasGroup*(engine::GameObject* root, std::function<void()> close)>;
    static inline Builder builder;
    // Tester builds: the settings window carries a field for the tester's messenger handle.
    static inline bool testerBuild = false;
};

}  // namespace shell
