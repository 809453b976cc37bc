#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class GameObject;

// The scene tree and the per-frame step, without input or drawing. The Application calls Step once
// per frame after input and events; a headless test calls Step (or Advance) alone.
//
// One frame step, in order:
//   time advances; the main-thread queue is drained; pending Starts run; Update; routines; tweens;
//   LateUpdate; deferred destroys; a pending screen change; layout (only when something changed).
class World {
public:
    static World& Instance();

    void Step(float deltaSeconds);
    // Steps whole frames of `frameLength` until `seconds` have passed (the last frame may be shorter).
    void Advance(float seconds, float frameLength = 1.0f / 60.0f);
    bool InStep() const { return inStep_; }

    // The roots: long-lived services and the current screen's objects, in sibling order.
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    // A root by name, or a descendant by path "Root/Child/...".
    GameObject* Find(std::string_view path) const;
    // The first object with this name anywhere, depth first.
    GameObject* FindByName(std::string_view name) const;

    // Focus lost (false) / gained (true) and quit, delivered to every awake component.
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Changes whenever objects are created, destroyed, moved, reordered, (de)activated, or gain or lose
    // components: a cue for cached draw lists.
    std::uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    void TouchHierarchy() { ++hierarchyVersion_; }

    // Runs the layout pass now (also done at the end of every step).
    void UpdateLayout();
    void MarkLayoutDirty() { layoutDirty_ = true; }
    void MarkAllLayoutDirty();

    // Destroys everything at once, long-lived services included, and resets time, tweens, the
    // main-thread queue and the screens' current state. For tests and shutdown; never inside a step.
    void Reset();

    // Screen loading support (used by Screens).
    void BeginStaging();                      // new roots are built inactive until activation
    void EndStaging();
    void ActivateStaged();                    // destroys the old screen, wakes the staged roots
    void DestroyScreenObjects();              // every root that is not long-lived, at once
    void DestroyStaged();                     // the roots of a screen load that was given up
    void SetEndOfFrameAction(std::function<void()> action) { endOfFrame_ = std::move(action); }

    std::size_t ObjectCount() const;          // all objects, for diagnostics
    std::size_t ComponentCount() const;

private:
    friend class GameObject;
    friend class Component;

    World() = default;
    void AddRoot(std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> TakeRoot(GameObject* root);
    void Register(Component* component);
    void Unregister(Component* component);
    void QueueStart(Component* component);
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void RunStarts();
    void RunDestroys();
    void Compact();
    void DestroyNow(GameObject* object);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; null slots compacted at frame end
    std::vector<Component*> startQueue_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::function<void()> endOfFrame_;
    std::uint64_t hierarchyVersion_ = 0;
    bool layoutDirty_ = true;
    bool inStep_ = false;
    bool staging_ = false;
    bool hasNullSlots_ = false;
};

}  // namespace engine
