#pragma once
// An element with handles fixed to its edges (the processor's marking and logo): a click shows or hides
// them, and they are placed again whenever the element moves or changes size.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

class DraggableObject : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::GameObject> handlesObject;
    std::vector<engine::Ref<engine::GameObject>> handles;
    // Per handle and axis: negative on the low edge, positive on the high edge, 0 the centre; the
    // magnitude is the distance beyond that edge.
    std::vector<engine::Vector2> positions;
    // The slot of the desktop app shown (or last shown); handles only toggle inside the design app (0).
    static inline std::function<int()> openedApp;

    engine::RectTransform& RT() const { return Transform(); }
    static engine::Vector2 HandlePlace(engine::Vector2 anchored, engine::Vector2 size, engine::Vector2 p);
    void UpdateSize();
    void Click();

    void Awake() override { UpdateSize(); }
    void OnEnable() override { UpdateSize(); }
    void OnPointerClick(engine::PointerEventData&) override { Click(); }
};
