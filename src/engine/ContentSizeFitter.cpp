/*
 * Fits a rect to its content's minimum or preferred size on each constrained axis. The per-frame
 * update starts a rebuild only when no enabled layout group here or above, and no enabled fitter
 * above, already covers this object.
 */
#include "engine/ContentSizeFitter.h"

#include "engine/GameObject.h"
#include "engine/LayoutElement.h"
#include "engine/LayoutGroup.h"
#include "engine/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayout() {
    for (int axis = 0; axis < 2; ++axis) {
        // Axis 0 is horizontal and 1 vertical; an unconstrained axis keeps its current size.
        if (fit_[axis] == FitMode::Unconstrained) continue;
        const float size = fit_[axis] == FitMode::MinSize ? LayoutElement::MinSize(*Owner(), axis)
                                                          : LayoutElement::PreferredSize(*Owner(), axis);
        Transform().SetSizeWithCurrentAnchors(axis, size);
    }
}

void ContentSizeFitter::LateUpdate() {
    // A group on this object or above lays this subtree out, fitter included.
    for (const GameObject* o = Owner(); o; o = o->Parent()) {
        for (const auto& c : o->Components()) {
            if (!c->Enabled() || c.get() == this) continue;
            if (dynamic_cast<const LayoutGroup*>(c.get())) return;
            if (o != Owner() && dynamic_cast<const ContentSizeFitter*>(c.get())) return;
        }
    }
    LayoutGroup::ForceRebuildLayoutImmediate(Transform());
}

}  // namespace engine
