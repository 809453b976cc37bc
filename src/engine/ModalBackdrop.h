#pragma once
#include "engine/Component.h"

namespace engine {

// Marks a modal panel's full-screen layer. While the layer is fully shown (its group alpha 1), the
// screen under it and the layer's own graphics (the dim) are kept as one opaque picture, drawn
// again only when something under it changes; each frame then costs one plain copy of it and the
// panel itself. While the layer fades, everything is drawn as usual.
//
// Put it on the object that carries the dim image and whose children are the panel. The topmost
// marked layer on screen is the one kept. A layer inside a subtree drawer (rounded mask,
// pixelation, gradient, shadow) is drawn as usual.
class ModalBackdrop : public Component {
public:
    // Off: every marked layer draws as usual (to compare pictures, or to measure).
    static void SetKeptPictures(bool on);
    static bool KeptPictures();
};

}  // namespace engine
