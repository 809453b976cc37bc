#pragma once
#include "engine/Component.h"

namespace engine {

// Clips the object's subtree to its rect (the bounding box of its corners on screen). Masks nest:
// a subtree inside two masks shows only where both overlap. Clipped parts also take no pointer hits.
class RectMask2D : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
