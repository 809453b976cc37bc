#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"

namespace ui {

// Pressing by arriving: when the keys move onto the button it plays "select" and is clicked.
class ButtonClickOnSelect : public engine::Component, public engine::ISelectHandler {
public:
    void Awake() override;
    void OnSelect() override;
};

}  // namespace ui
