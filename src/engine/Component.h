#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class World;

// Behaviour attached to a GameObject. Lifecycle (all optional overrides):
//   Awake      once, when the object first becomes active in the hierarchy (at once for a component
//              added to an active object; after the whole screen is built during a screen load)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first Update (at the start of the next frame step)
//   Update     every frame while active and enabled; LateUpdate after routines and tweens
//   OnDisable  each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, when deleted, if Awake ran
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* Owner() const { return owner_; }
    RectTransform& Transform() const;

    // Enabled apart from its object; only active-and-enabled components update.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component; it runs at once up to its first wait. Returns an
    // empty handle (and logs) when the object is inactive. Routines end when this component is
    // destroyed or its object is deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Application focus lost (false) or gained (true), and application quit, sent to every awake component.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    // The object's rect changed size during the layout pass.
    virtual void OnRectTransformDimensionsChange() {}

    bool Awoken() const { return awoken_; }
    bool Started() const { return started_; }

private:
    friend class GameObject;
    friend class World;
    friend class RoutineHandle;

    void SetActiveState(bool activeAndEnabled);  // calls OnEnable/OnDisable on a change
    void TickRoutines();
    void PruneRoutines();

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool activeState_ = false;  // OnEnable delivered and not yet OnDisable
    bool startQueued_ = false;
    bool destroying_ = false;
    std::size_t slot_ = static_cast<std::size_t>(-1);  // index in the world's update list
    std::vector<std::unique_ptr<detail::RoutineRunner>> routines_;
    std::uint64_t nextRoutineId_ = 1;
    bool tickingRoutines_ = false;
};

}  // namespace engine
