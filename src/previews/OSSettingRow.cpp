/*
 * Draws one settings row and passes its input on to the settings app. Initialize styles the row
 * for the theme and design level and decides whether it acts as a switch or as a button. Later
 * switch changes repaint the row first and then reach the app through ToggleEnable with the row's
 * id, while a click goes to ButtonClick.
 */
#include "previews/OSSettingRow.h"

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSSettingsApp.h"

using engine::Color;

namespace {
const Color kGrey{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1};
const Color kOn{0.2f, 0.52f, 1.0f, 1};
}  // namespace

// Can run again on the same row, since it overwrites every style it sets. The parts are optional
// and are tested before use.
void OSSettingRow::Initialize(bool isLight, int designLevel, const std::string& titleText, const std::string& font,
                              std::shared_ptr<engine::Sprite> iconSprite, bool toggle, OSSettingsApp* app, int id, int toggleState) {
    _isLight = isLight;
    _designLevel = designLevel;
    isToggle = toggle;
    _app = app;
    _id = id;
    const float corner = designLevel == 0 ? 100.0f : 3.0f, switchCorner = designLevel == 0 ? 30.0f : 1.5f;
    if (background) background->SetPixelsPerUnitMultiplier(corner);
    if (toggleBg) toggleBg->SetPixelsPerUnitMultiplier(switchCorner);
    if (toggleTab) toggleTab->SetPixelsPerUnitMultiplier(switchCorner);
    if (icon) {
        icon->SetSprite(std::move(iconSprite));
        icon->SetColor(designLevel == 2 || !isLight ? Color::White() : designLevel == 1 ? kGrey : Color::Black());
    }
    if (title) {
        title->SetText(titleText);
        title->SetFont(font);
        title->SetColor(!isLight ? Color::White() : designLevel > 0 ? kGrey : Color::Black());
    }
    if (toggleObject) {
        toggleObject->Owner()->SetActive(toggle);
        // A negative toggleState keeps the switch as it is, 1 turns it on and 0 turns it off. Row
        // 0 then follows the theme whatever was passed: on means dark. Setting without notifying
        // keeps a restyle from being taken for a user's change.
        if (toggleState >= 0) toggleObject->SetIsOnWithoutNotify(toggleState == 1);
        if (id == 0) toggleObject->SetIsOnWithoutNotify(!isLight);
    }
    OSDesktopParts::Paint(background.Get(), isLight ? Color{0, 0, 0, 30.0f / 255.0f} : Color{1, 1, 1, 20.0f / 255.0f});
    if (openArrow) {
        openArrow->SetColor(isLight ? Color{0, 0, 0, 50.0f / 255.0f} : Color{1, 1, 1, 40.0f / 255.0f});
        openArrow->Owner()->SetActive(!toggle);
    }
    if (background)
        if (auto* button = background->Owner()->GetComponent<engine::Button>()) button->SetEnabled(!toggle);
    // Needed because the silent changes above do not reach EnableToggle or DisableToggle, which
    // would otherwise repaint.
    PaintToggle();
}

void OSSettingRow::PaintToggle() {
    if (!toggleObject || !toggleBg || !toggleTab) return;
    const bool on = toggleObject->IsOn();
    OSDesktopParts::Paint(toggleBg.Get(), on ? kOn : (_isLight ? Color{0, 0, 0, 0.18f} : Color{1, 1, 1, 0.2f}));
    // The knob sits 12 units right of the middle when on and 12 left when off.
    toggleTab->Owner()->Transform().SetAnchoredPosition({on ? 12.0f : -12.0f, 0});
}

void OSSettingRow::EnableToggle() {
    PaintToggle();
    if (auto* app = _app.Get()) app->ToggleEnable(_id, true);
}

void OSSettingRow::DisableToggle() {
    PaintToggle();
    if (auto* app = _app.Get()) app->ToggleEnable(_id, false);
}

void OSSettingRow::ClickButton() {
    if (auto* app = _app.Get()) app->ButtonClick(_id);
}
