#pragma once
#include "engine/Component.h"

namespace engine {

// Sizes its own rect to what its content asks (a layout group or a text on the same object).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return fit_[0]; }
    FitMode VerticalFit() const { return fit_[1]; }
    void SetHorizontalFit(FitMode mode) { fit_[0] = mode; }
    void SetVerticalFit(FitMode mode) { fit_[1] = mode; }

    // Applies the fit now.
    void SetLayout();
    void LateUpdate() override;

private:
    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine
