#pragma once
// Runs a configurable action once, when its object wakes.
#include <functional>

#include "engine/Component.h"

class AwakeAction : public engine::Component {
public:
    std::function<void()> awakeAction;

    void Awake() override {
        if (awakeAction) awakeAction();
    }
};
