/*
 * Ties a graphic to one of the shell's broadcasts and paints it at once with the current value, so
 * it need not wait for the next change. customColor picks the theme event; otherwise isTextOrIcon
 * picks one of the two colour events. Set these flags before Start and leave them alone, because
 * OnDestroy reads isTextOrIcon again to find the event to leave.
 */
#include "previews/OSColorElement.h"

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"

using engine::Color;

void OSColorElement::Start() {
    auto* shell = OSPreview::Instance;
    _shell = shell;
    if (!shell) return;
    // The listeners hold this Ref and test it at each call, so a late broadcast finds no element
    // and does nothing.
    engine::Ref<OSColorElement> self(this);
    if (customColor) {
        _themeListener = shell->themeChangedEvent.AddListener([self](bool light) {
            if (auto* e = self.Get()) e->UpdateTheme(light);
        });
        // A design applied before this element started still counts.
        if (shell->lastThemeBroadcast) UpdateTheme(*shell->lastThemeBroadcast);
        return;
    }
    auto& event = isTextOrIcon ? shell->textAndIconsUpdateEvent : shell->backgroundElementsUpdateEvent;
    _colorListener = event.AddListener([self](Color c) {
        if (auto* e = self.Get()) e->UpdateColor(c);
    });
    UpdateColor(isTextOrIcon ? shell->textAndIconsColor : shell->backgroundElementsColor);
}

void OSColorElement::OnDestroy() {
    auto* shell = _shell.Get();
    if (!shell) return;
    if (_themeListener) shell->themeChangedEvent.RemoveListener(_themeListener);
    if (_colorListener) (isTextOrIcon ? shell->textAndIconsUpdateEvent : shell->backgroundElementsUpdateEvent).RemoveListener(_colorListener);
}

void OSColorElement::UpdateColor(Color c) {
    auto* graphic = Owner()->GetComponent<engine::Graphic>();
    if (!graphic) return;
    if (accentOnNonTransparent) {
        const Color back = _shell ? _shell->backgroundElementsColor : Color::White();
        const float sum = c.r + c.g + c.b, backSum = back.r + back.g + back.b;
        // With channels up to 1, a sum of 3 is pure white and 0 is pure black. Only these exact
        // clashes are replaced: white on white turns dark grey, but white on a backing of 0.9 grey
        // stays white.
        if (sum >= 3.0f && backSum >= 3.0f) {
            OSDesktopParts::Paint(graphic, Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f});
            return;
        }
        if (sum == 0.0f && backSum == 0.0f) {
            OSDesktopParts::Paint(graphic, Color::White());
            return;
        }
    }
    OSDesktopParts::Paint(graphic, Color{c.r, c.g, c.b, hasAlpha ? c.a * alphaMultiplier : 1.0f});
}

void OSColorElement::UpdateTheme(bool isLight) {
    OSDesktopParts::Paint(Owner()->GetComponent<engine::Graphic>(), isLight ? lightThemeColor : darkThemeColor);
}
