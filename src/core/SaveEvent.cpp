/*
 * Keeps an ordered list of callbacks in a state block owned by the event, while each token holds
 * only a weak pointer to it and an id. Subscribing appends under a fresh id, and resetting a token
 * erases the entry with that id. A token that outlives its event finds no state and does nothing.
 */
#include "core/SaveEvent.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"

struct SaveSubscription::State {
    struct Listener {
        std::uint64_t id;
        std::function<void()> call;
    };
    std::vector<Listener> listeners;
    // Starts at 1 because 0 marks a token without a subscription. Clear does not restart it, so an
    // old token cannot match a newer listener.
    std::uint64_t nextId = 1;
};

bool SaveSubscription::Active() const {
    auto state = state_.lock();
    if (!state || id_ == 0) return false;
    return std::any_of(state->listeners.begin(), state->listeners.end(), [&](const auto& l) { return l.id == id_; });
}

void SaveSubscription::Reset() {
    if (auto state = state_.lock(); state && id_ != 0) {
        auto& list = state->listeners;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const auto& l) { return l.id == id_; }), list.end());
    }
    state_.reset();
    id_ = 0;
}

SaveEvent::SaveEvent() : state_(std::make_shared<SaveSubscription::State>()) {}

SaveSubscription SaveEvent::Subscribe(std::function<void()> listener) {
    std::uint64_t id = state_->nextId++;
    state_->listeners.push_back({id, std::move(listener)});
    return SaveSubscription(state_, id);
}

void SaveEvent::Invoke() {
    // Walk by id so listeners added or removed during the call neither run twice nor dangle.
    std::vector<std::uint64_t> ids;
    // With ids 1, 2 and 3, if listener 1 unsubscribes 2, the lookup misses 2 and goes on to 3.
    ids.reserve(state_->listeners.size());
    for (const auto& l : state_->listeners) ids.push_back(l.id);
    for (std::uint64_t id : ids) {
        auto& list = state_->listeners;
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& l) { return l.id == id; });
        if (it == list.end()) continue;
        auto call = it->call;  // a copy: the listener may unsubscribe itself while running
        // One failing listener must not cost the player the whole save.
        try {
            call();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Save listener failed: ") + e.what());
        }
    }
}

size_t SaveEvent::ListenerCount() const { return state_->listeners.size(); }

void SaveEvent::Clear() { state_->listeners.clear(); }
