// A phone's or tablet's characteristics section beyond its pages: the rear-camera editor, the makers of
// the component page and the tablet's front-camera position.
#include <algorithm>

#include "core/ActivationEventListener.h"
#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "design/Creation.h"
#include "design/CreationChar.h"
#include "design/DefaultDesigns.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RoundedImage.h"
#include "design/FloatingHandle.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Tween.h"
#include "ui/SliderSound.h"
#include "ui/Builders.h"

// Levels count from zero, so the stored level plus one is the number of cameras: level 0 gives one
// camera and level 2 gives three. Office 1 is the tablet, which keeps this level at index 18 where
// the phone uses 19.
int Creation::CameraCount() const {
    // A database whose "camera" goes above 3 would overrun the four camera rows and buttons.
    return std::clamp(GetValue(_officeID == 1 ? 18 : 19) + 1, 1, 4);
}

// Each entry of cameraValues holds three levels, one for each of the rows 0 to 2, and selecting a
// camera loads its levels into those rows. selCamera changes before the rows are filled because
// UpdateChar ends in SliderValueChanged, which writes the level back through SetValue; by then the
// new camera must be the selected one.
void Creation::SelectCamera(int module) {
    if (module < 0 || module >= static_cast<int>(cameraValues.size())) return;
    auto look = [this](int m, bool selected) {
        if (m < 0 || m >= static_cast<int>(smartphoneCameraSelectionButtons.size())) return;
        if (auto* button = smartphoneCameraSelectionButtons[static_cast<size_t>(m)].Get())
            if (auto* fill = button->GetComponent<engine::Graphic>())
                engine::Tweens::GraphicColor(fill, {1, 1, 1, selected ? 1.0f : 50 / 255.0f}, 0.25f);
        if (auto* text = smartphoneCameraSelectionTexts[static_cast<size_t>(m)].Get())
            engine::Tweens::GraphicColor(text, selected ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1}, 0.25f);
    };
    // A negative selCamera means no camera was selected yet. The old button is dimmed before the
    // new one is lit, so pressing the selected camera again still asks for the lit look last.
    if (selCamera >= 0) look(selCamera, false);
    selCamera = module;
    look(module, true);
    const auto& levels = cameraValues[static_cast<size_t>(module)];
    // The 0 is the maxValue argument, which UpdateChar reads just for design sliders; a
    // characteristic row takes its upper limit from the researched level.
    for (int j = 0; j < 3; ++j)
        if (auto* row = RowAt(j)) row->UpdateChar(levels[static_cast<size_t>(j)], 0);
}

// The flag is stored before UpdateParametrs runs, so the recalculation starts with the new
// position.
void Creation::SetTabletFrontCameraTop(bool top) {
    _tabletFrontCameraTop = top;
    UpdateParametrs();
}

// Refills the shared page for one kind of component: section 1 lists makers of operating systems
// (3), any other section makers of processors (2). It then selects the maker chosen earlier, or
// the first one.
void Creation::UpdateComponentsSelectionPage() {
    // Filling the page selects a maker from code, so slider sounds stay off until the last
    // statement. A return added in between would leave them off.
    Utils::SliderSound::PlaySound = false;
    _selComponentOffice = _selSmartphoneSection == 1 ? 3 : 2;
    const bool os = _selComponentOffice == 3;
    _componentTypeCompanies = ComponentMakers(_selComponentOffice, _officeID == 1);
    for (size_t i = 0; i < componentManufacturerButtons.size(); ++i) {
        // With five makers and eight buttons, buttons 0 to 4 show and 5 to 7 are hidden. Makers
        // beyond the last button get none.
        const bool used = i < _componentTypeCompanies.size();
        auto* fill = componentManufacturerButtons[i].Get();
        if (!fill) continue;
        fill->Owner()->SetActive(used);
        // The buttons serve both kinds of component: each list starts unselected.
        engine::Tweens::Kill(fill);
        fill->SetColor({1, 1, 1, 0.196f});
        if (i < componentManufacturerIcons.size())
            if (auto* icon = componentManufacturerIcons[i].Get()) {
                // A colour tween still running from an earlier selection would overwrite the
                // colour set next.
                engine::Tweens::Kill(icon);
                icon->SetColor({1, 1, 1, 1});
                if (used) {
                    const int company = _componentTypeCompanies[i];
                    // A negative entry is no index into the companies, so it takes
                    // Data::LogoSprite instead of a company logo.
                    icon->SetSprite(CompanyLogoImage::SpriteOf(company < 0 ? Data::LogoSprite : Data::CompanyLogo(company)));
                }
            }
    }
    // The loop has just reset the look of the buttons, so no earlier selection may be remembered
    // when SelectComponentCompany runs.
    _selCompanyButton = -1;
    const size_t slot = os ? 1 : 0;
    // A reference, so setting chosen below marks the member for this kind of component.
    bool& chosen = os ? _osSelected : _cpuSelected;
    int position = 0;
    if (chosen) {
        // Finds the stored maker's place in the new list: with {-1, 4, 9} and 9 stored, position
        // becomes 2. A maker that is not in the list leaves position at 0, the first button.
        const auto it = std::find(_componentTypeCompanies.begin(), _componentTypeCompanies.end(), _componentCompanies[slot]);
        if (it != _componentTypeCompanies.end()) position = static_cast<int>(it - _componentTypeCompanies.begin());
    } else {
        chosen = true;
        if (os && osNotInstalled) osNotInstalled->SetActive(false);
    }
    SelectComponentCompany(position);
    _clickDelay = 0.25f;
    Utils::SliderSound::PlaySound = true;
}

// Leaves whichever section is open and brings in the component page. _inComponents makes a second
// call do nothing, so the fades and the refill run once per opening.
void Creation::OpenSmartphoneComponentsSelection() {
    if (_inComponents) return;
    _inComponents = true;
    // A group being shown is activated before its fade starts. A group being hidden stops taking
    // input at once, but its object stays active until the fade ends, or the fade would not be
    // seen.
    auto fade = [](engine::CanvasGroup* group, bool shown) {
        if (!group) return;
        if (shown) group->Owner()->SetActive(true);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
        // The object may be gone when the fade ends a quarter of a second later, so the callback
        // holds a Ref and checks it.
        engine::Ref<engine::GameObject> object(group->Owner());
        auto tween = engine::Tweens::Fade(group, shown ? 1.0f : 0.0f, 0.25f).SetEase(engine::Ease::InOutQuad);
        if (!shown) tween.OnComplete([object] { if (auto* o = object.Get()) o->SetActive(false); });
    };
    auto shown = [](const engine::Ref<engine::GameObject>& object, bool on) {
        if (object) object->SetActive(on);
    };
    if (designRaycastBlocker) designRaycastBlocker->SetActive(true);
    fade(componentsSelectionCg.Get(), true);
    if (defaultDesigns) defaultDesigns->ShowComponentsPreview(_officeID == 1, true);
    // _selSection is the section being left. Sections 0 and 1 just fade out their own parts, while
    // 2 and -1 also slide the design area and turn on the bottom panel with its cancel and next
    // buttons.
    switch (_selSection) {
        case 1:
            if (auto* fill = designSectionFill.Get()) engine::Tweens::GraphicAlpha(fill, 0.0f, 0.25f);
            if (auto* icon = designSectionIcon.Get()) engine::Tweens::GraphicColor(icon, {1, 1, 1, 1}, 0.25f);
            if (auto* rect = designSectionRt.Get())
                engine::Tweens::SizeDelta(&rect->Transform(), {75, rect->Transform().SizeDelta().y}, 0.25f);
            // The page highlight is cleared only if _selButton names an existing page button.
            if (_selButton >= 0 && _selButton < static_cast<int>(designPageFills.size())) {
                if (auto* fill = designPageFills[static_cast<size_t>(_selButton)].Get())
                    engine::Tweens::GraphicAlpha(fill, 50 / 255.0f, 0.25f);
                if (auto* text = designPageTexts[static_cast<size_t>(_selButton)].Get())
                    engine::Tweens::GraphicColor(text, {1, 1, 1, 1}, 0.25f);
            }
            fade(designsBg.Get(), false);
            fade(characteristicsCg.Get(), false);
            break;
        case 0: fade(characteristicsCg.Get(), false); break;
        case 2:
            fade(pricePanelCg.Get(), false);
            fade(priceBackground.Get(), false);
            if (auto* fill = priceSectionFill.Get()) engine::Tweens::GraphicAlpha(fill, 0.0f, 0.25f);
            if (auto* icon = priceSectionIcon.Get()) engine::Tweens::GraphicColor(icon, {1, 1, 1, 1}, 0.25f);
            fade(designsBg.Get(), false);
            SlideDesignArea(true);
            shown(bottomPanel, true);
            shown(cancelButton, true);
            shown(nextButton, true);
            break;
        case -1:
            SlideDesignArea(true);
            shown(bottomPanel, true);
            shown(cancelButton, true);
            shown(nextButton, true);
            fade(namePanel.Get(), false);
            shown(pageSelectionPanel, true);
            break;
        default: break;
    }
    _clickDelay = 0.25f;
    UpdateComponentsSelectionPage();
}

// Builds two buttons for moving elements on the back and a switch for the tablet's front camera,
// all hidden at first. Without characteristicsPanel nothing is built.
void Creation::BuildPositionObjects() {
    auto* panel = characteristicsPanel.Get();
    if (!panel) return;
    // The rear camera's and the back screen's places on the back of the device: a button shows the
    // element's handle on the back view, a second press puts it away.
    auto handleButton = [this, panel](const char* name, const char* key, float x, bool camera) {
        auto* object = ui::Placed(panel, name, {0.5f, 0}, {x, 40}, {330, 64});
        auto* button = ui::Button(object, {.name = "Button", .key = key, .size = {330, 64},
                                           .onClick = [this, camera] { ToggleBackHandle(camera); },
                                           .color = ui::palette::Ghost, .fontSize = 22});
        (void)button;
        // Hidden before the disable listener is attached further down, so building the button does
        // not run HideBackHandle.
        object->SetActive(false);
        return object;
    };
    auto* camera = handleButton("CameraPosition", "camera_position", -180, true);
    auto* backScreen = handleButton("BackScreenPosition", "back_screen_position", 180, false);
    // Leaving the page, or a view switch of the preview, puts the element's handle away.
    engine::Ref<Creation> self(this);
    camera->AddComponent<ActivationEventListener>()->onDisableEvent = [self] { if (auto* c = self.Get()) c->HideBackHandle(true); };
    backScreen->AddComponent<ActivationEventListener>()->onDisableEvent = [self] { if (auto* c = self.Get()) c->HideBackHandle(false); };
    smartphoneCameraPositionObject = camera;
    smartphoneBackCoverScreenPositionObject = backScreen->AddComponent<engine::CanvasGroup>();
    // DefaultDesigns gets the same two objects through static members, so both classes act on one
    // pair of buttons.
    DefaultDesigns::cameraPositionObject = camera;
    DefaultDesigns::backCoverScreenPositionObject = backScreen;

    auto* top = ui::Placed(panel, "FrontCameraTop", {0.5f, 0}, {0, 40}, {520, 64});
    ui::Label(top, {.name = "Label", .key = "front_camera_top", .anchor = {0, 0.5f}, .position = {170, 0}, .size = {340, 50},
                    .align = engine::TextAnchor::MiddleLeft});
    auto* track = ui::Placed(top, "Switch", {1, 0.5f}, {-60, 0}, {110, 48});
    auto* trackImage = ui::Rounded(track, {8 / 255.0f, 148 / 255.0f, 247 / 255.0f, 1}, 24);
    auto* knob = ui::Rounded(ui::Placed(track, "Tab", {0.5f, 0.5f}, {25, 0}, {40, 40}), {1, 1, 1, 1}, 20);
    auto* toggle = track->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(trackImage);
    // The state goes in without notification and before the listener is added, so building the
    // switch does not start an evaluation.
    toggle->SetIsOnWithoutNotify(_tabletFrontCameraTop);
    engine::Ref<engine::Graphic> trackRef(trackImage), knobRef(knob);
    toggle->onValueChanged.AddListener([this, trackRef, knobRef](bool on) {
        if (auto* t = trackRef.Get()) t->SetColor(on ? engine::Color{8 / 255.0f, 148 / 255.0f, 247 / 255.0f, 1} : engine::Color{1, 1, 1, 50 / 255.0f});
        // The 40 wide knob is centred 25 to either side of the middle of the 110 wide track, which
        // leaves a gap of 10 at the end it rests against.
        if (auto* k = knobRef.Get()) k->Owner()->Transform().SetAnchoredPosition({on ? 25.0f : -25.0f, 0});
        SetTabletFrontCameraTop(on);
    });
    tabletFrontCameraTopToggle = toggle;
    tabletFrontCameraTopObject = top;
    top->SetActive(false);
}

// Returns the handle's object on the tablet drawing for office 1 and on the phone drawing
// otherwise. The result is null when there is no drawing or no handle, so callers must check it.
engine::GameObject* Creation::BackHandle(bool camera) const {
    auto* drawing = DefaultDesigns::Instance();
    if (!drawing) return nullptr;
    const auto& device = _officeID == 1 ? drawing->Tablet() : drawing->Phone();
    // Both sides are cast to Component to give the conditional expression a single type.
    auto* handle = camera ? static_cast<engine::Component*>(device.cameraHandle.Get())
                          : static_cast<engine::Component*>(device.backScreenHandle.Get());
    return handle ? handle->Owner() : nullptr;
}

void Creation::HideBackHandle(bool camera) {
    if (auto* handle = BackHandle(camera)) handle->SetActive(false);
}

// The handle's own active state decides between showing and hiding, so a handle put away by
// HideBackHandle is shown again by the next press.
void Creation::ToggleBackHandle(bool camera) {
    auto* handle = BackHandle(camera);
    if (!handle) return;
    const bool show = !handle->ActiveSelf();
    // The preview turns first: a view switch puts the handle away, so turning after showing it
    // could hide it again.
    if (show) TurnPreview(1);
    handle->SetActive(show);
}

// Brings the switch in line when _tabletFrontCameraTop was changed elsewhere. SetIsOn notifies the
// listener, which stores the same value again; the equality test keeps a later call from repeating
// that.
void Creation::SyncFrontCameraToggle() {
    auto* toggle = tabletFrontCameraTopToggle.Get();
    if (!toggle || toggle->IsOn() == _tabletFrontCameraTop) return;
    toggle->SetIsOn(_tabletFrontCameraTop);  // its look follows; the evaluation runs once more
}
