/*
 * Keeps the registered screens and swaps the running one by building its objects in the world's
 * staging area and then activating them. A direct load does this in one go, while an async load
 * advances one stage per end-of-frame action, re-arming itself until it activates. The registry
 * holds the single pending load, and its state is shared with the caller's handle, which reads
 * progress and can hold back activation.
 */
#include "engine/Screens.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {

struct ScreenLoad::State {
    std::string name;
    int index = -1;
    float progress = 0.0f;
    bool built = false;
    bool done = false;
    bool cancelled = false;
    bool allowActivation = true;
    std::vector<std::function<void()>> completed;
};

float ScreenLoad::Progress() const { return state_ ? state_->progress : 0.0f; }
bool ScreenLoad::IsDone() const { return state_ && state_->done; }
void ScreenLoad::SetAllowActivation(bool allow) {
    if (state_) state_->allowActivation = allow;
}
bool ScreenLoad::AllowActivation() const { return state_ && state_->allowActivation; }
// Runs the callback at once when the load is already done. A cancelled load does not become done,
// so callbacks queued on it are not called.
void ScreenLoad::OnCompleted(std::function<void()> callback) {
    if (!state_ || !callback) return;
    if (state_->done) callback();
    else state_->completed.push_back(std::move(callback));
}

namespace {
struct Entry {
    std::string name;
    int index = -1;
    Screens::Builder build;
};
struct Registry {
    std::vector<Entry> entries;
    std::string current;
    int currentIndex = -1;
    std::shared_ptr<ScreenLoad::State> pending;  // async load in flight
    bool syncPending = false;
};
Registry& R() {
    static Registry r;
    return r;
}

const Entry* FindEntry(std::string_view name) {
    for (auto& e : R().entries)
        if (e.name == name) return &e;
    return nullptr;
}
const Entry* FindEntry(int index) {
    for (auto& e : R().entries)
        if (e.index == index) return &e;
    return nullptr;
}

void Build(const Entry& entry) {
    auto& world = World::Instance();
    world.BeginStaging();
    try {
        if (entry.build) entry.build();
    } catch (const std::exception& e) {
        Log::Error("building the screen \"" + entry.name + "\" failed: " + e.what());
    }
    world.EndStaging();
}

// The current name and index change before the objects are activated, so code that runs during
// activation already sees the new screen.
void Activate(const Entry& entry) {
    auto& r = R();
    r.current = entry.name;
    r.currentIndex = entry.index;
    World::Instance().ActivateStaged();
}

// The old screen's objects are destroyed before the new ones are built, unlike an async load,
// which builds while the old screen still stands.
void LoadNow(const Entry& entry) {
    // A sync load supersedes an async one in flight; its staged objects go with the old screen.
    if (auto pending = std::exchange(R().pending, nullptr)) pending->cancelled = true;
    World::Instance().DestroyStaged();
    World::Instance().DestroyScreenObjects();
    Build(entry);
    Activate(entry);
}

void AsyncStage();

void ScheduleAsync() {
    World::Instance().SetEndOfFrameAction(AsyncStage);
}

// One stage per call: the first builds and sets progress to 0.9, a later one activates and sets it
// to 1. While activation is held back, it only schedules itself again.
void AsyncStage() {
    auto& r = R();
    auto state = r.pending;
    if (!state || state->cancelled) return;
    // Looked up by name at every stage, since the registry may have changed between frames and an
    // older pointer could dangle.
    const Entry* entry = FindEntry(state->name);
    if (!entry) {
        r.pending = nullptr;
        return;
    }
    if (!state->built) {
        Build(*entry);
        state->built = true;
        state->progress = 0.9f;
        ScheduleAsync();
        return;
    }
    if (!state->allowActivation) {
        ScheduleAsync();
        return;
    }
    // Cleared before activation, so a load requested by code that runs during activation becomes
    // the pending one and is not wiped here. The local copy keeps the state alive.
    r.pending = nullptr;
    Activate(*entry);
    state->progress = 1.0f;
    state->done = true;
    // The load is already marked done, so a callback added from inside another runs at once
    // instead of growing the list being walked.
    auto callbacks = std::move(state->completed);
    for (auto& callback : callbacks) callback();
}
}  // namespace

// Overwrites the first entry that shares either the name or the index, otherwise appends.
void Screens::Register(std::string name, int buildIndex, Builder build) {
    auto& entries = R().entries;
    for (auto& e : entries)
        if (e.name == name || e.index == buildIndex) {
            e = Entry{std::move(name), buildIndex, std::move(build)};
            return;
        }
    entries.push_back(Entry{std::move(name), buildIndex, std::move(build)});
}

bool Screens::Exists(std::string_view name) { return FindEntry(name) != nullptr; }

std::string Screens::NameOf(int buildIndex) {
    const Entry* e = FindEntry(buildIndex);
    return e ? e->name : std::string();
}

bool Screens::Load(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        Log::Error("no screen named \"" + std::string(name) + "\"");
        return false;
    }
    auto& world = World::Instance();
    if (!world.InStep()) {
        LoadNow(*entry);
        return true;
    }
    // Copies the name rather than keeping the entry pointer, which a registration later in the
    // step could invalidate. If the screen is gone by then, nothing is loaded.
    const std::string target = entry->name;
    world.SetEndOfFrameAction([target] {
        if (const Entry* e = FindEntry(target)) LoadNow(*e);
    });
    return true;
}

bool Screens::Load(int buildIndex) {
    const Entry* entry = FindEntry(buildIndex);
    if (!entry) {
        Log::Error("no screen with build index " + std::to_string(buildIndex));
        return false;
    }
    return Load(entry->name);
}

ScreenLoad Screens::LoadAsync(std::string_view name) {
    const Entry* entry = FindEntry(name);
    if (!entry) {
        Log::Error("no screen named \"" + std::string(name) + "\"");
        return {};
    }
    auto& r = R();
    if (r.pending) {
        r.pending->cancelled = true;
        // Objects are staged only once the replaced load has been built; before that there is
        // nothing of it to destroy.
        if (r.pending->built) World::Instance().DestroyStaged();
    }
    auto state = std::make_shared<ScreenLoad::State>();
    state->name = entry->name;
    state->index = entry->index;
    r.pending = state;
    ScheduleAsync();
    return ScreenLoad(state);
}

ScreenLoad Screens::LoadAsync(int buildIndex) {
    const Entry* entry = FindEntry(buildIndex);
    if (!entry) {
        Log::Error("no screen with build index " + std::to_string(buildIndex));
        return {};
    }
    return LoadAsync(entry->name);
}

const std::string& Screens::CurrentName() { return R().current; }
int Screens::CurrentIndex() { return R().currentIndex; }

// Leaves the registered builders in place and touches no world objects.
void Screens::ResetState() {
    auto& r = R();
    if (r.pending) r.pending->cancelled = true;
    r.pending = nullptr;
    r.current.clear();
    r.currentIndex = -1;
}

void Screens::ClearRegistered() {
    ResetState();
    R().entries.clear();
}

}  // namespace engine
