#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A running asynchronous screen load. Progress reaches 0.9 once the new screen is built (its objects
// exist but are not awake yet), then activation destroys the old screen's objects, wakes the new
// ones and sets progress to 1.
class ScreenLoad {
public:
    float Progress() const;
    bool IsDone() const;
    // While false, the load holds at 0.9 (for a loading screen that waits for a tap or a minimum time).
    void SetAllowActivation(bool allow);
    bool AllowActivation() const;
    void OnCompleted(std::function<void()> callback);
    bool Valid() const { return static_cast<bool>(state_); }

    struct State;
    explicit ScreenLoad(std::shared_ptr<State> state) : state_(std::move(state)) {}
    ScreenLoad() = default;

private:
    std::shared_ptr<State> state_;
};

// Screens are registered by name and build index; each is a function that builds its objects with
// GameObject::Create. Loading one destroys every root object of the current screen (long-lived
// services marked with DontDestroyOnLoad stay), builds the new screen, then wakes all its components
// at once (every Awake runs before any Start).
class Screens {
public:
    using Builder = std::function<void()>;

    static void Register(std::string name, int buildIndex, Builder build);
    static bool Exists(std::string_view name);
    static std::string NameOf(int buildIndex);  // empty when unknown

    // At once when called outside a frame step, else at the end of the current step. False when unknown.
    static bool Load(std::string_view name);
    static bool Load(int buildIndex);
    // Built in the next frame step (progress 0.9), activated in the one after when allowed.
    // Unknown names give an invalid handle and a logged error. A new load replaces a pending one.
    static ScreenLoad LoadAsync(std::string_view name);
    static ScreenLoad LoadAsync(int buildIndex);

    static const std::string& CurrentName();
    static int CurrentIndex();  // -1 before the first load

    static void ResetState();       // forgets the current screen and pending loads (World::Reset)
    static void ClearRegistered();  // tests
};

}  // namespace engine
