/*
 * Presses the button on its object as soon as the object is selected, after the select sound;
 * without a button only the sound plays.
 */
#include "shell/ButtonClickOnSelect.h"

#include "core/AudioController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "shell/InputController.h"

namespace shell {

void ButtonClickOnSelect::Awake() { InputController::RemoveOnMobile(this); }

void ButtonClickOnSelect::OnSelect() {
    AudioController::PlaySound("select");
    if (auto* b = Owner()->GetComponent<engine::Button>()) b->Press();
}

}  // namespace shell
