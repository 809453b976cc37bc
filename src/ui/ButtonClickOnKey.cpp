#include "ui/ButtonClickOnKey.h"
#include "ui/InputController.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace ui {

void ButtonClickOnKey::Click() {
    if (auto* b = Owner()->GetComponent<engine::Button>()) b->Press();
}

void ButtonClickOnKey::Update() {
    if (InputController::TutorialRunning) return;
    switch (type) {
        case Type::Axis: {
            // Rounding of the summed frame times must not cost a held axis a whole frame per press.
            if (delay_ > 1e-5f) {
                delay_ -= engine::Time::UnscaledDeltaTime();
                return;
            }
            const float value = std::trunc(engine::Input::GetAxisRaw(button));
            if (static_cast<int>(value) == neededValue) {
                Click();
                delay_ = 0.25f;
            } else {
                delay_ = 0;
            }
            break;
        }
        case Type::Button:
            if (engine::Input::GetButtonDown(button)) Click();
            break;
        case Type::Key:
            // A key typed into a text field belongs to the field.
            if (!engine::Input::TextInputActive() && engine::Input::GetKeyDown(std::string_view(button))) Click();
            break;
    }
}

}  // namespace ui
