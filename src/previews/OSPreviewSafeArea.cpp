/*
 * Fits a panel of the mock desktop to the size set by the shell's safeAreaState. Start registers
 * the panel in the shell's safeAreas list and fits it once; UpdateSafeArea then reads the shell's
 * current sizes each time it runs, and does nothing without a shell.
 */
#include "previews/OSPreviewSafeArea.h"

#include "engine/GameObject.h"
#include "previews/OSPreview.h"

using engine::Vector2;

void OSPreviewSafeArea::Start() {
    if (auto* shell = OSPreview::Instance) shell->safeAreas.emplace_back(this);
    UpdateSafeArea();
}

namespace {
// Gives a landscape size of at least 1600 by 900 for a width-to-height ratio. A ratio of 2 gives
// 1800 by 900, 4:3 gives 1600 by 1200, and 0.5 is first turned into 2.
Vector2 ReferenceSizeFor(float c) {
    float d = c;
    if (!(d > 0.0f)) d = 16.0f / 9.0f;  // no device area measured yet
    if (d < 1.0f) d = 1.0f / d;
    return d > 16.0f / 9.0f ? Vector2{900.0f * d, 900.0f} : Vector2{1600.0f, 1600.0f / d};
}
}  // namespace

void OSPreviewSafeArea::UpdateSafeArea() {
    auto* shell = OSPreview::Instance;
    if (!shell) return;
    auto& rt = Transform();
    // The panel keeps where it is while its anchors move to the parent's middle.
    const Vector2 world = rt.WorldPosition();
    rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt.SetWorldPosition(world);
    const Vector2 safe = shell->safeAreaSize;
    const Vector2 screen = shell->Transform().SizeDelta();
    const float b = shell->safeAreaBound;
    switch (shell->safeAreaState) {
        case 0: {
            // Each axis picks its own source; a height of 0 passes ratio 0, which falls back to
            // 16:9.
            const float w = x ? safe.x : screen.x, h = y ? safe.y : screen.y;
            rt.SetSizeDelta(ReferenceSizeFor(h > 0.0f ? w / h : 0.0f));
            break;
        }
        case 1: rt.SetSizeDelta({1600, 900}); break;
        default:
            if (x && y) rt.SetSizeDelta(safe);
            else if (x) rt.SetSizeDelta({safe.x - 2 * b, safe.y + 2 * b});
            else if (y) rt.SetSizeDelta({safe.x + 2 * b, safe.y - 2 * b});
            else rt.SetSizeDelta({safe.x + 2 * b, safe.y + 2 * b});
            break;
    }
}
