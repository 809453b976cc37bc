/*
 * Turns a drag of the disc, or a Submit, into an unlock. The drag stores the grab offset, moves
 * the disc with the pointer and on release measures the height left to the ring. Near enough, the
 * preview goes to its home screen while the disc glides to the ring; otherwise the disc returns to
 * the place stored on waking.
 */
#include "previews/MobileOSUnlockCircle.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "previews/MobileOSPreview.h"

using engine::Ease;
using engine::GameObject;
using engine::Tweens;
using engine::Vector2;

void MobileOSUnlockCircle::Awake() {
    engine::Selectable::Awake();
    SetUseColorTint(false);  // the theme tints the disc; focus shows by its size
    _preview = tablet ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS;
    _start = Transform().AnchoredPosition();
}

void MobileOSUnlockCircle::OnStateChanged(State state) {
    const float scale = state == State::Selected || state == State::Pressed ? 1.12f : 1.0f;
    Transform().SetLocalScale({scale, scale});
}

// The pointer in the circle's parent space, so the gesture holds on a scaled device.
Vector2 MobileOSUnlockCircle::Pointer(const engine::PointerEventData& e) const {
    const GameObject* parent = Owner()->Parent();
    return parent ? parent->Transform().ScreenToLocal(e.position) : e.position;
}

void MobileOSUnlockCircle::OnBeginDrag(engine::PointerEventData& e) {
    if (auto* cg = onMoveCg.Get()) Tweens::Fade(cg, 1.0f, 0.1f);
    Tweens::Kill(&Transform());
    // The offset keeps the disc from jumping under the pointer; the tween is killed first so that
    // it does not pull against the drag.
    _offset = Transform().AnchoredPosition() - Pointer(e);
}

void MobileOSUnlockCircle::OnDrag(engine::PointerEventData& e) { Transform().SetAnchoredPosition(Pointer(e) + _offset); }

void MobileOSUnlockCircle::OnEndDrag(engine::PointerEventData&) {
    if (auto* cg = onMoveCg.Get()) Tweens::Fade(cg, 0.0f, 0.1f);
    auto* rt = &Transform();
    GameObject* ring = target.Get();
    // Height alone counts, and overshooting passes: with minDist 25 and the ring at y 200, a
    // release at 176 unlocks and one at 175 slides back.
    if (ring && ring->Transform().AnchoredPosition().y - rt->AnchoredPosition().y < minDist) Unlock();
    else Tweens::AnchorPos(rt, _start, 0.15f).SetEase(Ease::InOutSine);
}

void MobileOSUnlockCircle::OnSubmit() {
    Tweens::Kill(&Transform());
    Unlock();
}

void MobileOSUnlockCircle::Unlock() {
    GameObject* ring = target.Get();
    if (!ring) return;
    if (auto* p = _preview.Get()) p->ClickPreviewTypeButton(0);
    auto* rt = &Transform();
    const Vector2 start = _start;
    // The callbacks hold a bare transform pointer, so each tests the owner before using it.
    Tweens::AnchorPos(rt, ring->Transform().AnchoredPosition(), 0.15f).SetEase(Ease::InOutSine).OnComplete([rt, start, life = engine::Ref<GameObject>(Owner())] {
        if (!life) return;
        auto seq = Tweens::NewSequence();
        seq.AppendInterval(0.1f);
        seq.AppendCallback([rt, start, life] {
            if (life) rt->SetAnchoredPosition(start);
        });
    });
}
