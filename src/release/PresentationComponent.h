#pragma once
// One row of the release screen: a finished development with its line's icon, name, price and technology
// rate, an outline while it is selected and a control that cancels the development.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class PresentationComponent : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title, price, technologyRate;
    engine::Ref<engine::Image> outline;
    engine::Ref<engine::GameObject> deleteButton;

    void Initialize(int slot);
    void Click();
    void DeleteClick();
    // Unselected at once, as a fresh row shows.
    void Deselect(bool animate);

    int DevID() const { return _devID; }
    int OfficeID() const { return _officeID; }
    int ID() const { return _id; }
    const std::string& Key() const { return _key; }
    bool Selected() const { return _selected; }

    static PresentationComponent* Build(engine::GameObject* parent);

private:
    int _devID = 0;
    int _officeID = 0;
    int _id = 0;
    std::string _key;
    bool _selected = false;
};
