#pragma once
// One product of an open news item: its line's icon, name, price and rating. A rival's product opens its
// preview; the player's products carry no click mark and do nothing.
#include "core/NewsComponent.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class NewComponentButton : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> clickArrow;
    int _componentID = -1;

    // A rival's product: its index in the item, the item, its record.
    void Initialize(int componentID, int newID, const NewsComponent& component);
    // The player's product: its line and number.
    void Initialize(int office, int id);
    void Click();
};
