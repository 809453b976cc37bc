/*
 * Plays one of four short preview movements each time the object is enabled. OnEnable drops the
 * old sequence, puts the animated property at its start value and appends a move out, a pause and
 * a move back; OnDisable stops it. Each movement ends where it began.
 */
#include "core/CameraAnimator.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"

void CameraAnimator::OnEnable() {
    _movement.Kill();
    auto* rt = &Owner()->Transform();
    // Only the flash needs a canvas group; it is added when the object has none and kept for later
    // runs.
    if (cameraType == 2 && !_canvasGroup) {
        _canvasGroup = Owner()->GetComponent<engine::CanvasGroup>();
        if (!_canvasGroup) _canvasGroup = Owner()->AddComponent<engine::CanvasGroup>();
    }
    constexpr auto smooth = engine::Ease::InOutSine;
    _movement = engine::Tweens::NewSequence();
    switch (cameraType) {
        case 0: {
            // The width is set outright because an earlier run may have been stopped halfway.
            rt->SetSizeDelta({110.0f, rt->SizeDelta().y});
            // Captures the pointer by value, as the tween's functions run after OnEnable has
            // returned. Each step rereads the height, so only the width changes.
            auto width = [rt](float to, float time) {
                return engine::Tweens::Float([rt] { return rt->SizeDelta().x; },
                                             [rt](float w) { rt->SetSizeDelta({w, rt->SizeDelta().y}); }, to, time,
                                             rt->Owner(), rt, "sizeDelta.x");
            };
            // The pulse goes 110, 150, 110 and lasts 0.1 + 0.4 + 0.5 + 0.25 = 1.25 seconds; the
            // other three types take 2 seconds.
            _movement.AppendInterval(0.1f);
            _movement.Append(width(150.0f, 0.4f).SetEase(engine::Ease::OutElastic));
            _movement.AppendInterval(0.5f);
            _movement.Append(width(110.0f, 0.25f).SetEase(smooth));
            break;
        }
        case 1:
            rt->SetAnchoredPosition({0.0f, -12.5f});
            _movement.Append(engine::Tweens::AnchorPosY(rt, 12.5f, 0.5f).SetEase(smooth));
            _movement.AppendInterval(1.0f);
            _movement.Append(engine::Tweens::AnchorPosY(rt, -12.5f, 0.5f).SetEase(smooth));
            break;
        case 2:
            if (auto* group = _canvasGroup.Get()) {
                group->SetAlpha(0.0f);
                _movement.Append(engine::Tweens::Fade(group, 0.6f, 0.5f).SetEase(smooth));
                _movement.AppendInterval(1.0f);
                _movement.Append(engine::Tweens::Fade(group, 0.0f, 0.5f).SetEase(smooth));
            }
            break;
        case 3:
            rt->SetAnchoredPosition({12.5f, 0.0f});
            _movement.Append(engine::Tweens::AnchorPosX(rt, -12.5f, 0.5f).SetEase(smooth));
            _movement.AppendInterval(1.0f);
            _movement.Append(engine::Tweens::AnchorPosX(rt, 12.5f, 0.5f).SetEase(smooth));
            break;
        // An unknown type leaves the sequence empty, so nothing moves.
        default:
            break;
    }
}

void CameraAnimator::OnDisable() { _movement.Kill(); }
