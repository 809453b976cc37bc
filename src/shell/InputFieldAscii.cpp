#include "shell/InputFieldAscii.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/InputField.h"
#include "engine/Time.h"

namespace Utils {

std::string InputFieldAscii::ToAscii(const std::string& text) {
    // Every byte of a multi-byte UTF-8 character has its high bit set, so dropping those bytes drops
    // exactly the characters that have no ASCII form.
    std::string out;
    out.reserve(text.size());
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x80) out.push_back(c);
    return out;
}

void InputFieldAscii::Awake() {
    _inputField = Owner()->GetComponent<engine::InputField>();
    _hasIncompatibleSymbolsText = incompatibleSymbolsText != nullptr;
    if (_inputField)
        _listener = _inputField->onValueChanged.AddListener([this](const std::string& text) { OnValueChanged(text); });
}

void InputFieldAscii::OnDestroy() {
    if (_inputField && _listener) _inputField->onValueChanged.RemoveListener(_listener);
}

void InputFieldAscii::OnEnable() {
    if (_hasIncompatibleSymbolsText) incompatibleSymbolsText->SetAlpha(0);
}

void InputFieldAscii::OnValueChanged(const std::string& text) {
    const std::string ascii = ToAscii(text);
    if (ascii == text) return;
    if (_hasIncompatibleSymbolsText) _incompatibleSymbolsDelay = 1.0f;
    _inputField->SetText(ascii);  // raises one more change, which drops nothing
}

void InputFieldAscii::Update() {
    if (!_hasIncompatibleSymbolsText) return;
    const float dt = engine::Time::DeltaTime();
    float alpha = incompatibleSymbolsText->Alpha();
    if (_incompatibleSymbolsDelay > 0) {
        _incompatibleSymbolsDelay -= dt;
        if (alpha < 1) incompatibleSymbolsText->SetAlpha(std::min(1.0f, alpha + dt * 2));
    } else if (alpha > 0) {
        incompatibleSymbolsText->SetAlpha(std::max(0.0f, alpha - dt * 2));
    }
}

}  // namespace Utils
