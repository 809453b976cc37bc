#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "shell/FocusLook.h"

namespace engine {
class Graphic;
}

namespace shell {

// The look of a selected control (colour, scale, size, eased over `duration`), with the select
// sound, the select and deselect events, and hover selecting it when the player wants that
// ("select_on_hover"). With `useChildHoverTrigger` a child's OnHoverTrigger forwards the hover.
class ButtonSelector : public engine::Component,
                       public engine::ISelectHandler,
                       public engine::IDeselectHandler,
                       public engine::IPointerEnterHandler,
                       public engine::IPointerExitHandler {
public:
    bool onlyVisibleCursor = true;
    bool selectOnHover = true;
    bool useChildHoverTrigger = false;
    bool playSound = true;
    bool changeColor = false;
    engine::Color onSelectColor{1, 1, 1, 1};
    bool changeLocalScale = false;
    engine::Vector2 onSelectLocalScale{1, 1};
    engine::Vector2 defaultLocalScale{1, 1};
    bool changeSizeDelta = false;
    engine::Vector2 onSelectSizeDelta{0, 0};
    std::function<void()> onSelectEvent;
    std::function<void()> onDeselectEvent;
    float duration = 0.1f;

    void PointerEnterTrigger();
    void PointerExitTrigger();
    bool Selected() const { return selected_; }

    void Start() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    FocusLook Look() const;
    bool HoverAllowed() const;

    engine::Graphic* graphic_ = nullptr;
    engine::Color defaultColor_{1, 1, 1, 1};
    engine::Vector2 defaultSizeDelta_{0, 0};
    bool started_ = false;
    bool selected_ = false;
};

}  // namespace shell
