#pragma once
// Turns its object's activation into configurable actions.
#include <functional>

#include "engine/Component.h"

class ActivationEventListener : public engine::Component {
public:
    std::function<void()> onEnableEvent;   // each time the object becomes active (may be empty)
    std::function<void()> onDisableEvent;  // each time it becomes inactive (may be empty)

    void OnEnable() override {
        if (onEnableEvent) onEnableEvent();
    }
    void OnDisable() override {
        if (onDisableEvent) onDisableEvent();
    }
    // Runs the disable action by hand.
    void InvokeOnDisableEvent() {
        if (onDisableEvent) onDisableEvent();
    }
};
