/*
 * Makes the lock screen content follow a swipe and decides on release whether it opens. The drag
 * moves the target rather than the bar itself, and the height reached is compared with the
 * preview's area. Submit skips the measuring and goes straight to the unlock, which switches the
 * preview to its home screen and slides the content up by a full height.
 */
#include "previews/MobileOSUnlockLine.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "previews/MobileOSPreview.h"

using engine::Ease;
using engine::Tweens;

void MobileOSUnlockLine::Awake() {
    engine::Selectable::Awake();
    SetUseColorTint(false);  // the theme tints the bar; focus shows by its size
    _preview = tablet ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS;
}

void MobileOSUnlockLine::OnStateChanged(State state) {
    const float scale = state == State::Selected || state == State::Pressed ? 1.08f : 1.0f;
    Transform().SetLocalScale({scale, scale});
}

// The pointer's height in the target's parent space, so the swipe holds on a scaled device.
float MobileOSUnlockLine::Pointer(const engine::PointerEventData& e) const {
    const engine::GameObject* t = target.Get();
    const engine::GameObject* parent = t ? t->Parent() : nullptr;
    return parent ? parent->Transform().ScreenToLocal(e.position).y : e.position.y;
}

void MobileOSUnlockLine::OnBeginDrag(engine::PointerEventData& e) {
    engine::GameObject* t = target.Get();
    if (!t) return;
    Tweens::Kill(&t->Transform());
    _start = t->Transform().AnchoredPosition().y;
    _offset = _start - Pointer(e);
}

void MobileOSUnlockLine::OnDrag(engine::PointerEventData& e) {
    engine::GameObject* t = target.Get();
    if (!t) return;
    auto& rt = t->Transform();
    // The content cannot be pulled below where it was grabbed: with start 0 and offset -100, a
    // pointer at 300 gives 200 and one at 50 gives 0.
    rt.SetAnchoredPosition({rt.AnchoredPosition().x, std::max(_start, Pointer(e) + _offset)});
}

void MobileOSUnlockLine::OnEndDrag(engine::PointerEventData&) {
    engine::GameObject* t = target.Get();
    MobileOSPreview* p = _preview.Get();
    if (!t) return;
    auto* rt = &t->Transform();
    const float height = p ? p->areaSize.y : 900.0f;
    // With a height of 900, 226 unlocks and 225 springs back. The spring goes to 0, not to _start,
    // which may lie midway if a running tween was caught.
    if (rt->AnchoredPosition().y > height / 4.0f) Unlock();
    else Tweens::AnchorPosY(rt, 0.0f, 0.15f).SetEase(Ease::InOutSine);
}

void MobileOSUnlockLine::OnSubmit() {
    if (engine::GameObject* t = target.Get()) Tweens::Kill(&t->Transform());
    Unlock();
}

void MobileOSUnlockLine::Unlock() {
    engine::GameObject* t = target.Get();
    MobileOSPreview* p = _preview.Get();
    if (!t) return;
    if (p) p->ClickPreviewTypeButton(0);
    Tweens::AnchorPosY(&t->Transform(), p ? p->areaSize.y : 900.0f, 0.1f);
}
