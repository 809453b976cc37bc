#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,  // overshoot 1.70158 unless set
    OutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Eased progress for t in [0, 1]; every easing maps 0 to 0 and 1 to 1.
float Evaluate(Ease ease, float t, float overshoot = 1.70158f);

namespace detail {
struct TweenCore;
struct SequenceCore;
}  // namespace detail

// A handle to a running tween (or sequence). Tweens are created by the Tweens functions, start in the
// tween pass of the frame they are created in (after updates and routines) and advance by the frame
// time from the next frame on. The start value is read when the delay has passed. Setters chain:
//   Tweens::Fade(group, 0.0f, 0.3f).SetDelay(0.1f).SetEase(Ease::OutCubic).OnComplete([]{ ... });
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshoot = 1.70158f);
    // The end value is added to the start value.
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled time.
    Tween& SetUnscaled(bool unscaled = true);
    // loops < 0 repeats forever; yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, bool yoyo = false);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it where it is; with complete=true it jumps to the end first (and calls OnComplete).
    void Kill(bool complete = false);
    bool IsActive() const;    // not yet complete nor killed
    bool IsComplete() const;  // reached its end
    float Duration() const;   // delay included, one loop

    const std::shared_ptr<detail::TweenCore>& Core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// Tweens played one after another (Append), together with the last appended one (Join), with gaps
// (AppendInterval) and calls (AppendCallback). The tweens added are driven by the sequence only.
class Sequence : public Tween {
public:
    Sequence();
    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    // At an absolute time within the sequence.
    Sequence& Insert(float at, const Tween& tween);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    detail::SequenceCore& Seq() const;
};

class Tweens {
public:
    // Any getter/setter pair. `life` makes the tween die with that object; `target` and `property`
    // identify it for replacement (a new tween on the same property of the same target kills the
    // running one) and for Kill(target).
    static Tween Float(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                       const Object* life = nullptr, const void* target = nullptr, std::string_view property = {});
    static Tween Vector(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                        const Object* life = nullptr, const void* target = nullptr, std::string_view property = {});
    static Tween Colour(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                        const Object* life = nullptr, const void* target = nullptr, std::string_view property = {});

    // Canvas group alpha.
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    // A graphic's colour, or its alpha alone; both change the one colour, so each replaces the other.
    static Tween GraphicColor(Graphic* graphic, Color color, float duration);
    static Tween GraphicAlpha(Graphic* graphic, float alpha, float duration);
    static Tween FillAmount(Image* image, float amount, float duration);
    static Tween PixelsPerUnit(Image* image, float multiplier, float duration);
    // A scroll view's normalized position (0..1 on each axis, 0 = left / bottom).
    static Tween ScrollPosition(ScrollRect* scroll, Vector2 position, float duration);
    static Tween ScrollHorizontal(ScrollRect* scroll, float position, float duration);
    static Tween ScrollVertical(ScrollRect* scroll, float position, float duration);
    // Audio volume: AudioSource::TweenVolume. Anything else: Float/Vector/Colour with a getter and setter.
    // Layout properties; the target is the RectTransform.
    static Tween AnchorPos(RectTransform* rect, Vector2 position, float duration);
    static Tween AnchorPosX(RectTransform* rect, float x, float duration);
    static Tween AnchorPosY(RectTransform* rect, float y, float duration);
    static Tween Move(RectTransform* rect, Vector2 worldPosition, float duration);
    static Tween SizeDelta(RectTransform* rect, Vector2 size, float duration);
    static Tween OffsetMin(RectTransform* rect, Vector2 offset, float duration);
    static Tween OffsetMax(RectTransform* rect, Vector2 offset, float duration);
    static Tween AnchorMin(RectTransform* rect, Vector2 anchor, float duration);
    static Tween AnchorMax(RectTransform* rect, Vector2 anchor, float duration);
    static Tween Scale(RectTransform* rect, Vector2 scale, float duration);
    static Tween Scale(RectTransform* rect, float scale, float duration);
    static Tween Rotate(RectTransform* rect, float degrees, float duration);

    static Sequence NewSequence() { return Sequence(); }

    // Kills the running tweens of a target (a component, a RectTransform, ...); returns how many.
    static int Kill(const void* target, bool complete = false);
    static bool IsTweening(const void* target);
    static int ActiveCount();
    static void KillAll();

    // The tween pass, run by World::Step.
    static void Tick();
};

}  // namespace engine
