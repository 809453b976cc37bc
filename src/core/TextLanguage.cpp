/*
 * Keeps one label in the current language. Awake finds the label and sets its shrinking range,
 * Start writes the first text and enters the component in the shared LanguageController::Texts
 * list, and OnDestroy takes it out again so that no dangling pointer stays there.
 */
#include "core/TextLanguage.h"

#include <algorithm>

#include "core/CustomDebug.h"
#include "core/LanguageController.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "platform/Analytics.h"

void TextLanguage::Awake() {
    engine::Text* label = Owner()->GetComponent<engine::Text>();
    _text = label;
    if (!label) {
        const std::string& name = Owner()->Name();
        CustomDebug::LogError("Localization error (no text): " + name);
        platform::Analytics::Instance().LogEvent("localization_error", {{"localization_no_text", name}});
        return;
    }
    if (bestFit && !label->BestFit()) {
        // The designed size is the upper limit and the lower one is at most 10: a size of 24
        // shrinks down to 10, a size of 8 stays 8.
        const int size = label->FontSize();
        label->SetBestFit(true, std::min(10, size), size);
    }
}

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
    if (auto* label = _text.Get()) label->SetText(_shown);
}
