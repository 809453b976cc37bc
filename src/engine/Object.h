#pragma once
#include <memory>
#include <type_traits>

namespace engine {

// Base of game objects and components: carries the alive token that Ref<T> observes.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    // Shared with every Ref to this object; it expires when the object is deleted.
    std::weak_ptr<const void> AliveToken() const { return alive_; }

private:
    std::shared_ptr<const void> alive_ = std::make_shared<char>(0);
};

// A weak handle: Get() is null once the object has been deleted. Cheap to copy.
// Tweens, routines, listeners and the event system hold these instead of raw pointers.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object) {
        if (object) token_ = static_cast<const Object*>(object)->AliveToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_.expired() ? nullptr : object_; }
    bool Alive() const { return !token_.expired(); }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Identity, valid even after death (for keys and comparisons).
    const T* Address() const { return object_; }
    bool operator==(const Ref& o) const { return object_ == o.object_; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace engine
