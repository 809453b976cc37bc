#pragma once
#include <string>

#include "engine/Selectable.h"

namespace engine {
class Text;
}

namespace shell {

// A one-line text entry of the menu: click or select it, type, Return confirms. Shows its
// placeholder while empty. Typed text is kept to `maxLength` characters.
class TextField : public engine::Selectable, public engine::IPointerClickHandler {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    bool Focused() const { return focused_; }
    void Focus();
    void Blur();

    engine::Listeners<const std::string&> onSubmit;
    engine::Text* textLabel = nullptr;
    engine::Text* placeholder = nullptr;
    std::size_t maxLength = 30;

    void OnPointerClick(engine::PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
    float blink_ = 0;
};

}  // namespace shell
