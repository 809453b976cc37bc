#pragma once
// Gives a text of a live system preview the system's font, and again whenever the font changes.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

class MobileOSPreview;

class MobileOSText : public engine::Component {
public:
    explicit MobileOSText(bool tablet = false) : isTablet(tablet) {}
    const bool isTablet;

    void Awake() override;
    void OnDestroy() override;
    void UpdateFont();

private:
    engine::Ref<MobileOSPreview> _preview;
    engine::Listeners<>::Id _listener = 0;
};
