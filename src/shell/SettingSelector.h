#pragma once
#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "ui/FocusLook.h"

namespace engine {
class Graphic;
}

namespace shell {

// The selected look of a settings row that is no option control (a link, say), in the option
// controls' own eased look; hover selects it while `selectOnHover`. Its defaults are what it has
// when it starts.
class SettingSelector : public engine::Component,
                        public ui::FocusLook,
                        public engine::ISelectHandler,
                        public engine::IDeselectHandler,
                        public engine::IPointerEnterHandler,
                        public engine::IPointerExitHandler {
public:
    bool onlyVisibleCursor = true;
    bool selectOnHover = true;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerEnter(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

private:
    engine::Graphic* graphic_ = nullptr;
    bool started_ = false;
};

}  // namespace shell
