/*
 * Passes a pointer entering or leaving on to the referenced selector, and does nothing while that
 * reference is empty.
 */
#include "ui/OnHoverTrigger.h"

#include "ui/ButtonSelector.h"

namespace ui {

void OnHoverTrigger::OnPointerEnter(engine::PointerEventData&) {
    if (auto* s = buttonSelector.Get()) s->PointerEnterTrigger();
}

void OnHoverTrigger::OnPointerExit(engine::PointerEventData&) {
    if (auto* s = buttonSelector.Get()) s->PointerExitTrigger();
}

}  // namespace ui
