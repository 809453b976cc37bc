#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"

namespace engine {
class Selectable;
}

namespace ui {

// A list whose own selectable hands the keys to one of its elements: selecting the list (a link
// from a neighbour leads to it) relinks the elements as a wrapping column or row when asked and,
// two frames later, selects the first element, or the one the player left when `selectLastSelected`.
class InputListSelector : public engine::Component, public engine::ISelectHandler {
public:
    std::vector<engine::Ref<engine::Selectable>> selectables;
    bool updateOnSelect = true;
    bool dynamicUpdate = false;  // take the selectables from the direct children each time
    bool vertical = true;        // links up and down, else left and right
    bool selectLastSelected = false;

    // Remembers `id` as the element the player was last on; bound to the elements' selection.
    void OnChildSelected(int id) { lastSelected_ = id; }
    int LastSelected() const { return lastSelected_; }
    // Links the active elements in order, wrapping at both ends; the other two links stay.
    void Relink();

    void Awake() override;
    void OnSelect() override;
    void Update() override;

private:
    int lastSelected_ = -1;
    engine::Ref<engine::Selectable> pending_;
    std::uint64_t pendingFrame_ = 0;
};

}  // namespace ui
