#pragma once
// Tints a picture or label of the mock desktop with the shell's broadcast colours, or with a colour of
// its own per theme; listens from its start until it is destroyed.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"

class OSPreview;

class OSColorElement : public engine::Component {
public:
    bool isTextOrIcon = false;
    bool hasAlpha = true;
    float alphaMultiplier = 1.0f;
    bool customColor = false;
    engine::Color lightThemeColor = engine::Color::White();
    engine::Color darkThemeColor = engine::Color::Black();
    bool accentOnNonTransparent = false;

    void Start() override;
    void OnDestroy() override;
    void UpdateColor(engine::Color c);
    void UpdateTheme(bool isLight);

private:
    engine::Ref<OSPreview> _shell;
    engine::Listeners<engine::Color>::Id _colorListener = 0;
    engine::Listeners<bool>::Id _themeListener = 0;
};
