#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "ui/FocusLook.h"

namespace engine {
class Graphic;
}

namespace ui {

// The look of a selected control (colour, scale, size, eased over `duration`), with the select
// sound, the select and deselect events, and hover selecting it when the player wants that
// ("select_on_hover"). With `useChildHoverTrigger` a child's OnHoverTrigger forwards the hover.
class ButtonSelector : public engine::Component,
                       public FocusLook,
                       public engine::ISelectHandler,
                       public engine::IDeselectHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    bool onlyVisibleCursor = true;
    bool selectOnHover = true;
    bool useChildHoverTrigger = false;
    bool playSound = true;
    engine::Vector2 defaultLocalScale{1, 1};  // the scale to return to (the others are taken at start)
    std::function<void()> onSelectEvent;
    std::function<void()> onDeselectEvent;

    void PointerEnterTrigger();
    void PointerExitTrigger();
    bool Selected() const { return selected_; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    bool HoverAllowed() const;

    engine::Graphic* graphic_ = nullptr;
    bool started_ = false;
    bool selected_ = false;
};

}  // namespace ui
