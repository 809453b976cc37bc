#pragma once
// Stacks the children of a list from the top down and slides them into place when the list changes.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
}

class AnimatedLayoutVertical : public engine::Component {
public:
    bool autoUpdate = true;          // restack by itself when the number of children changes
    bool countOnlyActive = false;    // inactive children take no place and are not counted
    float defaultUpdateTime = 0.5f;  // seconds of the slide of an automatic restack
    float paddingUp = 0.0f;
    float paddingDown = 0.0f;
    float spacing = 0.0f;
    bool fitContentSize = false;     // the list's own height follows its contents

    void Awake() override;
    void Update() override;

    // Restacks the children, sliding them over `time` seconds (0 = at once).
    void ListUpdate(float time);
    int GetChildCount() const;
    const std::vector<engine::Vector2>& TargetPositions() const { return _targetPositions; }

private:
    std::vector<engine::Vector2> _targetPositions;
    std::vector<engine::Ref<engine::GameObject>> _childrenRectTransforms;
    int _lastChildCount = -1;
};
