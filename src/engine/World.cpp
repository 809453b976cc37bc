/*
 * Owns the root objects of the scene and keeps a flat list of component pointers, which Step walks
 * to drive a frame. Destruction is normally deferred: QueueDestroy marks and records a target, and
 * RunDestroys deletes it after the update passes. A component that goes away leaves a null slot
 * rather than shifting its neighbours, so index loops survive changes made by hooks, and Compact
 * closes the gaps once those loops are done. Screen changes build staged, inactive roots that
 * ActivateStaged later swaps in for the old ones.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/RectTransform.h"
#include "engine/Screens.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace engine {

World& World::Instance() {
    // Never deleted: components still alive at exit unregister into it from their destructors.
    static World* world = new World();
    return *world;
}

void World::AddRoot(std::unique_ptr<GameObject> root) {
    GameObject* raw = root.get();
    raw->parent_ = nullptr;
    // A root added between BeginStaging and EndStaging inherits the flag, so the refresh below
    // keeps it inactive until ActivateStaged.
    raw->staged_ = staging_;
    roots_.push_back(std::move(root));
    raw->RefreshActive(!raw->staged_);
}

// Hands ownership to the caller, or returns null when the object is not a root.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [root](auto& r) { return r.get() == root; });
    if (it == roots_.end()) return nullptr;
    auto taken = std::move(*it);
    roots_.erase(it);
    return taken;
}

void World::Register(Component* c) {
    // Remembering the index lets Unregister find the entry without a search; Compact must keep it
    // in step.
    c->slot_ = components_.size();
    components_.push_back(c);
}

void World::Unregister(Component* c) {
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        // Erasing here would shift later entries under a running loop and make their slot_ values
        // wrong.
        components_[c->slot_] = nullptr;
        hasNullSlots_ = true;
    }
    if (c->startQueued_) std::replace(startQueue_.begin(), startQueue_.end(), c, static_cast<Component*>(nullptr));
    std::replace(destroyComponents_.begin(), destroyComponents_.end(), c, static_cast<Component*>(nullptr));
}

void World::QueueStart(Component* c) {
    // Together with started_ being set before Start is called, this keeps a component from being
    // queued again while its own Start runs.
    if (c->startQueued_ || c->started_) return;
    c->startQueued_ = true;
    startQueue_.push_back(c);
}

void World::QueueDestroy(GameObject* object) {
    // Checks the object and its ancestors, since a doomed ancestor already takes it along. The
    // opposite order, child first and parent later, is sorted out in RunDestroys.
    for (GameObject* o = object; o; o = o->parent_)
        if (o->destroying_) return;
    object->destroying_ = true;
    destroyObjects_.push_back(object);
}

void World::QueueDestroy(Component* c) {
    if (c->destroying_ || !c->owner_) return;
    for (GameObject* o = c->owner_; o; o = o->parent_)
        if (o->destroying_) return;
    c->destroying_ = true;
    destroyComponents_.push_back(c);
}

// The size is read again on each turn, so components queued by a Start are started in the same
// pass. One that is inactive when its turn comes loses its place and has to be queued again.
void World::RunStarts() {
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (c->activeState_ && !c->started_ && !c->destroying_) {
            c->started_ = true;
            c->Start();
        }
    }
    startQueue_.clear();
}

void World::DestroyNow(GameObject* object) {
    // Drop queued destroys of this object and inside its subtree before the pointers go stale.
    std::erase_if(destroyObjects_, [object](GameObject* o) { return o == object || o->IsChildOf(object); });
    std::erase_if(destroyComponents_, [object](Component* c) { return c && c->owner_->IsChildOf(object); });
    // Set before the callbacks, so a QueueDestroy they make for something in this subtree finds
    // the mark and is ignored.
    object->destroying_ = true;
    object->DeliverDestroy();
    std::unique_ptr<GameObject> doomed;
    if (GameObject* parent = object->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [object](auto& c) { return c.get() == object; });
        if (it != siblings.end()) {
            // Taken out of the sibling list before deletion, so code run by the destructors no
            // longer finds the object there.
            doomed = std::move(*it);
            siblings.erase(it);
        }
        parent->transform_.MarkDirty();
    } else {
        doomed = TakeRoot(object);
    }
    doomed.reset();
    TouchHierarchy();
}

void World::RunDestroys() {
    // Callbacks may queue further destroys, so rounds repeat until both queues are empty. Each
    // round swaps a queue out first, which sends new requests to a fresh list.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyComponents_);
        for (Component* c : components) {
            if (!c) continue;
            GameObject* owner = c->owner_;
            c->SetActiveState(false);
            c->StopAllRoutines();
            if (c->awoken_) c->OnDestroy();
            if (owner->canvas_ == c) owner->canvas_ = nullptr;
            if (owner->canvasGroup_ == c) owner->canvasGroup_ = nullptr;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) {
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
                doomed.reset();
            }
            // If the removed component was the cached canvas or canvas group, the first remaining
            // one of that type takes its place.
            for (auto& other : list) {
                if (!owner->canvas_)
                    if (auto* cv = dynamic_cast<Canvas*>(other.get())) owner->canvas_ = cv;
                if (!owner->canvasGroup_)
                    if (auto* g = dynamic_cast<CanvasGroup*>(other.get())) owner->canvasGroup_ = g;
            }
            TouchHierarchy();
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyObjects_);
        // Only the topmost of each doomed subtree: deleting it takes the rest.
        std::vector<GameObject*> tops;
        for (GameObject* o : objects) {
            // With a child queued before its parent, both are in the list: the child is covered
            // and only the parent reaches DestroyNow.
            bool covered = false;
            for (GameObject* p = o->parent_; p && !covered; p = p->parent_)
                covered = std::find(objects.begin(), objects.end(), p) != objects.end();
            if (!covered) tops.push_back(o);
        }
        for (GameObject* o : tops) DestroyNow(o);
    }
}

void World::Compact() {
    if (!hasNullSlots_) return;
    std::erase(components_, nullptr);
    // For example, slots A, null, B become A, B, and B's slot_ goes from 2 to 1.
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->slot_ = i;
    hasNullSlots_ = false;
}

void World::Step(float deltaSeconds) {
    if (inStep_) {
        Log::Error("World::Step called from inside a frame step");
        return;
    }
    inStep_ = true;
    Time::BeginFrame(deltaSeconds);
    MainThreadQueue::Drain();
    RunStarts();

    // Components added during this pass start next frame; the count is fixed first.
    std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->activeState_ && c->started_) c->Update();
    }
    // Counted afresh, so routines on components added during Update already tick this frame. They
    // need an active owner, but not a started component.
    count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && !c->routines_.empty() && c->owner_->activeInHierarchy_) c->TickRoutines();
    }
    Tweens::Tick();
    count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && c->activeState_ && c->started_) c->LateUpdate();
    }
    RunDestroys();
    if (endOfFrame_) {
        // Moved out and cleared before the call, so the action can set a successor, which then
        // waits for the next step.
        auto action = std::move(endOfFrame_);
        endOfFrame_ = nullptr;
        action();
        RunDestroys();
    }
    // Slots may only move here, after the last index loop of the frame.
    Compact();
    UpdateLayout();
    inStep_ = false;
}

void World::Advance(float seconds, float frameLength) {
    // Written as a negation so that NaN falls back to the default too, along with zero and
    // negative lengths.
    if (!(frameLength > 0.0f)) frameLength = 1.0f / 60.0f;
    double left = seconds;
    // The tolerance keeps rounding residue from causing an extra, near-empty frame. Advancing 0.05
    // by 0.02 steps 0.02, 0.02 and about 0.01.
    while (left > 1e-7) {
        const float frame = static_cast<float>(std::min<double>(frameLength, left));
        Step(frame);
        left -= frame;
    }
}

// "Canvas/OtherGame" picks roots named "Canvas" and asks each for "OtherGame"; when several roots
// share the name, a miss moves on to the next.
GameObject* World::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
        if (root->name_ != first || root->destroying_) continue;
        if (slash == std::string_view::npos) return root.get();
        if (auto* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* World::FindByName(std::string_view name) const {
    for (auto& root : roots_) {
        if (root->name_ == name && !root->destroying_) return root.get();
        if (auto* found = root->FindDescendant(name)) return found;
    }
    return nullptr;
}

void World::BroadcastFocus(bool focused) {
    // Components added by a hook are not told. Unlike Update, inactive components are, provided
    // they are awake.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]; c && c->awoken_ && !c->destroying_) c->OnApplicationFocus(focused);
}

void World::BroadcastQuit() {
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = components_[i]; c && c->awoken_ && !c->destroying_) c->OnApplicationQuit();
}

namespace {
void LayoutNode(GameObject& object) {
    RectTransform& t = object.Transform();
    if (t.Dirty()) t.Version();  // recomputes
    (void)t;
}
}  // namespace

void World::UpdateLayout() {
    // Size-change hooks may move things again; a few rounds settle nested layouts.
    for (int round = 0; round < 4 && layoutDirty_; ++round) {
        // Cleared before the walk, so a change made by a hook raises it again and earns another
        // round. After four rounds it may stay set for the next call.
        layoutDirty_ = false;
        std::vector<GameObject*> stack;
        // Pushed in reverse so the stack pops siblings in order, with each parent laid out before
        // its children.
        for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
        std::vector<Component*> notify;
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            LayoutNode(*o);
            RectTransform& t = o->transform_;
            if (t.sizeChanged_) {
                t.sizeChanged_ = false;
                for (auto& c : o->components_)
                    if (c->awoken_ && !c->destroying_) notify.push_back(c.get());
            }
            for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
        }
        // Called after the whole walk, so hooks see finished rectangles and cannot alter the tree
        // while the stack points into it.
        for (Component* c : notify) c->OnRectTransformDimensionsChange();
    }
}

void World::MarkAllLayoutDirty() {
    for (auto& root : roots_) root->transform_.MarkDirty();
    layoutDirty_ = true;
}

void World::BeginStaging() { staging_ = true; }
void World::EndStaging() { staging_ = false; }

void World::DestroyScreenObjects() {
    // Collected first because DestroyNow erases from roots_, which would invalidate the loop.
    std::vector<GameObject*> doomed;
    for (auto& root : roots_)
        if (!root->persistent_ && !root->staged_) doomed.push_back(root.get());
    for (GameObject* o : doomed) DestroyNow(o);
}

void World::DestroyStaged() {
    std::vector<GameObject*> doomed;
    for (auto& root : roots_)
        if (root->staged_) doomed.push_back(root.get());
    for (GameObject* o : doomed) DestroyNow(o);
}

void World::ActivateStaged() {
    // Staged roots are skipped by this call, so the old screen is gone before the new one wakes.
    DestroyScreenObjects();
    std::vector<GameObject*> staged;
    for (auto& root : roots_)
        if (root->staged_) staged.push_back(root.get());
    for (GameObject* o : staged) {
        o->staged_ = false;
        o->RefreshActive(true);
    }
    TouchHierarchy();
}

// Roots are taken from the back until none remain, including those that destroy callbacks add. The
// queues are emptied afterwards, since the callbacks may have filled them.
void World::Reset() {
    if (inStep_) {
        Log::Error("World::Reset called from inside a frame step");
        return;
    }
    staging_ = false;
    endOfFrame_ = nullptr;
    while (!roots_.empty()) DestroyNow(roots_.back().get());
    destroyObjects_.clear();
    destroyComponents_.clear();
    startQueue_.clear();
    Compact();
    Tweens::KillAll();
    MainThreadQueue::Clear();
    Screens::ResetState();
    Time::Reset();
    LayoutSpace::Reset();
    layoutDirty_ = false;
    // The version moves on instead of returning to zero, so a cache holding the earlier number
    // notices the change.
    TouchHierarchy();
}

// Uses its own stack instead of recursion, and counts inactive and staged objects too.
std::size_t World::ObjectCount() const {
    std::size_t n = 0;
    std::vector<const GameObject*> stack;
    for (auto& r : roots_) stack.push_back(r.get());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        ++n;
        for (auto& c : o->children_) stack.push_back(c.get());
    }
    return n;
}

std::size_t World::ComponentCount() const {
    // Null slots are left out, so the number is right even before Compact has run.
    return static_cast<std::size_t>(std::count_if(components_.begin(), components_.end(), [](Component* c) { return c; }));
}

}  // namespace engine
