#pragma once
// Scoped subscriptions to the hook tables through which core calls upward. Subscribing hands back a token;
// the entry stays filled exactly as long as the token lives, so a component that keeps its token as a
// member unsubscribes when it is destroyed, and no hook outlives its screen.
//
// Each slot holds one subscriber (the hooks are calls on single instances). A later subscriber replaces an
// earlier one; the earlier token then no longer owns the slot and its end leaves the newer one in place,
// which is what a new screen's component starting before the old one is destroyed needs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

class HookToken {
public:
    // What a token points back at: a table of slots.
    class Registry {
    public:
        virtual ~Registry() = default;
        virtual void Release(size_t slot, std::uint64_t id) = 0;
        virtual bool Holds(size_t slot, std::uint64_t id) const = 0;
    };

    HookToken() = default;
    HookToken(std::weak_ptr<Registry> registry, size_t slot, std::uint64_t id)
        : registry_(std::move(registry)), slot_(slot), id_(id) {}
    ~HookToken() { Reset(); }
    HookToken(HookToken&& other) noexcept
        : registry_(std::move(other.registry_)), slot_(other.slot_), id_(std::exchange(other.id_, 0)) {}
    HookToken& operator=(HookToken&& other) noexcept {
        if (this != &other) {
            Reset();
            registry_ = std::move(other.registry_);
            slot_ = other.slot_;
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    HookToken(const HookToken&) = delete;
    HookToken& operator=(const HookToken&) = delete;

    // Whether this token's subscriber still fills its slot (not replaced, not cleared).
    bool Active() const {
        auto registry = registry_.lock();
        return registry && id_ != 0 && registry->Holds(slot_, id_);
    }
    // Unsubscribes now (the destructor does the same).
    void Reset() {
        if (auto registry = registry_.lock(); registry && id_ != 0) registry->Release(slot_, id_);
        registry_.reset();
        id_ = 0;
    }

private:
    std::weak_ptr<Registry> registry_;
    size_t slot_ = 0;
    std::uint64_t id_ = 0;
};

// N slots of one call signature. Made through Make(), because tokens keep a weak pointer to it.
template <typename Signature, size_t N>
class HookSlots final : public HookToken::Registry, public std::enable_shared_from_this<HookSlots<Signature, N>> {
public:
    using Call = std::function<Signature>;

    static std::shared_ptr<HookSlots> Make() { return std::shared_ptr<HookSlots>(new HookSlots()); }

    [[nodiscard]] HookToken Set(size_t slot, Call call) {
        if (slot >= N || !call) return {};
        auto& entry = entries_[slot];
        entry.id = nextId_++;
        entry.call = std::move(call);
        return HookToken(this->weak_from_this(), slot, entry.id);
    }
    // The subscriber of a slot, empty when none. Callers run a copy: a subscriber may unsubscribe itself.
    const Call& Get(size_t slot) const {
        static const Call none;
        return slot < N ? entries_[slot].call : none;
    }
    bool Has(size_t slot) const { return slot < N && static_cast<bool>(entries_[slot].call); }
    // Empties every slot; their tokens become inactive.
    void Clear() {
        for (auto& entry : entries_) entry = Entry{};
    }

    void Release(size_t slot, std::uint64_t id) override {
        if (Holds(slot, id)) entries_[slot] = Entry{};
    }
    bool Holds(size_t slot, std::uint64_t id) const override { return slot < N && entries_[slot].id == id && id != 0; }

private:
    HookSlots() = default;
    struct Entry {
        std::uint64_t id = 0;
        Call call;
    };
    std::array<Entry, N> entries_{};
    std::uint64_t nextId_ = 1;
};
