#pragma once
// One product in the component page's list: its name, its price line and its technology bar. Pressing it
// installs the product in the phone or tablet in design.
#include <functional>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

class CreationComponentButton : public engine::Component {
public:
    engine::Ref<engine::Graphic> bg;          // selection background, transparent when not selected
    engine::Ref<engine::Text> componentName;
    engine::Ref<engine::Text> price;
    engine::Ref<engine::Image> progressBar;  // technology bar, 0.01..1
    engine::Ref<engine::Button> button;
    int id = 0;                               // position in the list

    // A button of `width` x 96 under `parent`; a press calls `onPress` with the button's id.
    static CreationComponentButton* Build(engine::GameObject* parent, float width, std::function<void(int)> onPress);
};
