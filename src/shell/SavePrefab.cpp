/*
 * Handles the clicks on one save row and switches it between its normal view and its rename view.
 * Selecting, copying and deleting are passed to the settings screen with the row's id. Renaming
 * goes through EditClick, which opens the view, and ConfirmEditClick, which closes it and stores
 * the name in the current slot. The logo subscription lasts from the first of these to the second,
 * or until the row is destroyed.
 */
#include "shell/SavePrefab.h"

#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "core/StoredNames.h"
#include "engine/Image.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/Initialization.h"
#include "shell/SaveSlots.h"
#include "shell/SettingsScript.h"
#include "engine/InputField.h"
#include "engine/Selectable.h"
#include "ui/Fade.h"

namespace shell {

void SavePrefab::SetDifficulty(int mode) {
    // A mode outside 0 to 2 counts as 0, so one icon still shows for an unknown value.
    if (mode < 0 || mode > 2) mode = 0;
    for (size_t i = 0; i < gameModeIcons.size(); ++i)
        if (gameModeIcons[i]) gameModeIcons[i]->SetActive(static_cast<int>(i) == mode);
}

void SavePrefab::OnClick() {
    if (auto* settings = SettingsScript::Instance()) settings->OnSaveClick(id);
}

namespace {

void FadeOut(engine::CanvasGroup* group) { ui::Fade::Out(group); }

void FadeIn(engine::CanvasGroup* group) { ui::Fade::In(group); }

}  // namespace

void SavePrefab::ShowLogo() {
    if (companyIcon) companyIcon->SetSprite(CompanyLogoImage::SpriteOf(Data::LogoSprite));
}

void SavePrefab::EditClick() {
    // The row is clicked first because the name, the logo and the later Rename work on the current
    // slot and take no row id.
    OnClick();
    inEdit = true;
    if (companyNameInputField) companyNameInputField->SetText(StoredNames::CompanyName());
    // The icon shows the current logo now, and a gallery logo that finishes loading later.
    ShowLogo();
    // A second EditClick while the view is open keeps the existing subscription.
    if (!logoHook_.Active()) {
        // The callback may run after the row is gone, so it holds a reference that it can test,
        // not a bare this.
        auto self = engine::Ref<SavePrefab>(this);
        logoHook_ = Data::SubscribeLogoLoaded([self] {
            if (auto* row = self.Get(); row && row->inEdit) row->ShowLogo();
        });
    }
    // The row's field takes the clicks and the keys while it is open.
    if (selectable) selectable->SetInteractable(false);
    FadeOut(defaultCg);
    FadeIn(editCg);
    if (companyNameInputField) companyNameInputField->ActivateInputField();  // shown now: it takes the keys
}

void SavePrefab::ReleaseLogoHook() { logoHook_.Reset(); }

void SavePrefab::OnDestroy() { ReleaseLogoHook(); }

bool SavePrefab::ConfirmEditClick() {
    const std::string text = companyNameInputField ? companyNameInputField->GetText() : std::string();
    // Without a field the text is empty, which counts as blank and ends here too.
    if (SaveSlots::Blank(text)) {
        if (companyNameInputField && companyNameInputField->Placeholder()) {
            auto* p = companyNameInputField->Placeholder();
            // The placeholder turns solid red, waits half a second, then goes to white in 0.1
            // seconds with the alpha it had before.
            engine::Color former = p->GetColor();
            p->SetColor(engine::Color{1, 0, 0, 1});
            engine::Tweens::Colour([p] { return p->GetColor(); }, [p](engine::Color c) { p->SetColor(c); },
                                   engine::Color{1, 1, 1, former.a}, 0.1f, p, p, "color")
                .SetDelay(0.5f);
            p->Owner()->SetActive(true);
        }
        return false;
    }
    // Keys that were in the rename view go back to the row as it closes.
    engine::GameObject* focus = engine::EventSystem::Instance().CurrentSelectedGameObject();
    // This is read before the views switch and the field is deactivated, as either step could move
    // the focus.
    const bool keysInside = focus && editCg && focus->IsChildOf(editCg->Owner());
    FadeIn(defaultCg);
    FadeOut(editCg);
    if (selectable) selectable->SetInteractable(true);
    if (companyNameInputField) companyNameInputField->DeactivateInputField();
    // The row can take the focus back now that it is interactable again.
    if (keysInside && selectable) selectable->Select();
    inEdit = false;
    ReleaseLogoHook();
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
