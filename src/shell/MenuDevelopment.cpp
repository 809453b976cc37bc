/*
 * Builds one development card and moves it between running, paused and finished. Build creates the
 * objects and fills the card's references, then Initialize ties the card to a slot and restores
 * its look from saved data. Points, office and states live in Data under keys made from the field
 * and slot number, so every later call depends on _id being set first. Click chooses what a press
 * does from the two state flags, and ToggleButtons folds the pause and cancel buttons in or out.
 * Removing a slot goes out through the RemoveSlot hook, while RemoveDevelopment only shrinks and
 * destroys the card.
 */
#include "shell/MenuDevelopment.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Animations.h"
#include "ui/Fade.h"
#include "core/BlurDisabler.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "engine/BackgroundBlur.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/MenuScreen.h"
#include "shell/DesktopStyle.h"

namespace {
// Key("Finished", 2) gives "DevelopmentFinished2". Changing the pattern would cut the card off
// from values already saved.
std::string Key(const char* field, int slot) { return std::string("Development") + field + std::to_string(slot); }

// The office number comes from saved data and indexes the name table, so a value outside 0 to 3
// falls back to the first icon.
std::shared_ptr<engine::Sprite> OfficeIcon(int office) {
    static const char* const names[] = {"smartphone", "tablet", "cpu", "os"};
    if (office < 0 || office > 3) office = 0;
    return engine::Sprite::Load(std::string("sprites/icons/line-") + names[office]);
}
}  // namespace

// With 300 needed and 74 done, 226 are left, the fill is about 0.2467 and the percentage rounds to
// 24.7. With 320 done the count is capped at 300, giving 0 left and 100 %. The early return for a
// need of 0 or less also avoids dividing by zero.
MenuDevelopment::Progress MenuDevelopment::ProgressOf(int needed, int done) {
    if (needed <= 0) return {std::max(0, needed - done), 0.0f, 0.0f};
    // A day's points may overshoot the need: the card shows the need met, never more.
    const int capped = std::clamp(done, 0, needed);
    const float fill = static_cast<float>(capped) / static_cast<float>(needed);
    return {needed - capped, fill, CustomMath::Round(fill * 100.0f, 1)};
}

// A value within 0.0001 of a whole number prints without a decimal, so 45.0 becomes "45%" and not
// "45.0%".
std::string MenuDevelopment::PercentText(float percent) {
    char buffer[32];
    if (std::fabs(percent - std::round(percent)) < 1e-4f) std::snprintf(buffer, sizeof buffer, "%.0f%%", percent);
    else std::snprintf(buffer, sizeof buffer, "%.1f%%", percent);
    return buffer;
}

// The slot is stored first because the three calls below build their keys from _id.
void MenuDevelopment::Initialize(int slot) {
    _id = slot;
    if (auto* image = icon.Get()) image->SetSprite(OfficeIcon(Data::GetInt(Key("Office", slot), 0)));
    UpdateProgressBar();
    // Finished is tested before paused, so a slot saved with both flags comes back as finished and
    // without the pause overlay.
    if (Data::GetBool(Key("Finished", slot))) FinishDevelopment();
    else if (Data::GetBool(Key("Paused", slot))) PauseDevelopment();
}

// The texts change at once while the bar moves to its new fill. Reaching 0 points left does not
// finish the card here; FinishDevelopment has to be called for that.
void MenuDevelopment::UpdateProgressBar() {
    const Progress p = ProgressOf(Data::GetInt(Key("Needed", _id)), Data::GetInt(Key("Generated", _id)));
    if (auto* text = pointsText.Get()) text->SetText(std::to_string(p.left));
    if (auto* bar = progressBar.Get()) Animations::FillAmountAnimation(bar, p.fill, 0.5f, 0.0f);
    if (auto* text = progressText.Get()) text->SetText(PercentText(p.percent));
}

// Runs its effects once per card, since _devFinished turns later calls away. The flag is also
// saved, so Initialize can show the finished look again for the same slot.
void MenuDevelopment::FinishDevelopment() {
    if (_devFinished) return;
    if (auto* band = finishedBand.Get()) {
        band->Owner()->SetActive(true);
        band->SetFillAmount(0.0f);
        Animations::FillAmountAnimation(band, 1.0f, 0.5f, 0.25f);
    }
    // The casts give the text and the picture one common type for the list. Both start fully
    // transparent and fade in after 0.65 s, so they are solid at 1.15 s. The hint label is not in
    // the list and appears with the band.
    for (engine::Graphic* graphic : {static_cast<engine::Graphic*>(finishedText.Get()),
                                     static_cast<engine::Graphic*>(publishImage.Get())}) {
        if (!graphic) continue;
        graphic->Owner()->SetActive(true);
        graphic->SetColor(engine::Color{1, 1, 1, 0});
        engine::Tweens::GraphicAlpha(graphic, 1.0f, 0.5f).SetDelay(0.65f).SetEase(engine::Ease::InOutQuad);
    }
    Data::SetBool(Key("Finished", _id), true);
    if (_buttonsActive) ToggleButtons();
    _devFinished = true;
}

// Open buttons are folded away first, so a paused card does not keep its pause button on show.
// Initialize also comes through here to restore a saved pause, when the buttons are still closed.
void MenuDevelopment::PauseDevelopment() {
    if (_buttonsActive) ToggleButtons();
    _devPaused = true;
    Data::SetBool(Key("Paused", _id), true);
    if (auto* overlay = pausedOverlay.Get()) {
        overlay->Owner()->SetActive(true);
        overlay->SetAlpha(0.0f);
        ui::Fade::In(overlay, 0.25f);
    }
}

// Pause is tested before finish: a card that is both resumes on the first click and opens the
// release screen on the second.
void MenuDevelopment::Click() {
    if (_devPaused) {
        _devPaused = false;
        Data::SetBool(Key("Paused", _id), false);
        if (auto* overlay = pausedOverlay.Get()) ui::Fade::Out(overlay, 0.25f);
        return;
    }
    if (_devFinished) {
        if (ReleaseComponent) ReleaseComponent();
        return;
    }
    ToggleButtons();
}

// Keyboard navigation follows the buttons: right leads to the pause button while they are open and
// to the desktop's default target once they close. The default is asked for at each closing, and
// an empty hook leaves no target.
void MenuDevelopment::ToggleButtons() {
    _buttonsActive = !_buttonsActive;
    auto* group = buttonsGroup.Get();
    if (!_buttonsActive) {
        if (auto* card = selectable.Get()) card->Nav().right = DefaultSelectable ? DefaultSelectable() : nullptr;
        if (group) ui::Fade::Out(group, 0.25f);
    } else {
        if (auto* card = selectable.Get()) card->Nav().right = pauseButtonSelectable.Get();
        if (group) {
            group->Owner()->SetActive(true);
            // Alpha starts at 0 so the group does not flash at full strength before the fade.
            group->SetAlpha(0.0f);
            ui::Fade::In(group, 0.25f);
        }
    }
}

// Cancels at once, without asking. The cancel flag is kept per office and product, not per slot,
// so it does not depend on which slot held the development.
void MenuDevelopment::CancelDevelopment() {
    const int office = Data::GetInt(Key("Office", _id));
    const int product = Data::GetInt(Key("Component", _id));
    // An office number outside the key table skips the flag, but the slot is still removed.
    if (office >= 0 && office < static_cast<int>(Variables::OfficeKeys.size()))
        Data::SetBool(std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) + "DevCanceled" + std::to_string(product), true);
    // This comes last and nothing touches the card afterwards, so the hook is free to destroy it.
    if (RemoveSlot) RemoveSlot(_id);
}

void MenuDevelopment::RemoveDevelopment() {
    // The card may be destroyed during the 0.25 s shrink, so the callback holds a Ref and checks
    // it instead of keeping a plain pointer.
    engine::Ref<MenuDevelopment> self = this;
    engine::Tweens::Scale(&Transform(), 0.0f, 0.25f).SetEase(engine::Ease::InOutQuad).OnComplete([self] {
        if (auto* card = self.Get()) card->DestroyPanel();
    });
}

void MenuDevelopment::DestroyPanel() { engine::GameObject::Destroy(Owner()); }

// Returns a card with sample texts and its band, buttons and overlay hidden; the caller must still
// call Initialize. The callbacks hold the plain card pointer, which works because their buttons
// sit on the card's object or below it.
MenuDevelopment* MenuDevelopment::Build(engine::GameObject* parent) {
    using namespace shell;
    auto* root = engine::GameObject::Create("Development", parent);
    root->Transform().SetAnchors({0, 1}, {1, 1});
    root->Transform().SetPivot({0.5f, 0.5f});
    root->Transform().SetSizeDelta({0, 104});
    auto* card = root->AddComponent<MenuDevelopment>();

    auto* back = root->AddComponent<engine::BackgroundBlur>();
    back->SetRadius(18);
    back->SetColor({0.10f, 0.12f, 0.2f, 0.78f});
    auto* disabler = root->AddComponent<BlurDisabler>();
    card->background = disabler;
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->onClick.AddListener([card] { card->Click(); });
    card->selectable = button;

    auto* iconBack = style::Placed(root, "IconBack", {0, 0.5f}, {52, 0}, {72, 72});
    auto* ring = iconBack->AddComponent<engine::RoundedImage>();
    ring->SetRadius(20);
    ring->SetColor({1, 1, 1, 0.08f});
    auto* iconImage = style::AddPicture(iconBack, "Icon", "sprites/icons/line-smartphone", {0.5f, 0.5f}, {0, 0}, {48, 48});
    card->icon = iconImage;

    auto* left = style::AddLabel(root, "PointsLeft", "0", 30, {0, 1}, {200, -30}, {200, 40}, style::Text, true);
    left->SetAlignment(engine::TextAnchor::MiddleLeft);
    card->pointsText = left;
    auto* leftCaption = style::AddLabel(root, "PointsCaption", LanguageController::GetString("development_points_left"), 16,
                                        {0, 1}, {200, -58}, {200, 22}, style::TextDim);
    leftCaption->SetAlignment(engine::TextAnchor::MiddleLeft);

    auto* percent = style::AddLabel(root, "Percent", "0%", 22, {1, 1}, {-60, -32}, {100, 36}, style::Text, true);
    percent->SetAlignment(engine::TextAnchor::MiddleRight);
    card->progressText = percent;

    auto* track = style::Placed(root, "Bar", {0, 0}, {0, 20}, {0, 10});
    // The bar stretches with the card: 100 in from the left, 16 from the right, and from 15 to 25
    // above the bottom edge. A card 500 wide gets a bar 384 wide and 10 high.
    track->Transform().SetAnchors({0, 0}, {1, 0});
    track->Transform().SetOffsetMin({100, 15});
    track->Transform().SetOffsetMax({-16, 25});
    auto* trackImage = track->AddComponent<engine::Image>();
    style::RoundedImage(trackImage, {1, 1, 1, 0.12f});
    auto* fillObject = style::Child(track, "Fill");
    auto* fill = fillObject->AddComponent<engine::Image>();
    style::RoundedImage(fill, style::AccentCyan);
    fill->SetSlicedFill(true);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    card->progressBar = fill;

    // Finished: a green band over the card with its label and the publish mark.
    auto* bandObject = style::Child(root, "Finished");
    auto* band = bandObject->AddComponent<engine::Image>();
    style::RoundedImage(band, {0.16f, 0.62f, 0.38f, 1});
    band->SetSlicedFill(true);
    band->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The band covers the whole card, so it must let clicks through to the card's button, which
    // opens the release screen.
    band->SetRaycastTarget(false);
    card->finishedBand = band;
    auto* finished = style::AddLabel(bandObject, "Text", LanguageController::GetCapString("development_finished"), 24,
                                     {0, 0.5f}, {210, 12}, {240, 36}, style::Text, true);
    finished->SetAlignment(engine::TextAnchor::MiddleLeft);
    card->finishedText = finished;
    auto* publishHint = style::AddLabel(bandObject, "Hint", LanguageController::GetString("development_publish_hint"), 16,
                                        {0, 0.5f}, {210, -18}, {240, 24}, style::Text);
    publishHint->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* publish = style::AddPicture(bandObject, "Publish", "sprites/desktop/publish", {1, 0.5f}, {-48, 0}, {56, 56});
    card->publishImage = publish;
    bandObject->SetActive(false);

    // Pause and cancel, folded out to the right of the card.
    auto* buttons = style::Placed(root, "Buttons", {1, 0.5f}, {70, 0}, {120, 100});
    auto* buttonsCg = buttons->AddComponent<engine::CanvasGroup>();
    auto* pause = style::AddButton(buttons, "Pause", "II", {0.5f, 1}, {0, -24}, {110, 44}, [card] { card->PauseDevelopment(); },
                                        {0.36f, 0.42f, 1.0f, 1}, 22);
    style::AddButton(buttons, "Cancel", "X", {0.5f, 0}, {0, 24}, {110, 44}, [card] { card->CancelDevelopment(); },
                          style::Danger, 22);
    card->pauseButtonSelectable = pause;
    card->buttonsGroup = buttonsCg;
    buttons->SetActive(false);

    auto* paused = style::Child(root, "Paused");
    auto* pausedBack = paused->AddComponent<engine::RoundedImage>();
    pausedBack->SetRadius(18);
    pausedBack->SetColor({0.02f, 0.03f, 0.06f, 0.72f});
    pausedBack->SetRaycastTarget(false);
    auto* pausedCg = paused->AddComponent<engine::CanvasGroup>();
    // Neither the overlay nor its background takes clicks, so the press that resumes the
    // development still reaches the card.
    pausedCg->SetBlocksRaycasts(false);
    style::AddLabel(paused, "Text", LanguageController::GetCapString("development_paused"), 24, {0.5f, 0.5f}, {0, 0}, {300, 40},
                    style::Text, true);
    card->pausedOverlay = pausedCg;
    paused->SetActive(false);
    return card;
}
