#pragma once
#include <string>

#include "engine/Component.h"

namespace ui {

// Presses the button on its object from a named axis, input button or key: the desktop's speeds on
// "1", "2", "3", a post's arrows on "Horizontal". An axis held at the needed value presses again
// every 0.25 s. Nothing fires during the tutorial.
class ButtonClickOnKey : public engine::Component {
public:
    enum class Type { Axis = 0, Button = 1, Key = 2 };
    std::string button;  // the axis, input-button or key name
    Type type = Type::Key;
    int neededValue = 1;

    void Update() override;

private:
    void Click();
    float delay_ = 0;
};

}  // namespace ui
