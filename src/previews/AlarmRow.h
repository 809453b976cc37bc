#pragma once
// One alarm of the mock clock app: hour and minute fields, a title and a switch.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine

class ClockApp;

class AlarmRow : public engine::Component {
public:
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::InputField> hourInput, minuteInput;
    engine::Ref<engine::Text> timeInputsSeparator;
    engine::Ref<engine::InputField> nameInput;
    engine::Ref<engine::Image> toggleBg, toggleImage;
    engine::Ref<engine::Toggle> toggle;
    engine::Color colorOnTransition = engine::Color::Black(), colorOffTransition{0, 0, 0, 20.0f / 255.0f};
    engine::Ref<ClockApp> _clockApp;
    int _id = 0;

    // A row from the template under `parent`.
    static AlarmRow* Build(engine::GameObject* parent);

    engine::GameObject* UpdateDesign(int designLevel, bool isLight, const std::string& font, engine::Color accentColor, ClockApp* clockApp, int id);
    void EditTime();
    void EditTitle();
    void Enable();
    void Disable();
};
