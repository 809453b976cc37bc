#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"

namespace ui {

class ButtonSelector;

// Forwards the pointer's hover over a child to its ButtonSelector (one with useChildHoverTrigger).
class OnHoverTrigger : public engine::Component, public engine::IPointerEnterHandler, public engine::IPointerExitHandler {
public:
    engine::Ref<ButtonSelector> buttonSelector;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;
};

}  // namespace ui
