#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "shell/FocusLook.h"

namespace engine {
class Graphic;
}

namespace shell {

// The selected look of a settings row that is no option control (a link, say), in the option
// controls' own eased look; hover selects it while `selectOnHover`. Its defaults are what it has
// when it starts.
class SettingSelector : public engine::Component,
                        public engine::ISelectHandler,
                        public engine::IDeselectHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
public:
    bool onlyVisibleCursor = true;
    bool selectOnHover = true;
    bool changeColor = false;
    engine::Color onSelectColor{1, 1, 1, 1};
    bool changeLocalScale = false;
    engine::Vector2 onSelectLocalScale{1, 1};
    bool changeSizeDelta = false;
    engine::Vector2 onSelectSizeDelta{0, 0};
    float duration = 0.1f;

    void Start() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    FocusLook Look() const;

    engine::Graphic* graphic_ = nullptr;
    FocusLook defaults_;
    bool started_ = false;
};

}  // namespace shell
