#pragma once
// One row of the sandbox editor, bound to one store key: a save int (0), save long (1) or setting int
// (2) typed into a field, or a save float multiplier (3) on a slider. A valid change shows the row's
// confirm and cancel buttons; confirming writes it, through the shop's sandbox-usage confirmation when
// the row marks the game. Each row has a range: a value outside it is refused like unparsable text.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class InputField;
class Slider;
class Text;
}  // namespace engine

struct SandboxRowData {
    std::string key;
    int type = 0;
    double minValue = 0, maxValue = 0;
    bool disableSandbox = true;
};

class SandboxChar : public engine::Component {
public:
    std::string key;
    int type = 0;  // 0 save int, 1 save long, 2 setting int, 3 save float multiplier
    bool disableSandbox = true;
    double minValue = 0, maxValue = 2'147'483'647.0;
    engine::Ref<engine::GameObject> confirmButton, cancelButton;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> sliderText;

    void UpdateValue();
    void InputFieldValueChanged();
    void SliderValueChanged();
    void ConfirmChange();
    void CancelChange();

    std::int64_t StartValue() const { return _startValue; }
    float StartValueFloat() const { return _startValueFloat; }
    bool ButtonsShown() const { return _buttonsShown; }
    // A whole decimal number of 32 bits (64 with `wide`), spaces around it allowed; none otherwise.
    static std::optional<std::int64_t> Parse(const std::string& text, bool wide);
    // The field's text as a value this row may take: parsed and inside the row's range.
    std::optional<std::int64_t> Accepted(const std::string& text) const;
    // The slider's value to one decimal.
    float SliderValue() const;

private:
    void ShowButtons(bool shown, float duration);
    void Write(std::int64_t value, float multiplier);

    std::int64_t _startValue = 0;
    float _startValueFloat = 1.0f;
    bool _buttonsShown = false;
};
