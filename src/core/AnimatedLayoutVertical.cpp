/*
 * Works out a target for each child in one pass, then moves the children there in a second,
 * tweened or at once. Update calls ListUpdate when the child count differs from the stored one,
 * and ListUpdate stores the new count first, so one change gives one restack. The child refs and
 * target positions share their indexes, so both grow by one per child.
 */
#include "core/AnimatedLayoutVertical.h"

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

void AnimatedLayoutVertical::Awake() { _lastChildCount = GetChildCount(); }

void AnimatedLayoutVertical::Update() {
    if (autoUpdate && GetChildCount() != _lastChildCount) ListUpdate(defaultUpdateTime);
}

int AnimatedLayoutVertical::GetChildCount() const {
    int count = 0;
    for (const auto& child : Owner()->Children())
        if (!countOnlyActive || child->ActiveSelf()) ++count;
    return count;
}

void AnimatedLayoutVertical::ListUpdate(float time) {
    _lastChildCount = GetChildCount();
    _childrenRectTransforms.clear();
    _targetPositions.clear();
    float y = paddingUp;
    for (const auto& child : Owner()->Children()) {
        _childrenRectTransforms.emplace_back(child.get());
        if (child->ActiveSelf() || !countOnlyActive) {
            const float height = child->Transform().Size().y;
            // Targets are child centres, negative downwards: with paddingUp 10, spacing 5 and
            // heights 40 and 20 they are -30 and -65.
            _targetPositions.emplace_back(0.0f, -(y + height / 2.0f));
            y += height + spacing;
        } else {
            _targetPositions.emplace_back(0.0f, 0.0f);
        }
    }
    if (fitContentSize) {
        auto& rect = Owner()->Transform();
        // The loop adds a spacing after the last child too; it is taken off here.
        rect.SetSizeDelta({rect.SizeDelta().x, y - spacing + paddingDown});
    }
    for (size_t i = 0; i < _childrenRectTransforms.size(); ++i) {
        engine::GameObject* child = _childrenRectTransforms[i].Get();
        if (!child) continue;
        if (time > 0.0f) {
            engine::Tweens::AnchorPos(&child->Transform(), _targetPositions[i], time).SetEase(engine::Ease::InOutSine);
        } else {
            // At once: a child's running animation (a card growing in) ends as it would, never frozen midway.
            engine::Tweens::Kill(&child->Transform(), true);
            child->Transform().SetAnchoredPosition(_targetPositions[i]);
        }
    }
}
