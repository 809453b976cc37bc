/*
 * Answers questions about an object by walking from it up through its parents: which canvas draws
 * it, whether it is drawn, and what its canvas groups add up to. Nothing is cached, so a call
 * costs as much as the object is deep.
 */
#include "engine/Canvas.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

void Canvas::SetSortOrder(int order) {
    if (sortOrder_ == order) return;
    sortOrder_ = order;
    World::Instance().TouchHierarchy();
}

Canvas* Canvas::Of(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent())
        if (Canvas* c = o->GetCanvas()) return c;
    return nullptr;
}

bool Canvas::IsDrawn(const GameObject& object) {
    if (!object.ActiveInHierarchy()) return false;
    // The walk goes on past the nearest canvas: one switched off further up hides a nested canvas
    // too.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (Canvas* c = o->GetCanvas(); c && !c->Enabled()) return false;
    return true;
}

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
    if (!(alpha_ == alpha_)) alpha_ = 0.0f;  // NaN
}

float CanvasGroup::GroupAlpha(const GameObject& object) {
    float alpha = 1.0f;
    for (const GameObject* o = &object; o; o = o->Parent()) {
        CanvasGroup* g = o->GetCanvasGroup();
        if (!g || !g->Enabled()) continue;
        alpha *= g->alpha_;
        // This group's own alpha is already in the product: an ignoring group of 0.5 under a
        // parent group of 0.5 gives 0.5, not 0.25.
        if (g->ignoreParentGroups_) break;
    }
    return alpha;
}

bool CanvasGroup::GroupInteractable(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        CanvasGroup* g = o->GetCanvasGroup();
        if (!g || !g->Enabled()) continue;
        if (!g->interactable_) return false;
        if (g->ignoreParentGroups_) break;
    }
    return true;
}

bool CanvasGroup::GroupBlocksRaycasts(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        CanvasGroup* g = o->GetCanvasGroup();
        if (!g || !g->Enabled()) continue;
        if (!g->blocksRaycasts_) return false;
        if (g->ignoreParentGroups_) break;
    }
    return true;
}

}  // namespace engine
