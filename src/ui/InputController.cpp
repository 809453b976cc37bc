/*
 * Applies the player's navigation settings to the engine and hands the keys from one panel to
 * another. Awake publishes the controller through the static `Instance`, which panels use to reach
 * it, and Start gives the keys to the base panel if none has them yet. SelectInputPanel is the one
 * place here where `panel` changes, together with the panels' active flags and the engine's search
 * scope.
 */
#include "ui/InputController.h"

#include "core/Data.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/RoundedImage.h"
#include "ui/Style.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/Selectable.h"
#include "ui/InputPanel.h"

namespace ui {

void InputController::Awake() {
    IsMobile = engine::Device::IsMobilePlatform();
    Instance = this;
    if (IsMobile) engine::GameObject::Destroy(this);
}

// Reads IsMobile at the time of the call, so the controller has to wake before the components that
// ask. A null component gives false.
bool InputController::RemoveOnMobile(engine::Component* component) {
    if (!IsMobile || !component) return false;
    engine::GameObject::Destroy(component);
    return true;
}

void InputController::OnDestroy() {
    // A controller that woke later may already hold the place, and it must keep it.
    if (Instance == this) Instance = nullptr;
}

void InputController::Start() {
    UpdateKeypadNavigationState();
    if (!panel.Get() && defaultPanel.Get()) SelectInputPanel(defaultPanel.Get());
}

void InputController::UpdateKeypadNavigationState() {
    keypadNavigation = Data::GetBoolSetting("keypad_navigation", true);
    hideCursor = Data::GetBoolSetting("hide_cursor", true);
    engine::Navigation::SetHideCursor(hideCursor);  // off: the cursor shows at once
    engine::Navigation::SetEnabled(keypadNavigation);
}

engine::GameObject* InputController::BuildHighlight(engine::GameObject* root) {
    auto* ring = engine::GameObject::Create("FocusRing", root);
    ring->AddComponent<engine::Canvas>()->SetSortOrder(500);
    auto* image = ring->AddComponent<engine::RoundedImage>();
    image->SetColor(ui::palette::AccentCyan);
    image->SetRadius(18);
    image->SetRingThickness(3);
    // The ring lies above the controls, so it must not catch the clicks meant for them.
    image->SetRaycastTarget(false);
    engine::Navigation::SetHighlight(ring, 5);
    return ring;
}

void InputController::Refresh() {
    if (Instance) Instance->UpdateKeypadNavigationState();
}

void InputController::SelectInputPanel(InputPanel* target) {
    // Cleared before the target is marked, so selecting the current panel again leaves it active
    // with a fresh delay.
    if (InputPanel* current = panel.Get()) current->active_ = false;
    if (!target) target = defaultPanel.Get();
    panel = target;
    // The search for a neighbour stays inside the panel; the screen's base panel is the whole screen.
    engine::Navigation::SetScope(target && target != defaultPanel.Get() ? target->Owner() : nullptr);
    if (!target) return;
    target->active_ = true;
    // InputPanel::Update ignores Cancel until this has run down, so a press that closed one panel
    // does not also close the next.
    target->buttonDelay_ = 0.25f;
}

void InputController::SelectDefaultInputPanelObject() {
    if (IsMobile) return;
    InputPanel* current = panel.Get();
    if (!current) return;
    engine::GameObject* first = current->onOpenSelectObject.Get();
    if (!first || !first->ActiveInHierarchy())  // unset: the panel's first control, as when it opened
        if (engine::Selectable* control = ui::PanelStack::FirstControl(current->Owner())) first = control->Owner();
    // With no active control to be found, the selection stays as it was.
    if (first && first->ActiveInHierarchy()) engine::EventSystem::Instance().SetSelectedGameObject(first);
}

}  // namespace ui
