/*
 * Keeps a tree of named nodes in which each node owns its children and components through
 * unique_ptr, while roots are owned by the World. Create, SetParent and SetSiblingIndex move that
 * ownership between lists, and structural changes are announced with TouchHierarchy. Attach and
 * RefreshActive wake and enable components: Awake runs once, on the first activation, and hooks
 * may change the tree in the middle of a walk. Destroy only queues; DeliverDestroy sends the
 * closing hooks down a subtree and deletes nothing itself.
 */
#include "engine/GameObject.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(this) {}

GameObject::~GameObject() {
    // Children before components, so no child outlives what it may observe above it.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // Plain new, because the constructor is private and make_unique cannot reach it.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    auto& world = World::Instance();
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(object));
        // The new object has no components or children yet, so this only copies the parent's
        // active state into it; components added later wake at once in Attach if it is active.
        raw->RefreshActive(parent->activeInHierarchy_);
    } else {
        world.AddRoot(std::move(object));
    }
    raw->transform_.MarkDirty();
    world.TouchHierarchy();
    return raw;
}

void GameObject::Destroy(GameObject* object) {
    if (object) World::Instance().QueueDestroy(object);
}

void GameObject::Destroy(Component* component) {
    if (component) World::Instance().QueueDestroy(component);
}

// Owner, list entry, cached pointers and World registration are all in place before Awake, so the
// hook can already use GetComponent or GetCanvas. On an active object Awake runs before
// AddComponent returns, so values set on the returned pointer come too late for it. On an inactive
// object RefreshActive runs Awake at the first activation.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->owner_ = this;
    components_.push_back(std::move(component));
    // The first Canvas or CanvasGroup attached is the one cached; a second one does not replace
    // it.
    if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && !canvas_) canvas_ = canvas;
    if (auto* group = dynamic_cast<CanvasGroup*>(c); group && !canvasGroup_) canvasGroup_ = group;
    auto& world = World::Instance();
    world.Register(c);
    world.TouchHierarchy();
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->Awake();
        // Awake may have disabled the component, deactivated the object or queued a destroy, so
        // all three are checked again before enabling.
        if (c->enabled_ && activeInHierarchy_ && !c->destroying_) c->SetActiveState(true);
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A staged root is treated as if it had an inactive parent: SetActive(true) records the wish
    // in activeSelf_, but nothing wakes yet.
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : !staged_;
    RefreshActive(parentActive);
    World::Instance().TouchHierarchy();
}

void GameObject::RefreshActive(bool parentActive) {
    const bool active = activeSelf_ && parentActive;
    // An unchanged state ends the walk here, so a child that is switched off itself keeps its
    // whole subtree untouched when its parent is turned on.
    if (active == activeInHierarchy_) return;
    activeInHierarchy_ = active;
    // Indexes, not iterators: a hook may add components or children while we walk.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // For example, an Awake that calls SetActive(false) runs a complete nested walk; back here
        // activeInHierarchy_ is false while `active` is true, so the outer walk must stop or it
        // would enable components of an inactive object.
        if (activeInHierarchy_ != active) return;  // a hook flipped this object again: that call finished the job
        if (c->destroying_) continue;
        if (active) {
            if (!c->awoken_) {
                // Set before the call, so a nested walk started from inside Awake does not run
                // Awake a second time.
                c->awoken_ = true;
                c->Awake();
            }
            if (c->enabled_ && activeInHierarchy_) c->SetActiveState(true);
        } else {
            c->SetActiveState(false);
            c->StopAllRoutines();
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != active) return;
        children_[i]->RefreshActive(active);
    }
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
    return parent_ ? parent_->children_ : World::Instance().roots_;
}

void GameObject::SetParent(GameObject* parent, bool keepWorldLayout) {
    if (parent == parent_) return;
    // IsChildOf is also true for the object itself, so this refuses both self-parenting and loops,
    // which would make the parent walks endless.
    if (parent && parent->IsChildOf(this)) {
        Log::Error("\"" + name_ + "\" cannot become a child of its own descendant \"" + parent->name_ + "\"");
        return;
    }
    // Read before the move, since the world values depend on the old parent chain.
    const Vector2 worldPosition = transform_.WorldPosition();
    const Vector2 worldScale = transform_.WorldScale();
    const float worldRotation = transform_.WorldRotation();

    auto& world = World::Instance();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        // `self` holds ownership between the two lists; erasing the slot without moving it out
        // first would delete this object.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = world.TakeRoot(this);
    }
    parent_ = parent;
    if (parent) {
        // Both flags have meaning on roots only, so they are dropped once the object has a parent.
        persistent_ = false;
        staged_ = false;
        parent->children_.push_back(std::move(self));
    } else {
        world.AddRoot(std::move(self));
    }

    if (keepWorldLayout) {
        Vector2 parentScale = parent ? parent->transform_.WorldScale() : Vector2::One();
        float parentRotation = parent ? parent->transform_.WorldRotation() : 0.0f;
        // World scale 2 under a parent of scale 4 gives local scale 0.5. A parent scale of 0
        // cannot be divided out, so the world scale is then used as it is.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        transform_.localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y)};
        transform_.rotation_ = worldRotation - parentRotation;
        // Scale and rotation were written straight into the fields, so the transform is marked
        // before the position is worked out from them.
        transform_.MarkDirty();
        transform_.SetWorldPosition(worldPosition);
    }
    // Needed without keepWorldLayout too: the local values are the same, but they now count from
    // another parent.
    transform_.MarkDirty();
    RefreshActive(parent ? parent->activeInHierarchy_ : !staged_);
    world.TouchHierarchy();
}

std::size_t GameObject::SiblingIndex() const {
    auto& siblings = const_cast<GameObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = SiblingIndex();
    if (siblings.empty() || from >= siblings.size()) return;
    // The empty case has returned above, so size() - 1 cannot wrap around.
    index = std::min(index, siblings.size() - 1);
    if (index == from) return;
    auto self = std::move(siblings[from]);
    // `index` is the final place, counted after removal: moving A from 0 to 2 in A B C D leaves B
    // C D, then gives B C A D.
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    World::Instance().TouchHierarchy();
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(Siblings().size()); }
void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Takes the first matching child at each level and never backtracks: with two children named
// "Panel", only the first is searched for the rest of the path. Empty parts are skipped, so
// "/A//B" equals "A/B"; an empty path gives null.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* node = this;
    while (!path.empty() && node) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (auto& child : node->children_)
            if (child->name_ == part && !child->destroying_) {
                next = child.get();
                break;
            }
        node = next;
    }
    return node == this ? nullptr : const_cast<GameObject*>(node);
}

// Each branch is searched to its end before the next sibling, so a deep match in an earlier branch
// wins over a direct child further on.
GameObject* GameObject::FindDescendant(std::string_view name) const {
    for (auto& child : children_) {
        if (child->name_ == name && !child->destroying_) return child.get();
        if (auto* found = child->FindDescendant(name)) return found;
    }
    return nullptr;
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = Root();
    if (root != this) Log::Warning("\"" + name_ + "\" is not a root: its root \"" + root->name_ + "\" is kept instead");
    root->persistent_ = true;
}

bool GameObject::Persistent() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->persistent_;
}

// Parents get their hooks before their children. The caller marks the top object as destroying;
// this marks the components and the objects below.
void GameObject::DeliverDestroy() {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        c->destroying_ = true;
        c->SetActiveState(false);
        c->StopAllRoutines();
        // A component that never woke, because its object was never active, gets no OnDestroy.
        if (c->awoken_) c->OnDestroy();
    }
    activeInHierarchy_ = false;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->destroying_ = true;
        children_[i]->DeliverDestroy();
    }
}

}  // namespace engine
