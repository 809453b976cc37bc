/*
 * Keeps a menu field's UTF-8 text, its focus and its blinking caret. Gaining focus by click or
 * selection turns the engine's text input on; losing it or being disabled turns it off. While
 * focused, each frame applies key presses first and typed characters second, and redraws only when
 * the text or the caret changed.
 */
#include "shell/TextField.h"

#include "engine/Input.h"
#include "engine/Text.h"
#include "engine/Time.h"

namespace shell {

namespace {
// Counts characters by skipping continuation bytes (10xxxxxx): "é" is C3 A9, so only C3 counts and
// the length is 1.
std::size_t Utf8Length(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
// Drops bytes from the end up to and including a lead byte, so no half character stays behind.
void PopUtf8(std::string& s) {
    while (!s.empty()) {
        unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}
}  // namespace

void TextField::SetText(std::string text) {
    text_ = std::move(text);
    while (Utf8Length(text_) > maxLength) PopUtf8(text_);
    Refresh();
}

void TextField::Focus() {
    focused_ = true;
    engine::Input::SetTextInput(true);
    Refresh();
}

// The early return keeps a field without focus from switching off text input that another field is
// using.
void TextField::Blur() {
    if (!focused_) return;
    focused_ = false;
    engine::Input::SetTextInput(false);
    Refresh();
}

void TextField::OnPointerClick(engine::PointerEventData&) {
    Select();
    Focus();
}

void TextField::OnSelect() {
    Selectable::OnSelect();
    Focus();
}

void TextField::OnDeselect() {
    Selectable::OnDeselect();
    Blur();
}

void TextField::OnDisable() {
    Blur();
    Selectable::OnDisable();
}

void TextField::Update() {
    Selectable::Update();
    if (!focused_) return;
    bool changed = false;
    for (const auto& press : engine::Input::KeyPresses()) {
        if (press.key == engine::Key::Backspace && !text_.empty()) {
            PopUtf8(text_);
            changed = true;
        } else if (press.key == engine::Key::Return) {
            onSubmit.Invoke(text_);
        }
    }
    const auto& typed = engine::Input::InputString();
    if (!typed.empty()) {
        // Bytes below 0x20 are control codes and must not land in the text.
        for (unsigned char c : typed)
            if (c >= 0x20) text_.push_back(static_cast<char>(c));
        while (Utf8Length(text_) > maxLength) PopUtf8(text_);
        changed = true;
    }
    const bool caretWas = blink_ < 0.5f;
    blink_ += engine::Time::UnscaledDeltaTime();
    if (blink_ > 1.0f) blink_ -= 1.0f;
    if (changed || caretWas != (blink_ < 0.5f)) Refresh();
}

void TextField::Refresh() {
    if (placeholder) placeholder->Owner()->SetActive(text_.empty() && !focused_);
    if (textLabel) textLabel->SetText(focused_ && blink_ < 0.5f ? text_ + "|" : text_);
}

}  // namespace shell
