#pragma once
// The one open and close fade of panel groups: a smooth 0.25 s by default.
namespace engine {
class CanvasGroup;
}

namespace ui {

struct Fade {
    static constexpr float Time = 0.25f;
    // Shows the group (an inactive one starts from alpha 0) and fades it in after `delay`.
    static void In(engine::CanvasGroup* group, float time = Time, float delay = 0.0f);
    // Fades the group out after `delay` and deactivates it at the end.
    static void Out(engine::CanvasGroup* group, float time = Time, float delay = 0.0f);
};

}  // namespace ui
