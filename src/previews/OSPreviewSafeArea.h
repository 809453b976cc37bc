#pragma once
// A fitted panel of the mock desktop: its size follows the shell's fitting mode (full screen, preview,
// device) so that it keeps inside the device's safe area.
#include "engine/Component.h"

class OSPreviewSafeArea : public engine::Component {
public:
    bool x = true, y = true;

    void Start() override;
    void UpdateSafeArea();
};
