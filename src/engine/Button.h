#pragma once
#include "engine/Selectable.h"

namespace engine {

// A push button: clicks and the submit button invoke `onClick` while it is interactable.
// Its target graphic is tinted on hover and press (Selectable).
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    Listeners<> onClick;

    // Invokes the click from code, as a player's click would (nothing when not interactable).
    void Press();

    void OnPointerClick(PointerEventData& e) override;
    void OnSubmit() override;
};

}  // namespace engine
