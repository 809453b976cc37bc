#pragma once
// One row of the mock settings app: an icon, a title and a switch, or a button with an open arrow.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Sprite;
class Text;
class Toggle;
}  // namespace engine

class OSSettingsApp;

class OSSettingRow : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> icon, background;
    bool isToggle = true;
    engine::Ref<engine::Image> toggleBg, toggleTab;
    engine::Ref<engine::Toggle> toggleObject;
    engine::Ref<engine::Image> openArrow;
    engine::Ref<OSSettingsApp> _app;
    int _id = 0;

    void Initialize(bool isLight, int designLevel, const std::string& titleText, const std::string& font, std::shared_ptr<engine::Sprite> iconSprite,
                    bool toggle, OSSettingsApp* app, int id, int toggleState);
    void EnableToggle();
    void DisableToggle();
    void ClickButton();
    // Paints the switch for its state.
    void PaintToggle();

private:
    bool _isLight = true;
    int _designLevel = 0;
};
