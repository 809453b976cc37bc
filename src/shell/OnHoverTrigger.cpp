/*
 * Passes pointer enter and exit events to the linked button selector, and does nothing while none
 * is set.
 */
#include "shell/OnHoverTrigger.h"

#include "shell/ButtonSelector.h"

namespace shell {

void OnHoverTrigger::OnPointerEnter(engine::PointerEventData&) {
    if (auto* s = buttonSelector.Get()) s->PointerEnterTrigger();
}

void OnHoverTrigger::OnPointerExit(engine::PointerEventData&) {
    if (auto* s = buttonSelector.Get()) s->PointerExitTrigger();
}

}  // namespace shell
