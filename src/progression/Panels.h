#pragma once
// Progression's modal panels open through the screen's panel stack (the keys go into the panel and
// Cancel closes it), or plainly fade where a screen has none (tests of one component).
#include "engine/Canvas.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

namespace progression {

inline void OpenPanel(engine::CanvasGroup* panel) {
    if (!panel) return;
    if (auto* stack = ui::PanelStack::Current()) stack->Open(panel);
    else ui::Fade::In(panel);
}

inline void ClosePanel(engine::CanvasGroup* panel) {
    if (!panel) return;
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(panel)) stack->Close(panel);
    else if (panel->Owner()->ActiveSelf()) ui::Fade::Out(panel);
}

}  // namespace progression
