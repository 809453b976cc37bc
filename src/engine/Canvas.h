#pragma once
#include "engine/Component.h"

namespace engine {

class GameObject;

// A drawing layer. Canvases draw by sort order (then hierarchy order); switching the component off
// hides its subtree without deactivating any object. Nested canvases start their own layer.
class Canvas : public Component {
public:
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order);

    // The canvas that draws `object`: the nearest canvas on it or its ancestors (null when none).
    static Canvas* Of(const GameObject& object);
    // False when the nearest canvas is switched off, or the object is inactive.
    static bool IsDrawn(const GameObject& object);

private:
    int sortOrder_ = 0;
};

// Alpha multiplied down the tree, interactable and blocks-input flags shared by a subtree.
// A group with ignoreParentGroups starts afresh: groups above it are not consulted.
// Only active and enabled groups count.
class CanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The product of the alphas of the groups on `object` and above it.
    static float GroupAlpha(const GameObject& object);
    // False when any group on `object` or above it is not interactable.
    static bool GroupInteractable(const GameObject& object);
    // False when any group on `object` or above it lets input through.
    static bool GroupBlocksRaycasts(const GameObject& object);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
