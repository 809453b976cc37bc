#pragma once
// The store's save event. Subscribing returns a token; the listener stays subscribed exactly as long as
// the token lives, so a component that keeps its token as a member is unsubscribed when it is destroyed.
// Listeners run in the order they subscribed; a listener may unsubscribe itself or others while running.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class SaveEvent;

class SaveSubscription {
public:
    SaveSubscription() = default;
    ~SaveSubscription() { Reset(); }
    SaveSubscription(SaveSubscription&& other) noexcept : state_(std::move(other.state_)), id_(other.id_) { other.id_ = 0; }
    SaveSubscription& operator=(SaveSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            id_ = other.id_;
            other.id_ = 0;
        }
        return *this;
    }
    SaveSubscription(const SaveSubscription&) = delete;
    SaveSubscription& operator=(const SaveSubscription&) = delete;

    bool Active() const;
    // Unsubscribes now (the destructor does the same).
    void Reset();

private:
    friend class SaveEvent;
    struct State;
    SaveSubscription(std::weak_ptr<State> state, std::uint64_t id) : state_(std::move(state)), id_(id) {}
    std::weak_ptr<State> state_;
    std::uint64_t id_ = 0;
};

class SaveEvent {
public:
    SaveEvent();
    [[nodiscard]] SaveSubscription Subscribe(std::function<void()> listener);
    void Invoke();
    size_t ListenerCount() const;
    // Drops every listener (tests and a store reset); their tokens become inactive.
    void Clear();

private:
    std::shared_ptr<SaveSubscription::State> state_;
};
