/*
 * Drives a component's active state and its coroutines. SetActiveState turns changes of state into
 * OnEnable and OnDisable and queues Start until it has run. StartRoutine runs a routine up to its
 * first wait, TickRoutines resumes those whose wait is ready, and PruneRoutines drops finished
 * entries once none is running.
 */
#include "engine/Component.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // Coroutine frames go first: their locals may still point at this component.
    routines_.clear();
    World::Instance().Unregister(this);
}

RectTransform& Component::Transform() const { return owner_->Transform(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before Awake, or on an inactive object, only the flag changes and no hook runs.
    if (owner_ && awoken_ && owner_->ActiveInHierarchy() && !destroying_) SetActiveState(enabled);
    World::Instance().TouchHierarchy();
}

bool Component::IsActiveAndEnabled() const { return activeState_; }

void Component::SetActiveState(bool on) {
    if (activeState_ == on) return;
    // Stored before the hooks, so a repeated call from inside one returns early.
    activeState_ = on;
    if (on) {
        OnEnable();
        if (!started_) World::Instance().QueueStart(this);
    } else {
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner_ || !owner_->ActiveInHierarchy()) {
        Log::Warning("a routine cannot start on the inactive object \"" + (owner_ ? owner_->Name() : std::string()) + "\"");
        return {};
    }
    auto runner = std::make_unique<detail::RoutineRunner>();
    runner->id = nextRoutineId_++;
    runner->routine = std::move(routine);
    auto handle = runner->routine.GetHandle();
    handle.promise().runner = runner.get();
    runner->current = handle;
    detail::RoutineRunner* raw = runner.get();
    routines_.push_back(std::move(runner));
    const std::uint64_t id = raw->id;
    raw->Resume();
    return RoutineHandle(this, id);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (handle.Owner() != this) return;
    for (auto& r : routines_)
        if (r->id == handle.Id()) r->Stop();
    PruneRoutines();
}

void Component::StopAllRoutines() {
    for (auto& r : routines_) r->Stop();
    PruneRoutines();
}

std::size_t Component::RunningRoutineCount() const {
    return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(), [](auto& r) { return !r->done; }));
}

void Component::PruneRoutines() {
    // Erasing now would shift the entries TickRoutines is stepping through; it prunes when its
    // loop ends.
    if (tickingRoutines_) return;
    for (auto& r : routines_)
        if (r->running) return;  // a routine is stopping itself: its entry goes after it suspends
    std::erase_if(routines_, [](auto& r) { return r->done; });
}

void Component::TickRoutines() {
    tickingRoutines_ = true;
    // Indexed, with the size read again each step, because a resumed routine may start another and
    // make the vector reallocate.
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        auto* r = routines_[i].get();
        if (r->done || r->running) continue;
        // Tested for each entry, since a resumed routine may deactivate the object and the rest
        // must then not run.
        if (!owner_->ActiveInHierarchy()) break;
        if (!r->wait.Ready()) continue;
        r->Resume();
    }
    tickingRoutines_ = false;
    PruneRoutines();
}

}  // namespace engine
