/*
 * Turns arriving at a button into a press: selection plays the sound, then presses the owner's
 * Button if it has one.
 */
#include "ui/ButtonClickOnSelect.h"

#include "core/AudioController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "ui/InputController.h"

namespace ui {

void ButtonClickOnSelect::Awake() { InputController::RemoveOnMobile(this); }

void ButtonClickOnSelect::OnSelect() {
    AudioController::PlaySound("select");
    if (auto* b = Owner()->GetComponent<engine::Button>()) b->Press();
}

}  // namespace ui
