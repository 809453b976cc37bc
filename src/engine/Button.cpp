/*
 * Pointer clicks of button 0 and submits both go through Press, which checks interactability
 * before invoking onClick.
 */
#include "engine/Button.h"

#include "engine/GameObject.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != 0) return;
    Press();
}

void Button::OnSubmit() { Press(); }

}  // namespace engine
