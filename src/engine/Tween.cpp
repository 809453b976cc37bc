/*
 * Animates values over time through getter and setter functions. Make and the Sequence constructor
 * register a core with the Manager, and Tick moves each running core to its elapsed time with
 * Goto, which works out the loop position and calls Step to ease and apply the value. A tween put
 * into a sequence is marked nested: Tick drops it from the Manager, and the sequence's Step drives
 * it from then on. Killing only sets a flag, and the next Tick removes the core. Handles share
 * ownership of the core, so they can still be queried after it has left the Manager.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Time.h"

namespace engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// Four parabolas that meet at 1. The first rises from 0 to 1 at t = 1/2.75 (about 0.36); the next
// three dip to 0.75, 0.9375 and 0.984375, so each bounce is a quarter as deep as the one before.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
}  // namespace

float Evaluate(Ease ease, float t, float s) {
    // The negated test also sends NaN to 0. Returning exact ends matters for curves that do not
    // land on them: OutElastic's formula gives about 1.0005 at t = 1.
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        // The result leaves [0, 1] on purpose: with s = 1.70158, t = 0.5 gives about -0.088, a
        // pull back before the move. OutBack mirrors this and gives about 1.088 at t = 0.5.
        case Ease::InBack: return (s + 1.0f) * t * t * t - s * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            const float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((s2 + 1.0f) * 2.0f * t - s2)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((s2 + 1.0f) * (t * 2.0f - 2.0f) + s2) + 2.0f) / 2.0f;
        }
        case Ease::OutElastic: {
            const float c4 = (2.0f * kPi) / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half is a bounce squeezed into half the time and half the height: t = 0.25
            // gives (1 - OutBounce(0.5)) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

namespace detail {

// State shared by value tweens and sequences. Goto holds the timing rules; subclasses supply
// Begin, Apply, Length or Step.
struct TweenCore {
    virtual ~TweenCore() = default;

    float delay = 0.0f;
    float duration = 0.0f;
    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    bool relative = false;
    bool unscaled = false;
    // How often it plays in all; a negative number repeats without end.
    int loops = 1;
    bool yoyo = false;
    std::function<void()> onComplete;
    Ref<Object> life;
    // Tells a tween that never had a life object from one whose object is gone; only the second is
    // Dead.
    bool hasLife = false;
    // Only a lookup key for the Manager, never dereferenced.
    const void* target = nullptr;
    std::string property;

    // Time since the first Tick, delay included. It stays unused in nested tweens, which get their
    // time from the sequence.
    float elapsed = 0.0f;
    bool begun = false;    // seen by the tween pass
    bool started = false;  // delay over, start value read
    bool complete = false;
    bool killed = false;
    bool nested = false;   // driven by a sequence

    bool Dead() const { return hasLife && !life.Alive(); }
    virtual void Begin() {}
    virtual void Apply(float /*eased*/) {}
    virtual float Length() const { return duration; }

    // Moves to `time` since its own start (delay included). True once finished (or dead).
    virtual bool Goto(float time) {
        // `time` is a position, not a step, so a long frame lands where several short ones would.
        // A finished or killed tween reports true without applying anything.
        if (killed || complete) return true;
        if (Dead()) {
            killed = true;
            return true;
        }
        if (time < delay) return false;
        const float length = Length();
        // Begin waits until the delay is over, so the start value is the one current at that
        // moment.
        if (!started) {
            started = true;
            Begin();
        }
        float local = time - delay;
        bool finished = false;
        // This default serves zero-length tweens, which jump straight to the end and finish,
        // whatever their loop count.
        float t = 1.0f;
        if (length > 0.0f) {
            const float cycles = local / length;
            if (loops >= 0 && cycles >= static_cast<float>(std::max(loops, 1))) {
                finished = true;
                // A yoyo with an even number of loops ends on a backward run, so it finishes at
                // the start value.
                t = (yoyo && std::max(loops, 1) % 2 == 0) ? 0.0f : 1.0f;
            } else {
                // The whole part is the loop number and the rest the place within it. With delay
                // 0.5, duration 2 and yoyo, time 3 gives 2.5 / 2 = 1.25: loop 1 is odd and runs
                // backwards, so t = 1 - 0.25 = 0.75.
                const float whole = std::floor(cycles);
                t = cycles - whole;
                if (yoyo && static_cast<long long>(whole) % 2 == 1) t = 1.0f - t;
            }
        } else {
            finished = true;
        }
        Step(t);
        // The setter may have killed this tween; it then neither completes nor calls onComplete.
        if (killed) return true;
        if (finished) {
            // Set before the callback, so inside it the tween already counts as complete and a
            // Kill on it does nothing.
            complete = true;
            if (onComplete) {
                auto callback = onComplete;  // the callback may start a tween that drops this one
                callback();
            }
            return true;
        }
        return false;
    }
    virtual void Step(float t) {
        // Checked again because Begin has run the getter since Goto's test, and that could have
        // destroyed the object.
        if (!Dead()) Apply(Evaluate(ease, t, overshoot));
    }
};

// Only the specializations below exist, so Make for another value type needs one of its own.
template <class V>
V LerpValue(const V& a, const V& b, float t);
// t is not clamped, so the Back and Elastic curves can carry a float past its end: from 0 to 10, t
// = 1.1 gives 11.
template <>
float LerpValue(const float& a, const float& b, float t) { return a + (b - a) * t; }
template <>
Vector2 LerpValue(const Vector2& a, const Vector2& b, float t) { return Vector2::Lerp(a, b, t); }
template <>
Color LerpValue(const Color& a, const Color& b, float t) { return Color::Lerp(a, b, t); }

// `end` is the value asked for and `to` the one aimed at. They differ for relative tweens, whose
// target is unknown until Begin has read the start.
template <class V>
struct ValueTween : TweenCore {
    std::function<V()> get;
    std::function<void(V)> set;
    V start{};
    V end{};
    V to{};
    void Begin() override {
        start = get ? get() : V{};
        // From a start of 10, an end of 5 aims at 15 when relative and at 5 otherwise.
        to = relative ? start + end : end;
    }
    void Apply(float e) override {
        if (set) set(LerpValue(start, to, e));
    }
};

// A tween whose value is its own timeline: Step turns progress into a time and passes it on to the
// items that have begun.
struct SequenceCore : TweenCore {
    struct Item {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool done = false;
    };
    std::vector<Item> items;
    float end = 0.0f;        // where the next Append goes
    float lastStart = 0.0f;  // where a Join goes

    float Length() const override { return end; }
    void Begin() override {}
    // t comes in without easing, and each nested tween applies its own ease. Items are visited in
    // the order they were added, not by time, so a callback appended after a tween runs once that
    // tween has had its step.
    void Step(float t) override {
        const float local = t * end;
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A callback or setter of an earlier item may have killed the sequence.
            if (killed) return;
            Item& item = items[i];
            if (item.done || local < item.at) continue;
            if (item.tween) {
                // Times are relative to the item: at local time 1.5, an item placed at 1 goes to
                // 0.5. Goto also returns true for killed or dead tweens, so they are not visited
                // again.
                if (item.tween->Goto(local - item.at)) item.done = true;
            } else {
                item.done = true;
                if (item.callback) {
                    // The item is marked done and the callback copied before the call, because a
                    // callback that adds to this sequence may reallocate `items` and leave `item`
                    // dangling.
                    auto callback = item.callback;
                    callback();
                }
            }
        }
    }
    // Loops of a sequence replay its items from their start.
    bool Goto(float time) override {
        if (!killed && !complete && loops != 1 && Length() > 0.0f && time >= delay) {
            // With delay 1 and length 2, time 3.5 gives floor(2.5 / 2) = 1. That is past cycle 0,
            // so cycle 0 is played out and the items rewound before moving to 0.5 in the new one.
            const long long cycle = static_cast<long long>(std::floor((time - delay) / Length()));
            if (cycle > played) {
                // Finish the cycle that ended, then rewind the items.
                TweenCore::Goto(delay + Length() * static_cast<float>(played + 1) - 1e-6f);
                // Reaches items placed at the very end of the cycle, which a position just before
                // it can miss.
                Step(1.0f);
                for (auto& item : items) {
                    item.done = false;
                    if (item.tween) {
                        item.tween->complete = false;
                        // Makes Begin run again, so the start value is read afresh in the new
                        // cycle. `killed` is left alone, so a tween killed in one cycle stays out
                        // of later ones.
                        item.tween->started = false;
                    }
                }
                played = cycle;
            }
        }
        return TweenCore::Goto(time);
    }
    // Number of the cycle being played, counted from 0.
    long long played = 0;
};

struct Manager {
    std::vector<std::shared_ptr<TweenCore>> active;
    // The active tweens of each target, so replacing and killing cost the target's own tweens, not all.
    std::unordered_map<const void*, std::vector<std::shared_ptr<TweenCore>>> byTarget;

    // Drops one core from its target's list. The last entry fills the gap, so the list keeps no
    // order.
    void Forget(const std::shared_ptr<TweenCore>& core) {
        if (!core->target) return;
        auto at = byTarget.find(core->target);
        if (at == byTarget.end()) return;
        auto& list = at->second;
        if (auto it = std::find(list.begin(), list.end(), core); it != list.end()) {
            *it = std::move(list.back());
            list.pop_back();
        }
        // Without this the map would keep an entry for every target ever tweened.
        if (list.empty()) byTarget.erase(at);
    }
};
Manager& M() {
    static Manager m;
    return m;
}

// Replacement happens when a tween is created, before Insert can mark it nested, so a tween meant
// for a sequence also kills a running one on the same property. Tweens already nested are spared.
void Register(const std::shared_ptr<TweenCore>& core) {
    auto& m = M();
    if (core->target) {
        auto& list = m.byTarget[core->target];
        // Without a property name a tween replaces nothing. Replaced tweens only get the flag:
        // their onComplete is not called, and the new core is added after the loop so it does not
        // kill itself.
        if (!core->property.empty())
            for (auto& other : list)
                if (other->property == core->property && !other->nested) other->killed = true;
        list.push_back(core);
    }
    m.active.push_back(core);
}

template <class V>
Tween Make(std::function<V()> get, std::function<void(V)> set, V end, float duration, const Object* life,
           const void* target, std::string_view property) {
    auto core = std::make_shared<ValueTween<V>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    // Negative and NaN durations become 0, so such a tween jumps to its end on its first step
    // after the delay.
    core->duration = std::max(0.0f, duration);
    if (life) {
        core->life = Ref<Object>(const_cast<Object*>(life));
        core->hasLife = true;
    }
    core->target = target;
    core->property = std::string(property);
    // Registering does not step the tween, so setters chained onto the returned handle apply
    // before its first Tick.
    Register(core);
    return Tween(core);
}

}  // namespace detail

using detail::TweenCore;

Tween& Tween::SetDelay(float seconds) {
    // The setters ignore an empty handle, so chaining works on what the Tweens functions return
    // for a null object.
    if (core_) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshoot) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshoot;
    }
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}
Tween& Tween::SetUnscaled(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetLoops(int loops, bool yoyo) {
    if (core_) {
        core_->loops = loops == 0 ? 1 : loops;
        core_->yoyo = yoyo;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!core_ || core_->killed || core_->complete) return;
    if (complete) {
        // An endless tween has no end to jump to, so it is cut to a single loop.
        if (core_->loops < 0) core_->loops = 1;
        // The extra second puts the position clearly past the end despite rounding: delay 0.5,
        // length 2 and 3 loops go to 7.5, where the end is 6.5.
        core_->Goto(core_->delay + core_->Length() * static_cast<float>(std::max(core_->loops, 1)) + 1.0f);
    }
    core_->killed = true;
}
bool Tween::IsActive() const { return core_ && !core_->killed && !core_->complete; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
float Tween::Duration() const { return core_ ? core_->delay + core_->Length() : 0.0f; }

// The sequence is registered while still empty. With length 0 and no delay it would finish at the
// next Tick, so items have to be added before then.
Sequence::Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    core->ease = Ease::Linear;
    core_ = core;
    detail::Register(core_);
}

// The cast relies on the constructor having put a SequenceCore into core_.
detail::SequenceCore& Sequence::Seq() const { return static_cast<detail::SequenceCore&>(*core_); }

// Ignores an empty handle and the sequence itself. After appending A (0.3 s), joining B (0.5 s)
// starts it at 0 and moves the end to 0.5, where the next Append goes.
Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (!tween.Core() || tween.Core() == core_) return *this;
    auto& s = Seq();
    tween.Core()->nested = true;
    s.items.push_back({at, tween.Core(), {}, false});
    s.lastStart = at;
    // The duration is read here once, so set a tween's delay before adding it; a later change does
    // not move the end.
    s.end = std::max(s.end, at + tween.Duration());
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) { return Insert(Seq().end, tween); }

Sequence& Sequence::Join(const Tween& tween) {
    const float at = Seq().lastStart;
    Insert(at, tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // lastStart is untouched, so a Join after an interval still starts with the last tween added.
    Seq().end += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    auto& s = Seq();
    // An entry without a tween is how Step recognises a callback. lastStart stays as it was, so
    // Join ignores callbacks.
    s.items.push_back({at, nullptr, std::move(callback), false});
    s.end = std::max(s.end, at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) { return InsertCallback(Seq().end, std::move(callback)); }

Tween Tweens::Float(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                    const Object* life, const void* target, std::string_view property) {
    return detail::Make<float>(std::move(get), std::move(set), end, duration, life, target, property);
}
Tween Tweens::Vector(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                     const Object* life, const void* target, std::string_view property) {
    return detail::Make<Vector2>(std::move(get), std::move(set), end, duration, life, target, property);
}
Tween Tweens::Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                     const Object* life, const void* target, std::string_view property) {
    return detail::Make<Color>(std::move(get), std::move(set), end, duration, life, target, property);
}

Tween Tweens::Fade(CanvasGroup* g, float alpha, float duration) {
    if (!g) return {};
    // The lambdas hold a raw pointer; passing g as the life object too stops the tween from
    // calling them once g is gone.
    return Float([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration, g, g, "alpha");
}

Tween Tweens::GraphicColor(Graphic* g, Color color, float duration) {
    if (!g) return {};
    return Colour([g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, color, duration, g, g, "color");
}

Tween Tweens::GraphicAlpha(Graphic* g, float alpha, float duration) {
    if (!g) return {};
    return Float([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration, g, g, "color");
}

Tween Tweens::FillAmount(Image* image, float amount, float duration) {
    if (!image) return {};
    return Float([image] { return image->FillAmount(); }, [image](float v) { image->SetFillAmount(v); }, amount,
                 duration, image, image, "fillAmount");
}

Tween Tweens::PixelsPerUnit(Image* image, float multiplier, float duration) {
    if (!image) return {};
    return Float([image] { return image->PixelsPerUnitMultiplier(); },
                 [image](float v) { image->SetPixelsPerUnitMultiplier(v); }, multiplier, duration, image, image,
                 "pixelsPerUnitMultiplier");
}

Tween Tweens::ScrollPosition(ScrollRect* scroll, Vector2 position, float duration) {
    if (!scroll) return {};
    return Vector([scroll] { return scroll->NormalizedPosition(); },
                  [scroll](Vector2 v) { scroll->SetNormalizedPosition(v); }, position, duration, scroll, scroll,
                  "normalizedPosition");
}

// Each axis has its own property name, so horizontal and vertical tweens run side by side.
Tween Tweens::ScrollHorizontal(ScrollRect* scroll, float position, float duration) {
    if (!scroll) return {};
    return Float([scroll] { return scroll->HorizontalNormalizedPosition(); },
                 [scroll](float v) { scroll->SetHorizontalNormalizedPosition(v); }, position, duration, scroll, scroll,
                 "normalizedPosition.x");
}

Tween Tweens::ScrollVertical(ScrollRect* scroll, float position, float duration) {
    if (!scroll) return {};
    return Float([scroll] { return scroll->VerticalNormalizedPosition(); },
                 [scroll](float v) { scroll->SetVerticalNormalizedPosition(v); }, position, duration, scroll, scroll,
                 "normalizedPosition.y");
}

// The tween lives as long as r->Owner(), but is filed under r, so Kill and IsTweening need the
// RectTransform and not its owner.
#define PF_RECT_TWEEN(Name, Type, Getter, Setter, property)                                                       \
    Tween Tweens::Name(RectTransform* r, Type value, float duration) {                                           \
        if (!r) return {};                                                                                       \
        return Vector([r] { return r->Getter(); }, [r](Vector2 v) { r->Setter(v); }, Vector2(value), duration,   \
                      r->Owner(), r, property);                                                                  \
    }
PF_RECT_TWEEN(AnchorPos, Vector2, AnchoredPosition, SetAnchoredPosition, "anchoredPosition")
PF_RECT_TWEEN(Move, Vector2, WorldPosition, SetWorldPosition, "position")
PF_RECT_TWEEN(SizeDelta, Vector2, SizeDelta, SetSizeDelta, "sizeDelta")
PF_RECT_TWEEN(OffsetMin, Vector2, OffsetMin, SetOffsetMin, "offsetMin")
PF_RECT_TWEEN(OffsetMax, Vector2, OffsetMax, SetOffsetMax, "offsetMax")
PF_RECT_TWEEN(AnchorMin, Vector2, AnchorMin, SetAnchorMin, "anchorMin")
PF_RECT_TWEEN(AnchorMax, Vector2, AnchorMax, SetAnchorMax, "anchorMax")
PF_RECT_TWEEN(Scale, Vector2, LocalScale, SetLocalScale, "scale")
#undef PF_RECT_TWEEN

Tween Tweens::Scale(RectTransform* r, float scale, float duration) { return Scale(r, Vector2(scale, scale), duration); }

Tween Tweens::AnchorPosX(RectTransform* r, float x, float duration) {
    if (!r) return {};
    return Float([r] { return r->AnchoredPosition().x; },
                 [r](float v) { r->SetAnchoredPosition({v, r->AnchoredPosition().y}); }, x, duration, r->Owner(), r,
                 "anchoredPosition.x");
}

Tween Tweens::AnchorPosY(RectTransform* r, float y, float duration) {
    if (!r) return {};
    return Float([r] { return r->AnchoredPosition().y; },
                 [r](float v) { r->SetAnchoredPosition({r->AnchoredPosition().x, v}); }, y, duration, r->Owner(), r,
                 "anchoredPosition.y");
}

// Degrees are blended as plain numbers with no shortest way round: from 350 to 10 the halfway
// value is 180.
Tween Tweens::Rotate(RectTransform* r, float degrees, float duration) {
    if (!r) return {};
    return Float([r] { return r->Rotation(); }, [r](float v) { r->SetRotation(v); }, degrees, duration, r->Owner(), r,
                 "rotation");
}

// Nested tweens are neither killed nor counted; they stop with their sequence.
int Tweens::Kill(const void* target, bool complete) {
    if (!target) return 0;
    auto& m = detail::M();
    auto at = m.byTarget.find(target);
    if (at == m.byTarget.end()) return 0;
    int killed = 0;
    // A copy of the target's own list: completion callbacks may start new tweens.
    auto own = at->second;
    for (auto& core : own) {
        // Tested for each one in turn, since the callback of an earlier tween may have ended this
        // one.
        if (core->killed || core->complete || core->nested) continue;
        Tween(core).Kill(complete);
        ++killed;
    }
    return killed;
}

// Ended tweens stay in the list until the next Tick, so finding the target is not enough and the
// flags decide.
bool Tweens::IsTweening(const void* target) {
    auto& m = detail::M();
    auto at = m.byTarget.find(target);
    if (at == m.byTarget.end()) return false;
    for (auto& core : at->second)
        if (!core->killed && !core->complete && !core->nested) return true;
    return false;
}

int Tweens::ActiveCount() {
    int n = 0;
    for (auto& core : detail::M().active)
        if (!core->killed && !core->complete && !core->nested) ++n;
    return n;
}

void Tweens::KillAll() {
    auto& m = detail::M();
    // Handles may still hold these cores, so the flag is needed as well as emptying the lists. No
    // onComplete is called.
    for (auto& core : m.active) core->killed = true;
    m.active.clear();
    m.byTarget.clear();
}

void Tweens::Tick() {
    auto& m = detail::M();
    const float dt = Time::DeltaTime();
    const float udt = Time::UnscaledDeltaTime();
    // Tweens created by callbacks during this pass land behind `count` and get their first step in
    // the next Tick.
    const std::size_t count = m.active.size();
    // Bounds re-checked: a completion callback may kill everything.
    for (std::size_t i = 0; i < count && i < m.active.size(); ++i) {
        // Held by value, because a callback may grow or clear `active` while this tween is still
        // running.
        std::shared_ptr<TweenCore> core = m.active[i];
        if (core->killed || core->complete || core->nested) continue;
        // The first Tick adds no time: a tween without delay applies its start value at elapsed 0
        // and advances from the second Tick on.
        if (!core->begun) core->begun = true;
        else core->elapsed += core->unscaled ? udt : dt;
        // An exception from a getter, setter or callback ends only this tween; the others still
        // get their step.
        try {
            core->Goto(core->elapsed);
        } catch (const std::exception& e) {
            Log::Error(std::string("tween failed: ") + e.what());
            core->killed = true;
        }
    }
    // Removal waits until the loop is over so its indices stay valid. Nested tweens leave here too
    // and live on in their sequence's items.
    std::erase_if(m.active, [&m](auto& c) {
        const bool gone = c->killed || c->complete || c->nested;
        if (gone) m.Forget(c);
        return gone;
    });
}

}  // namespace engine
