// A phone's or tablet's characteristics section beyond its pages: the rear-camera editor, the makers of
// the component page and the tablet's front-camera position.
#include <algorithm>

#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "design/Creation.h"
#include "design/CreationChar.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/SliderSound.h"

int Creation::CameraCount() const {
    // A database whose "camera" goes above 3 would overrun the four camera rows and buttons.
    return std::clamp(GetValue(_officeID == 1 ? 18 : 19) + 1, 1, 4);
}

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
    if (selCamera >= 0) look(selCamera, false);
    selCamera = module;
    look(module, true);
    const auto& levels = cameraValues[static_cast<size_t>(module)];
    for (int j = 0; j < 3; ++j)
        if (auto* row = RowAt(j)) row->UpdateChar(levels[static_cast<size_t>(j)], 0);
}

void Creation::SetTabletFrontCameraTop(bool top) {
    _tabletFrontCameraTop = top;
    UpdateParametrs();
}

void Creation::UpdateComponentsSelectionPage() {
    Utils::SliderSound::PlaySound = false;
    _selComponentOffice = _selSmartphoneSection == 1 ? 3 : 2;
    const bool os = _selComponentOffice == 3;
    _componentTypeCompanies = ComponentMakers(_selComponentOffice, _officeID == 1);
    for (size_t i = 0; i < componentManufacturerButtons.size(); ++i) {
        const bool used = i < _componentTypeCompanies.size();
        auto* fill = componentManufacturerButtons[i].Get();
        if (!fill) continue;
        fill->Owner()->SetActive(used);
        // The buttons serve both kinds of component: each list starts unselected.
        engine::Tweens::Kill(fill);
        fill->SetColor({1, 1, 1, 0.196f});
        if (i < componentManufacturerIcons.size())
            if (auto* icon = componentManufacturerIcons[i].Get()) {
                engine::Tweens::Kill(icon);
                icon->SetColor({1, 1, 1, 1});
                if (used) {
                    const int company = _componentTypeCompanies[i];
                    icon->SetSprite(CompanyLogoImage::SpriteOf(company < 0 ? Data::LogoSprite : Data::CompanyLogo(company)));
                }
            }
    }
    _selCompanyButton = -1;
    const size_t slot = os ? 1 : 0;
    bool& chosen = os ? _osSelected : _cpuSelected;
    int position = 0;
    if (chosen) {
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

void Creation::OpenSmartphoneComponentsSelection() {
    if (_inComponents) return;
    _inComponents = true;
    auto fade = [](engine::CanvasGroup* group, bool shown) {
        if (!group) return;
        if (shown) group->Owner()->SetActive(true);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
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
    switch (_selSection) {
        case 1:
            if (auto* fill = designSectionFill.Get()) engine::Tweens::GraphicAlpha(fill, 0.0f, 0.25f);
            if (auto* icon = designSectionIcon.Get()) engine::Tweens::GraphicColor(icon, {1, 1, 1, 1}, 0.25f);
            if (auto* rect = designSectionRt.Get())
                engine::Tweens::SizeDelta(&rect->Transform(), {75, rect->Transform().SizeDelta().y}, 0.25f);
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
