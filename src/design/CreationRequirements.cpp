// The operating system's requirements view of the design wizard.
#include "core/ActivationEventListener.h"
#include "design/Creation.h"
#include "design/DefaultDesigns.h"
#include "design/SystemRequirementsPanel.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Tween.h"

namespace {
constexpr float kFade = 0.25f;
}  // namespace

void Creation::ClickOsSystemRequirements() {
    if (_clickDelay > 0 || _inSystemRequirements) return;
    if (auto* panel = osSystemRequirementsPanel.Get()) {
        panel->forTablets = _osForTablets;
        panel->Show(_values);
    }
    _inSystemRequirements = true;
    if (auto* fill = osSystemRequirementsFill.Get()) engine::Tweens::GraphicColor(fill, engine::Color::White(), kFade);
    if (auto* icon = osSystemRequirementsIcon.Get()) engine::Tweens::GraphicColor(icon, engine::Color::Black(), kFade);
    // The section shown closes as when another is chosen; the characteristics panel makes way too.
    _sectionBeforeRequirements = _selSection;
    LeaveSection(0);
    if (auto* cg = characteristicsCg.Get()) engine::Tweens::Fade(cg, 0.0f, kFade);
    if (_selSection == -1)
        if (auto* cg = namePanel.Get()) engine::Tweens::Fade(cg, 0.0f, kFade);
    _selSection = kNoSection;
    _selButton = -1;
    _clickDelay = 0.25f;
}

void Creation::CloseOsSystemRequirements(bool reopenSection) {
    if (!_inSystemRequirements) return;
    _inSystemRequirements = false;
    if (auto* panel = osSystemRequirementsPanel.Get()) panel->Close();
    if (auto* fill = osSystemRequirementsFill.Get()) engine::Tweens::GraphicColor(fill, engine::Color{1, 1, 1, 0}, kFade);
    if (auto* icon = osSystemRequirementsIcon.Get()) engine::Tweens::GraphicColor(icon, engine::Color::White(), kFade);
    if (auto* cg = characteristicsCg.Get()) engine::Tweens::Fade(cg, 1.0f, kFade);
    // The panel's own close button goes back to the section it covered; a section choice enters its own.
    if (reopenSection && _sectionBeforeRequirements >= 0) {
        EnterSection(_sectionBeforeRequirements);
        _selSection = _sectionBeforeRequirements;
    }
}

void Creation::BuildRequirementsAndHooks(engine::GameObject* content) {
    auto* panel = SystemRequirementsPanel::Build(content);
    osSystemRequirementsPanel = panel;
    panel->onClose = [this] { CloseOsSystemRequirements(true); };
}

// The page builders hang the wizard's hooks on the drawing; they go with the wizard.
void Creation::UnhookDrawing() {
    DefaultDesigns::confirmPositionRows = nullptr;
    DefaultDesigns::cameraPositionObject = nullptr;
    DefaultDesigns::backCoverScreenPositionObject = nullptr;
    DefaultDesigns::onHandleDropped = nullptr;
}
