#pragma once
// The sandbox's confirm and cancel buttons show by scaling to 1 and hide by scaling to 0. A hidden one
// is switched off once it has shrunk, so neither the pointer nor the keys land on a button nobody sees.
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace progression {

inline void ScaleButton(const engine::Ref<engine::GameObject>& button, bool shown, float duration) {
    auto* o = button.Get();
    if (!o) return;
    auto* rect = &o->Transform();
    engine::Tweens::Kill(rect);
    if (shown) o->SetActive(true);
    if (duration <= 0.0f) {
        rect->SetLocalScale({shown ? 1.0f : 0.0f, shown ? 1.0f : 0.0f});
        if (!shown) o->SetActive(false);
        return;
    }
    auto tween = engine::Tweens::Scale(rect, shown ? 1.0f : 0.0f, duration);
    if (!shown)
        tween.OnComplete([button] {
            if (auto* b = button.Get()) b->SetActive(false);
        });
}

}  // namespace progression
