#include "shell/SavePrefab.h"

#include "core/Data.h"
#include "engine/Canvas.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/Initialization.h"
#include "shell/SaveSlots.h"
#include "shell/SettingsScript.h"
#include "shell/TextField.h"

namespace shell {

void SavePrefab::SetDifficulty(int mode) {
    if (mode < 0 || mode > 2) mode = 0;
    for (size_t i = 0; i < gameModeIcons.size(); ++i)
        if (gameModeIcons[i]) gameModeIcons[i]->SetActive(static_cast<int>(i) == mode);
}

void SavePrefab::OnClick() {
    if (auto* settings = SettingsScript::Instance()) settings->OnSaveClick(id);
}

void SavePrefab::EditClick() {
    OnClick();
    inEdit = true;
    if (companyNameInputField) {
        companyNameInputField->SetText(Data::GetString("CompanyName"));
        companyNameInputField->Focus();
    }
    if (defaultCg) defaultCg->Owner()->SetActive(false);
    if (editCg) {
        editCg->Owner()->SetActive(true);
        editCg->SetAlpha(0);
        engine::Tweens::Fade(editCg, 1, 0.25f);
    }
}

bool SavePrefab::ConfirmEditClick() {
    const std::string text = companyNameInputField ? companyNameInputField->GetText() : std::string();
    if (SaveSlots::Blank(text)) {
        if (companyNameInputField && companyNameInputField->placeholder) {
            auto* p = companyNameInputField->placeholder;
            engine::Color former = p->GetColor();
            p->SetColor(engine::Color{1, 0, 0, 1});
            engine::Tweens::Colour([p] { return p->GetColor(); }, [p](engine::Color c) { p->SetColor(c); },
                                   engine::Color{1, 1, 1, former.a}, 0.1f, p, p, "color")
                .SetDelay(0.5f);
            p->Owner()->SetActive(true);
        }
        return false;
    }
    if (defaultCg) defaultCg->Owner()->SetActive(true);
    if (editCg) editCg->Owner()->SetActive(false);
    if (companyNameInputField) companyNameInputField->Blur();
    inEdit = false;
    SaveSlots::Rename(text);
    return true;
}

void SavePrefab::EditLogoClick() {
    OnClick();
    if (auto* wizard = Initialization::Instance()) wizard->EditLogoClick();
}

void SavePrefab::DeleteClick() {
    if (auto* settings = SettingsScript::Instance()) settings->OnSaveDeleteClick(id);
}

void SavePrefab::CopyClick() {
    if (auto* settings = SettingsScript::Instance()) settings->OnCopySaveClick(id);
}

}  // namespace shell
