#include "shell/EditorCompanyPrefab.h"

#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "shell/SaveSlots.h"
#include "ui/ScrollViewNavigation.h"

namespace shell {

void EditorCompanyPrefab::Initialize(int rival, ui::ScrollViewNavigation* scrollView) {
    id = rival;
    if (!input) return;
    auto* item = input->Owner()->GetComponent<ui::ScrollViewNavigationItem>();
    if (!item) item = input->Owner()->AddComponent<ui::ScrollViewNavigationItem>();
    item->scrollViewNavigation = scrollView;
    item->positionRectTransform = this;
    input->SetText(Data::COMPANY_NAMES[static_cast<size_t>(id)]);
}

void EditorCompanyPrefab::Update() {
    // While a name is being typed the keys only type; up and down still lead on to the rows above
    // and below (ending the edit), so the column plays with the arrows alone. Not in the frame the
    // field took the keyboard: that press was the one that led here.
    const bool focused = input && input->IsFocused();
    const bool typing = focused && typing_;
    typing_ = focused;
    if (!typing || !engine::Navigation::Enabled()) return;
    engine::Selectable* next = nullptr;
    if (engine::Input::GetKeyDown(engine::Key::Up)) next = input->Nav().up.Get();
    else if (engine::Input::GetKeyDown(engine::Key::Down)) next = input->Nav().down.Get();
    if (next && next->Owner()->ActiveInHierarchy()) next->Select();
}

void EditorCompanyPrefab::ConfirmName() {
    if (!input) return;
    const std::string text = input->GetText();
    if (SaveSlots::Blank(text)) input->SetText(Data::COMPANY_NAMES[static_cast<size_t>(id)]);
    else Data::SetCompanyName(id, text);
}

}  // namespace shell
