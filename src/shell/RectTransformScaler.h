#pragma once
// Sizes a full-screen rectangle so that a layout made for 1600 x 900 fills any aspect ratio: wider screens
// get a wider layout 900 high, narrower ones a taller layout 1600 wide. Optionally fitted to the safe area.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/RectTransform.h"

namespace shell {

class RectTransformScaler : public engine::Component {
public:
    bool safeArea = false;  // fit the safe area instead of the whole screen
    bool x = true;          // which directions of the safe area apply
    bool y = true;

    void OnEnable() override;
    void OnDisable() override;

    // Re-fits the rectangle: centred anchors, the fitted size.
    void UpdateScale();

    // The fitted size for a screen of sw x sh with a safe area of w x h; (0, 0) when a side is 0 or not a
    // number (nothing sensible can be fitted to it).
    static engine::Vector2 FitSize(float sw, float sh, float w, float h, bool safeArea, bool x, bool y);
    // The layout space's fit: the root rect takes the fitted size of the window and is scaled to cover it.
    static engine::LayoutSpace::Fit Fit(engine::Vector2 window);
    // Installs Fit as the layout space's fit function (every screen is laid out through it).
    static void Install();
};

}  // namespace shell
