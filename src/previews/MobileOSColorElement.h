#pragma once
// Tints a graphic of a live system preview with the system's theme, and again whenever the theme changes.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

class MobileOSPreview;

class MobileOSColorElement : public engine::Component {
public:
    explicit MobileOSColorElement(bool tablet = false) : isTablet(tablet) {}

    bool isTextOrIcon = false;
    bool hasAlpha = true;
    float alphaMultiplier = 1.0f;
    bool customColor = false;
    engine::Color lightThemeColor = engine::Color::White();
    engine::Color darkThemeColor = engine::Color::Black();
    // Keeps an accent visible on elements of its own colour.
    bool accentOnNonTransparent = false;
    const bool isTablet;

    void Awake() override;
    void Start() override { UpdateColor(); }
    void OnDestroy() override;
    void UpdateColor();
    // The colour an element takes on a preview in this state (the rule, without the graphic).
    static engine::Color ColorFor(const MobileOSColorElement& element, bool isLight, engine::Color backgroundElements,
                                  engine::Color textAndIcons);

private:
    engine::Ref<MobileOSPreview> _preview;
    engine::Listeners<>::Id _listener = 0;
};
