#include "core/TextLanguage.h"

#include <algorithm>

#include "core/LanguageController.h"

void TextLanguage::Awake() {}

void TextLanguage::Start() {
    UpdateString();
    LanguageController::Texts.push_back(this);
    _registered = true;
}

void TextLanguage::OnDestroy() {
    if (!_registered) return;
    auto& texts = LanguageController::Texts;
    texts.erase(std::remove(texts.begin(), texts.end(), this), texts.end());
    _registered = false;
}

void TextLanguage::UpdateString() {
    std::string text;
    if (isCap)
        text = LanguageController::GetCapString(key);
    else if (isUpper)
        text = LanguageController::GetUpperString(key);
    else
        text = LanguageController::GetString(key);
    _shown = text + ending;
}
