#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/RectTransform.h"

namespace engine {

class Canvas;
class CanvasGroup;

// A node of the scene tree. It owns its children and its components; every object carries a
// RectTransform. Root objects belong to the World (the current screen, or the long-lived services
// when marked with DontDestroyOnLoad).
//
// Templates are builder functions: plain functions `GameObject* BuildX(GameObject* parent, ...)` that
// create a subtree and return its root. There is no cloning.
class GameObject : public Object {
public:
    // Creates an object under `parent`, or a root object of the current screen when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    // Deferred: the object (or component) is deleted at the end of the current frame step; first every
    // component of the subtree gets OnDisable and OnDestroy, parents before children. Safe to call twice or on an object already being destroyed.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    void SetActive(bool active);
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    bool IsDestroying() const { return destroying_; }

    // Keeps the object's world position, rotation and scale (keepWorldLayout) or its local layout values.
    void SetParent(GameObject* parent, bool keepWorldLayout = true);
    GameObject* Parent() const { return parent_; }
    GameObject* Root();
    std::size_t ChildCount() const { return children_.size(); }
    GameObject* Child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
    bool IsChildOf(const GameObject* ancestor) const;  // true for itself too

    // Position among siblings (roots count among the roots of their screen).
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);  // clamped to the last place
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // A descendant by path of names separated by '/', e.g. "Panel/Buttons/Ok"; inactive ones included.
    GameObject* Find(std::string_view path) const;
    // The first descendant with this name, depth first.
    GameObject* FindDescendant(std::string_view name) const;

    RectTransform& Transform() { return transform_; }
    const RectTransform& Transform() const { return transform_; }

    // A long-lived service: its root survives screen changes.
    void DontDestroyOnLoad();
    bool Persistent() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (c->destroying_) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
        return found;
    }

    // Depth first, this object included; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : children_)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    // This object or the nearest ancestor that has one.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    // The Canvas and CanvasGroup on this object, if any (cached for drawing and hit-testing).
    Canvas* GetCanvas() const { return canvas_; }
    CanvasGroup* GetCanvasGroup() const { return canvasGroup_; }

private:
    friend class World;
    friend class Component;
    friend class Canvas;
    friend class CanvasGroup;
    friend class RectTransform;

    explicit GameObject(std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) found.push_back(t);
        for (auto& child : children_) child->CollectInChildren(found, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);  // recomputes active-in-hierarchy down the tree
    void DeliverDestroy();                  // OnDisable/OnDestroy for the subtree, children first
    std::vector<std::unique_ptr<GameObject>>& Siblings();

    std::string name_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform transform_;
    Canvas* canvas_ = nullptr;
    CanvasGroup* canvasGroup_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool persistent_ = false;  // roots only
    bool staged_ = false;      // roots built by a loading screen, not yet activated
};

// A component with one instance, reached through T::Instance(). A long-lived service calls
// ClaimInstance() first in Awake (a second copy destroys its own object and the call returns false); a
// component of one screen calls ClaimScreenInstance().
//   class Audio : public engine::Singleton<Audio> {
//       void Awake() override { if (!ClaimInstance()) return; ... }
//   };
template <class T>
class Singleton : public Component {
public:
    static T* Instance() { return instance_; }

protected:
    // A long-lived service: the first copy becomes the instance (kept across screen changes unless
    // longLived is false); a later copy destroys its object and gets false, and must then do nothing more.
    bool ClaimInstance(bool longLived = true) {
        if (instance_ && static_cast<Singleton*>(instance_) != this) {
            GameObject::Destroy(Owner());
            return false;
        }
        instance_ = static_cast<T*>(this);
        if (longLived) Owner()->DontDestroyOnLoad();
        return true;
    }
    // A component of one screen: the copy that woke last is the instance until it is destroyed.
    void ClaimScreenInstance() { instance_ = static_cast<T*>(this); }
    ~Singleton() override {
        if (static_cast<Singleton*>(instance_) == this) instance_ = nullptr;
    }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace engine
