#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/FocusLook.h"

namespace engine {
class Graphic;
class Text;
}  // namespace engine

namespace shell {

// A cycling option bound to one settings key: it shows the current choice's label, steps through the
// choices with its buttons (or a held left/right while it has the focus), writes the chosen value at
// once and fires `changedEvent`. While focused it eases to its focused tint, scale and size.
class Setting : public engine::Component,
                public ui::FocusLook,
                public engine::ISelectHandler,
                public engine::IDeselectHandler,
                public engine::IPointerEnterHandler,
                public engine::IPointerExitHandler {
public:
    enum class Type { Bool, Int, Float, String };

    Type type = Type::Bool;
    std::string key;
    std::vector<float> values;
    std::vector<std::string> stringValues;
    std::vector<std::string> valueStrings;
    bool useKeys = false;
    float defaultValue = 0;
    std::string defaultStringValue;
    engine::Text* valueText = nullptr;
    std::function<void()> changedEvent;
    // Keeps the control in sight when it takes the focus (the settings list's scroller).
    std::function<void(engine::GameObject*)> scrollView;

    bool onlyVisibleCursor = true;
    bool selectOnHover = true;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void ChangeSetting(int add);
    // One of the control's change buttons took the focus: the control takes it back.
    void ButtonClick() { deselect_ = 0.1f; }

    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    int SelectedIndex() const { return selValue_; }
    bool Selected() const { return selected_; }

private:
    int Count() const;
    bool HoverSelects() const;

    engine::Graphic* graphic_ = nullptr;
    int selValue_ = -1;
    bool selected_ = false;
    float delay_ = 0;
    float deselect_ = 0;
    bool deselectPending_ = false;  // the focus left; settled one frame later
    std::uint64_t deselectFrame_ = 0;
    bool started_ = false;
    std::size_t languageListener_ = 0;  // the value's text follows a language change

    void ShowValue();
};

// A change button of an option control: taking the focus tells the control, so the control keeps it;
// a press on it leaves the focus on the control.
class SettingChangeButton : public engine::Component, public engine::ISelectHandler, public engine::IPointerDownHandler {
public:
    Setting* setting = nullptr;
    void Awake() override;  // removes itself on phones and tablets
    void OnSelect() override {
        if (setting) setting->ButtonClick();
    }
    void OnPointerDown(engine::PointerEventData& e) override {
        if (setting && e.button == 0) engine::EventSystem::Instance().SetSelectedGameObject(setting->Owner());
    }
};

}  // namespace shell
