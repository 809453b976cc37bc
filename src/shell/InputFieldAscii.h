#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Selectable.h"

namespace engine {
class InputField;
class Graphic;
}  // namespace engine

namespace Utils {

// Keeps an input field to ASCII: every other character is dropped as it is typed, and an optional
// warning label fades in for a second after the last dropped character.
class InputFieldAscii : public engine::Component {
public:
    engine::Graphic* incompatibleSymbolsText = nullptr;

    // The text without its non-ASCII characters.
    static std::string ToAscii(const std::string& text);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    float WarningDelay() const { return _incompatibleSymbolsDelay; }

private:
    void OnValueChanged(const std::string& text);

    engine::InputField* _inputField = nullptr;
    engine::Listeners<const std::string&>::Id _listener = 0;
    bool _hasIncompatibleSymbolsText = false;
    float _incompatibleSymbolsDelay = 0;
};

}  // namespace Utils
