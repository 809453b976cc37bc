/*
 * Keeps an app's content clear of the screen's edges by moving its rect's offsets, at once or over
 * a time. The public updates choose four margins and pass them to MoveTo; two of them use the
 * bound and size that SetPreviewSize stored in the current shell.
 */
#include "previews/OSPreviewAppSafeArea.h"

#include "engine/GameObject.h"
#include "previews/OSPreview.h"

using engine::Ease;
using engine::Tweens;
using engine::Vector2;

float OSPreviewAppSafeArea::Left() const { return Transform().OffsetMin().x; }
float OSPreviewAppSafeArea::Bottom() const { return Transform().OffsetMin().y; }
float OSPreviewAppSafeArea::Right() const { return -Transform().OffsetMax().x; }
float OSPreviewAppSafeArea::Top() const { return -Transform().OffsetMax().y; }

void OSPreviewAppSafeArea::MoveTo(float l, float b, float r, float t, float time) {
    auto& rt = Transform();
    const Vector2 min = rt.OffsetMin(), max = rt.OffsetMax();
    // A side whose flag is off keeps its present offset. Right and top are negated because
    // OffsetMax points inwards with negative values.
    const Vector2 toMin{left ? l : min.x, down ? b : min.y};
    const Vector2 toMax{right ? -r : max.x, up ? -t : max.y};
    // Stopped even for an immediate move, which a running tween would overwrite.
    _min.Kill();
    _max.Kill();
    if (time <= 0.0f) {
        rt.SetOffsetMin(toMin);
        rt.SetOffsetMax(toMax);
        return;
    }
    _min = Tweens::OffsetMin(&rt, toMin, time).SetEase(Ease::InOutQuad);
    _max = Tweens::OffsetMax(&rt, toMax, time).SetEase(Ease::InOutQuad);
}

void OSPreviewAppSafeArea::ResetSafeArea(float time) { MoveTo(0, 0, 0, 0, time); }

void OSPreviewAppSafeArea::UpdateDeviceSafeArea(float time) {
    const float b = OSPreview::Instance ? OSPreview::Instance->safeAreaBound : 0.0f;
    MoveTo(b, b, b, b, time);
}

void OSPreviewAppSafeArea::UpdateSafeAreaFullScreen(float time) {
    const Vector2 size = OSPreview::Instance ? OSPreview::Instance->safeAreaSize : Vector2{0, 0};
    float r = size.y > 0.0f ? size.x / size.y : 0.0f;
    // No device area yet: the reference screen itself, with nothing to keep clear of.
    if (!(r > 0.0f)) r = 16.0f / 9.0f;
    if (r < 1.0f) r = 1.0f / r;
    if (r > 16.0f / 9.0f) {
        // Ratio 2 gives (1800 - 1600) / 2 = 100 left and right; ratio 4:3 takes the other branch,
        // 150 below and above.
        const float side = (900.0f * r - 1600.0f) / 2.0f;
        MoveTo(side, 0, side, 0, time);
    } else {
        const float edge = (1600.0f / r - 900.0f) / 2.0f;
        MoveTo(0, edge, 0, edge, time);
    }
}
