/*
 * Places the handles around the element from its anchored position and size, and switches their
 * visibility on a click.
 */
#include "design/DraggableObject.h"

#include "engine/GameObject.h"

using engine::Vector2;

Vector2 DraggableObject::HandlePlace(Vector2 a, Vector2 s, Vector2 p) {
    // Half the size reaches the edge and the offset goes beyond it: at 100 with size 50, offset 10
    // gives 135 and -10 gives 65.
    auto axis = [](float at, float size, float offset) {
        if (offset > 0) return at + offset + 0.5f * size;
        if (offset < 0) return at + offset - 0.5f * size;
        return at;
    };
    return {axis(a.x, s.x, p.x), axis(a.y, s.y, p.y)};
}

void DraggableObject::UpdateSize() {
    const Vector2 a = Transform().AnchoredPosition(), s = Transform().SizeDelta();
    // Stops at the shorter list, so a handle without a position stays where it is.
    for (std::size_t i = 0; i < handles.size() && i < positions.size(); ++i)
        if (handles[i]) handles[i]->Transform().SetAnchoredPosition(HandlePlace(a, s, positions[i]));
}

void DraggableObject::Click() {
    if (!handlesObject) return;
    if (openedApp && openedApp() != 0) {
        handlesObject->SetActive(false);
        return;
    }
    handlesObject->SetActive(!handlesObject->ActiveSelf());
}
