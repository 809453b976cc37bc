#pragma once
// One row of the app market: an app slot's icon and name with its add, remove and open buttons, or a
// lock while the slot is locked.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace shell {

class AppItem : public engine::Component {
public:
    int id = 0;
    engine::Ref<engine::Text> titleText, descriptionText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> downloadButton;
    engine::Ref<engine::GameObject> openButton;
    engine::Ref<engine::Image> removeButton;
    engine::Ref<engine::GameObject> lockOverlay;

    void OnEnable() override;
    void Initialize(int slot);
    // The button state for the settings now (also each time the row is shown).
    void Refresh();
    void Open();
    void Download();
    void Delete();

    static AppItem* Build(engine::GameObject* parent);
};

}  // namespace shell
