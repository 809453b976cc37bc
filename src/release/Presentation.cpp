/*
 * Runs the release screen from its opening to the hand-over to the production run. Opening it
 * lists the finished developments as rows, rows add or remove their slot in the selection, and
 * Continue leads either straight to publishing or to the presentation tiers, where a paid tier
 * starts the keynote first. Slots are the numbers inside the saved development keys, so cancelling
 * one renumbers the rows after it. Saving is held from the payment to the publish and locked again
 * from the publish to the release's end, and destroying the screen in between goes back to the
 * last save.
 */
#include "release/Presentation.h"

#include <algorithm>

#include "core/BlurDisabler.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/LanguageController.h"
#include "core/ProgressionHooks.h"
#include "core/StoredNames.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "market/News.h"
#include "previews/MobileOSPreview.h"
#include "release/CopiesPanel.h"
#include "shell/MenuDevelopment.h"
#include "release/PresentationComponent.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutSine;
// Alpha of the Continue button while nothing is selected, about 0.2. This is only a look:
// ContinueClick itself turns away an empty selection.
constexpr float Dim = 50.0f / 255.0f;

// Builds the saved key of one development's field: Dev("Office", 2) gives "DevelopmentOffice2".
std::string Dev(const char* field, int slot) { return std::string("Development") + field + std::to_string(slot); }

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

// A view faded between 0 and 1; fading out deactivates it at the end.
void FadeView(engine::CanvasGroup* group, bool in, float time, float delay = 0.0f) {
    if (!group) return;
    // Input is accepted at once, before the delay and the fade are over. The alpha is not reset
    // here, so a caller that wants a fade from nothing sets it to 0 first.
    if (in) {
        group->Owner()->SetActive(true);
        engine::Tweens::Fade(group, 1.0f, time).SetDelay(delay).SetEase(Smooth);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        return;
    }
    // Input stops before the fade begins, so a second click cannot land on a view that is leaving,
    // and TierViewShown turns false at once.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    engine::Ref<engine::CanvasGroup> ref = group;
    engine::Tweens::Fade(group, 0.0f, time).SetDelay(delay).SetEase(Smooth).OnComplete([ref] {
        if (auto* g = ref.Get()) g->Owner()->SetActive(false);
    });
}
}  // namespace

// Installs the links through which the menu, the desktop and the tutorial reach this screen. The
// callbacks check Instance when called, and the flag handed over is static, so its address
// outlives any one screen.
void Presentation::Awake() {
    Instance = this;
    shell::UIController::InPresentation = &InPresentation;
    MenuDevelopment::ReleaseComponent = [] {
        if (Instance) Instance->ReleaseComponent();
    };
    shell::TrainingController::Link().selectedComponents = [] {
        return Instance ? Instance->selectedComponents.size() : std::size_t{0};
    };
    // The keynote shows a system on the live preview of its device kind, on its lock screen at once.
    ShowOsLockScreen = [](bool forTablets) {
        if (auto* preview = forTablets ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS) preview->ChangePreviewTypeInstantly(1);
    };
}

void Presentation::Start() {
    InPresentation = false;
    for (size_t i = 0; i < tierPriceLabels.size(); ++i) {
        auto* label = tierPriceLabels[i].Get();
        if (!label) continue;
        label->SetText(i == 0 ? LanguageController::GetCapString("free") : CustomMath::FormatInt(PresentationPrices[i]) + "$");
    }
    if (auto* label = companyName.Get()) label->SetText(StoredNames::CompanyName());
}

void Presentation::OnDestroy() {
    // Leaving the screen in the middle of a release (the menu): the holds it took go with it, so later saves
    // are not skipped, and the game in memory goes back to the one on disk, from before the payment or from
    // the publish; else the menu's next save would store a paid, half-made release.
    const bool unfinished = _paymentHold.Held() || (_published && InPresentation);
    _paymentHold.Give();
    // Pairs with the lock taken in PublishClick. Once InPresentation is false the release has
    // ended and its completion has given that lock back, so it must not be given back twice.
    if (_published && InPresentation) Data::LockSave(false);
    if (unfinished) {
        CustomDebug::Log("Release left unfinished: the last save is loaded again");
        Data::LoadSave(Data::SaveId());
    }
    _published = false;
    InPresentation = false;
    // Only the current screen removes the links; an older one destroyed after its successor has
    // awoken leaves the new ones alone.
    if (Instance == this) {
        Instance = nullptr;
        MenuDevelopment::ReleaseComponent = nullptr;
        shell::TrainingController::Link().selectedComponents = nullptr;
        ShowOsLockScreen = nullptr;
        if (shell::UIController::InPresentation == &InPresentation) shell::UIController::InPresentation = nullptr;
    }
}

void Presentation::Update() {
    // Cancel (Escape, a pad's B) goes back one step: from the tiers to the list, from the list to the desktop.
    if (!InPresentation || _published || engine::Input::TextInputActive() || !engine::Input::GetButtonDown("Cancel")) return;
    if (auto* desktop = shell::UIController::Instance) {
        auto* notice = desktop->notEnoughMoneyPanel.Get();
        if (notice && notice->Owner()->ActiveSelf()) return;  // Cancel is the notice's
    }
    // During the keynote both views are faded out and take no input, so neither branch runs and
    // Cancel does nothing here.
    if (TierViewShown()) ClosePresentationSelection();
    else if (auto* view = selectionView.Get(); view && view->Owner()->ActiveSelf() && view->Interactable()) CloseComponentSelection();
}

void Presentation::Focus(engine::GameObject* object) {
    if (object) engine::EventSystem::Instance().SetSelectedGameObject(object);
}

bool Presentation::TierViewShown() const {
    auto* view = tierView.Get();
    // A view that is fading out stays active until its fade ends, so being active is not enough;
    // it must also accept input.
    return view && view->Owner()->ActiveSelf() && view->Interactable();
}

// ---- opening and selecting -------------------------------------------------------------------------------

void Presentation::ReleaseComponent() {
    if (InPresentation) return;
    InPresentation = true;
    _published = false;

    const bool noMoney = Data::GetLong("Balance", 0) < 10'000;
    Show(noMoneyNotice.Get(), noMoney);
    for (auto& object : noMoneyHides) Show(object.Get(), !noMoney);

    _presentation = 0;
    // Paired with the Panel(false) in CloseComponentSelection.
    if (auto* clock = TimeController::Instance()) clock->Panel(true);

    if (auto* back = background.Get()) {
        back->SetActive(true);
        // Exactly one of the two covers is used: the blurred one if it exists and blur is allowed,
        // otherwise the plain one. The other is disabled, and the closing code relies on that by
        // fading only enabled graphics.
        const bool blurred = !BlurDisabler::DisableBlur && backgroundBlurred;
        engine::Graphic* shown = blurred ? backgroundBlurred.Get() : backgroundPlain.Get();
        engine::Graphic* hidden = blurred ? backgroundPlain.Get() : backgroundBlurred.Get();
        if (hidden) hidden->SetEnabled(false);
        if (shown) {
            shown->SetEnabled(true);
            shown->SetColor(engine::Color{0, 0, 0, 0});
            // The blurred copy is darkened (a black tint would hide it), the plain cover nearly opaque.
            const engine::Color target = blurred ? engine::Color{0.30f, 0.32f, 0.42f, 1} : engine::Color{0, 0, 0, 220.0f / 255.0f};
            engine::Tweens::GraphicColor(shown, target, 0.5f).SetEase(Smooth);
        }
    }
    if (auto* view = selectionView.Get()) {
        view->Owner()->SetActive(true);
        view->SetAlpha(0.0f);
        // The half second of delay lets the background finish darkening before the list appears.
        FadeView(view, true, 0.5f, 0.5f);
    }
    if (auto* view = tierView.Get()) {
        view->SetAlpha(0.0f);
        view->Owner()->SetActive(false);
    }

    selectedComponents.clear();
    for (auto& row : _components)
        if (auto* r = row.Get()) engine::GameObject::Destroy(r->Owner());
    _components.clear();
    const int developments = Data::GetInt("Developments", 0);
    // Unfinished slots are skipped, so a row's place in the list is not its slot. If only slots 1
    // and 3 are finished, rows 0 and 1 carry slots 1 and 3.
    for (int d = 0; d < developments; ++d) {
        if (!Data::GetBool(Dev("Finished", d))) continue;
        if (!rowTemplate || !rowsParent) break;
        auto* row = rowTemplate(rowsParent.Get());
        row->Initialize(d);
        _components.emplace_back(row);
    }
    SetContinueAlpha(Dim, 0.0f);
    if (!_components.empty()) Focus(_components.front()->Owner());
    else if (auto* view = selectionView.Get()) Focus(view->Owner()->Find("Close"));
}

void Presentation::SetContinueAlpha(float alpha, float time) {
    for (engine::Graphic* graphic : {continueImage.Get(), continueLabel.Get()}) {
        if (!graphic) continue;
        if (time <= 0.0f) {
            // A running fade has to be stopped first, or it would go on and overwrite the colour
            // set here.
            engine::Tweens::Kill(graphic);
            graphic->SetColor(engine::Color{1, 1, 1, alpha});
        } else {
            engine::Tweens::GraphicColor(graphic, engine::Color{1, 1, 1, alpha}, time).SetEase(Smooth);
        }
    }
}

// Returns false, with nothing changed, once three slots are chosen. Duplicates are not looked for,
// so a slot must be added only once. The button brightens just when the first slot arrives.
bool Presentation::AddPresentationComponent(int slot) {
    if (static_cast<int>(selectedComponents.size()) >= MaxSelected) return false;
    selectedComponents.push_back(slot);
    if (selectedComponents.size() == 1) SetContinueAlpha(1.0f, 0.25f);
    return true;
}

void Presentation::RemovePresentationComponent(int slot) {
    const auto at = std::find(selectedComponents.begin(), selectedComponents.end(), slot);
    if (at == selectedComponents.end()) return;
    selectedComponents.erase(at);
    if (selectedComponents.empty()) SetContinueAlpha(Dim, 0.25f);
}

void Presentation::DeletePresentationComponent(int slot) {
    const auto at = std::find_if(_components.begin(), _components.end(), [slot](const auto& row) {
        return row.Get() && row->DevID() == slot;
    });
    if (at != _components.end()) {
        if (auto* row = at->Get()) {
            // The row is unselected through its own click while it still exists, so the selection
            // does not keep a slot that is about to go.
            if (row->Selected()) row->Click();
            engine::GameObject::Destroy(row->Owner());
        }
        _components.erase(at);
    }
    // Both values are read before RemoveDevelopment, because afterwards the slot number may belong
    // to the next development.
    const int office = Data::GetInt(Dev("Office", slot));
    const int product = Data::GetInt(Dev("Component", slot));
    if (office >= 0 && office < static_cast<int>(Variables::OfficeKeys.size()))
        Data::SetBool(std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) + "DevCanceled" + std::to_string(product), true);
    else
        CustomDebug::LogError("Cancelled development of no product line: " + std::to_string(office));
    if (auto* desktop = shell::UIController::Instance) desktop->RemoveDevelopment(slot);
    if (_components.empty()) {
        CloseComponentSelection();
        return;
    }
    // Later rows follow their developments down one slot and start unselected.
    for (auto& ref : _components) {
        auto* row = ref.Get();
        if (!row || row->DevID() <= slot) continue;
        // Removing slot 1 from rows 0, 1, 2 and 3 turns 2 into 1 and 3 into 2, while row 0 keeps
        // its number and selection. The selection still holds the old numbers, so the old one is
        // what has to be removed.
        const int old = row->DevID();
        row->Initialize(old - 1);
        row->Deselect(false);
        RemovePresentationComponent(old);
    }
}

void Presentation::CloseComponentSelection() {
    InPresentation = false;
    if (auto* clock = TimeController::Instance()) clock->Panel(false);
    engine::Ref<engine::GameObject> back = background;
    engine::Ref<engine::Graphic> blurred = backgroundBlurred, plain = backgroundPlain;
    // Captures references and not the screen itself, so it can still run after the screen is gone.
    // It starts when the list has faded, which makes closing take 0.25 + 0.25 seconds.
    auto fadeBackground = [back, blurred, plain] {
        for (engine::Graphic* graphic : {blurred.Get(), plain.Get()}) {
            if (!graphic || !graphic->Enabled()) continue;
            engine::Tweens::GraphicAlpha(graphic, 0.0f, 0.25f).SetEase(Smooth).OnComplete([back] {
                if (auto* b = back.Get()) b->SetActive(false);
            });
        }
    };
    if (auto* view = selectionView.Get()) {
        view->SetInteractable(false);
        view->SetBlocksRaycasts(false);
        engine::Ref<engine::CanvasGroup> ref = view;
        engine::Tweens::Fade(view, 0.0f, 0.25f).SetEase(Smooth).OnComplete([ref, fadeBackground] {
            if (auto* v = ref.Get()) v->Owner()->SetActive(false);
            fadeBackground();
        });
    } else {
        fadeBackground();
    }
}

void Presentation::ContinueClick() {
    if (selectedComponents.empty()) return;
    // Without unlocked presentations the tiers are skipped and the tier stays 0, as set at the
    // opening.
    if (!Data::GetBoolSetting("PresentationsUnlocked", false)) {
        PublishClick();
        return;
    }
    if (auto* view = tierView.Get()) {
        view->Owner()->SetActive(true);
        FadeView(view, true, 0.25f);
        Focus(view->Owner()->Find("Tier0"));
    }
    FadeView(selectionView.Get(), false, 0.25f);
    // After the tiers have the keys, so that the hint gives them back to the first tier when it closes.
    if (!Data::GetBoolSetting("PresentationInfoShown", false)) {
        Data::SetBoolSetting("PresentationInfoShown", true);
        if (auto* training = shell::TrainingController::Instance) training->ShowPresentationInfo();
    }
}

// The selection is left as it is, so the player returns to the list with the same rows chosen.
void Presentation::ClosePresentationSelection() {
    FadeView(tierView.Get(), false, 0.25f);
    if (auto* view = selectionView.Get()) {
        view->Owner()->SetActive(true);
        FadeView(view, true, 0.25f);
        if (!_components.empty()) Focus(_components.front()->Owner());
    }
}

void Presentation::PresentationClick(int tier) {
    if (selectedComponents.empty()) return;
    if (tier < 0 || tier >= static_cast<int>(PresentationPrices.size())) return;
    // Saving stays locked from the payment to the publish: a quit in between finds the game as it was
    // before the payment.
    const bool held = _paymentHold.Held();
    // The game as it stands right before the payment is the one a quit before the publish returns to.
    if (!held) Data::Save();
    // Taken before the money goes, so a save set off by the payment cannot store a paid but
    // unpublished release.
    _paymentHold.Take();
    if (!FinanceController::RemoveMoney(PresentationPrices[static_cast<size_t>(tier)], "N", "Presentation", true, false)) {
        // Gives back only a hold this click took; one from an earlier payment has to last until
        // the publish.
        if (!held) _paymentHold.Give();
        return;
    }
    ProgressionHooks::AddXp(10 * tier);
    _presentation = tier;
    // The free tier passes through the same payment with a price of 0, earns 0 XP and goes on
    // without a keynote.
    if (tier == 0) {
        PublishClick();
        return;
    }
    FadeView(tierView.Get(), false, 0.25f);
    PresentationAnimation(true);
    _presentationID = 0;
    UpdatePresentationComponent();

    // Two parallel lists in selection order: the same index gives a product's line and its number
    // within that line.
    std::vector<int> lines, numbers;
    for (int slot : selectedComponents) {
        lines.push_back(Data::GetInt(Dev("Office", slot)));
        numbers.push_back(Data::GetInt(Dev("Component", slot)));
    }
    if (auto* news = News::Instance()) news->AddPlayerPresentationNew(lines, numbers);
}

void Presentation::EndPayment() { _paymentHold.Give(); }

void Presentation::PublishClick() {
    if (selectedComponents.empty() || _published) return;
    // Set first, so a second call returns early and the save lock below is not taken twice.
    _published = true;
    RestoreDeviceSides();
    // The order matters: the payment's hold must be gone before the save, or the paid state would
    // not reach the disk. The lock comes after the save, so this is the state that leaving before
    // the release's end returns to.
    EndPayment();
    Data::Save();
    Data::LockSave(true);  // given back when the release completes

    if (auto* back = background.Get()) {
        engine::Ref<engine::GameObject> ref = back;
        for (engine::Graphic* graphic : {backgroundBlurred.Get(), backgroundPlain.Get()}) {
            if (!graphic || !graphic->Enabled()) continue;
            engine::Tweens::GraphicColor(graphic, engine::Color{0, 0, 0, 0}, 0.5f).SetEase(Smooth).OnComplete([ref] {
                if (auto* b = ref.Get()) b->SetActive(false);
            });
        }
    }
    // Mirrors the choice in ContinueClick: with presentations unlocked the tiers were the last
    // view open, otherwise the list.
    if (Data::GetBoolSetting("PresentationsUnlocked", false)) FadeView(tierView.Get(), false, 0.25f);
    else FadeView(selectionView.Get(), false, 0.25f);

    // A panel assigned to this screen comes before the shared instance. It receives the chosen
    // slots and the tier, which is 0 when nothing was paid.
    auto* panel = copiesPanel.Get() ? copiesPanel.Get() : CopiesPanel::Instance();
    if (panel) panel->Initialize(selectedComponents, _presentation);
    else CustomDebug::LogError("Publish: no production-run panel on this screen");
}
