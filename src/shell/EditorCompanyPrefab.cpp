#include "shell/EditorCompanyPrefab.h"

#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "shell/SaveSlots.h"
#include "shell/ScrollViewNavigation.h"

namespace shell {

void EditorCompanyPrefab::Initialize(int rival, ScrollViewNavigation* scrollView) {
    id = rival;
    if (!input) return;
    auto* item = input->Owner()->GetComponent<ScrollViewNavigationItem>();
    if (!item) item = input->Owner()->AddComponent<ScrollViewNavigationItem>();
    item->scrollViewNavigation = scrollView;
    item->positionRectTransform = this;
    input->SetText(Data::COMPANY_NAMES[static_cast<size_t>(id)]);
}

void EditorCompanyPrefab::ConfirmName() {
    if (!input) return;
    const std::string text = input->GetText();
    if (SaveSlots::Blank(text)) input->SetText(Data::COMPANY_NAMES[static_cast<size_t>(id)]);
    else Data::SetCompanyName(id, text);
}

}  // namespace shell
