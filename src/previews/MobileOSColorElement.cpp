/*
 * Works out an element's colour from the preview's theme and applies it to the graphic on the same
 * object. Awake finds the phone or tablet preview and subscribes to its theme event, and OnDestroy
 * removes that subscription.
 */
#include "previews/MobileOSColorElement.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "previews/MobileOSPreview.h"

using engine::Color;

void MobileOSColorElement::Awake() {
    _preview = isTablet ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS;
    if (auto* p = _preview.Get()) {
        _listener = p->themeUpdateEvent.AddListener([this] { UpdateColor(); });
    }
    UpdateColor();
}

void MobileOSColorElement::OnDestroy() {
    if (auto* p = _preview.Get()) p->themeUpdateEvent.RemoveListener(_listener);
}

Color MobileOSColorElement::ColorFor(const MobileOSColorElement& e, bool isLight, Color background, Color ink) {
    const Color base = e.customColor ? (isLight ? e.lightThemeColor : e.darkThemeColor) : e.isTextOrIcon ? ink : background;
    const float sum = base.r + base.g + base.b, backSum = background.r + background.g + background.b;
    if (e.accentOnNonTransparent) {
        // The sums run from 0 for black to 3 for white. White on white becomes dark grey and black
        // on black becomes white; both return early, so alphaMultiplier does not apply to them.
        if (sum >= 3.0f && backSum >= 3.0f) return Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};
        if (sum <= 0.0f && backSum <= 0.0f) return Color::White();
    }
    return base.WithAlpha(e.hasAlpha ? base.a * e.alphaMultiplier : 1.0f);
}

void MobileOSColorElement::UpdateColor() {
    auto* p = _preview.Get();
    auto* graphic = Owner()->GetComponent<engine::Graphic>();
    if (!p || !graphic) return;
    graphic->SetColor(ColorFor(*this, p->IsLight, p->BackgroundElementsColor, p->TextAndIconsColor));
}
