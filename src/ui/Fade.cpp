/*
 * Fades canvas groups and ties their active state to it: In activates the object before the fade,
 * Out deactivates it after. A delay puts the same tween into a sequence behind an interval.
 */
#include "ui/Fade.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"

namespace ui {

namespace {
constexpr engine::Ease kSmooth = engine::Ease::InOutSine;
}

void Fade::In(engine::CanvasGroup* group, float time, float delay) {
    if (!group) return;
    auto show = [ref = engine::Ref<engine::CanvasGroup>(group)] {
        engine::CanvasGroup* g = ref.Get();
        // A group already active keeps its alpha, so the fade goes on from there. The Ref covers a
        // group destroyed during the delay.
        if (!g || g->Owner()->ActiveSelf()) return;
        g->Owner()->SetActive(true);
        g->SetAlpha(0.0f);
    };
    auto tween = engine::Tweens::Fade(group, 1.0f, time);
    tween.SetEase(kSmooth);
    if (delay <= 0.0f) {
        show();
        return;
    }
    auto sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(delay);
    // Activation waits for the interval, so the group stays hidden until its fade begins.
    sequence.AppendCallback(show);
    sequence.Append(tween);
}

void Fade::Out(engine::CanvasGroup* group, float time, float delay) {
    if (!group) return;
    auto tween = engine::Tweens::Fade(group, 0.0f, time);
    tween.SetEase(kSmooth).OnComplete([ref = engine::Ref<engine::CanvasGroup>(group)] {
        if (auto* g = ref.Get()) g->Owner()->SetActive(false);
    });
    if (delay <= 0.0f) return;
    auto sequence = engine::Tweens::NewSequence();
    sequence.AppendInterval(delay);
    sequence.Append(tween);
}

}  // namespace ui
