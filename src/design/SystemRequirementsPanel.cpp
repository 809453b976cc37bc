/*
 * Builds the requirements card once, hidden, and refills its four text blocks from the OSUtility
 * tables each time it opens. Toggle leads to Show or Close, and both change _open at once while
 * the fade runs on behind it. The card is switched off only when a closing fade ends with the
 * panel still closed.
 */
#include "design/SystemRequirementsPanel.h"

#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "ui/DeviceParts.h"
#include "design/OSUtility.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/Builders.h"

SystemRequirementsPanel* SystemRequirementsPanel::Build(engine::GameObject* parent) {
    auto* card = DeviceParts::Child(parent, "SystemRequirements", {0, 0}, {620, 640});
    ui::Rounded(card, ui::palette::PanelOpaque, 28);
    auto* panel = card->AddComponent<SystemRequirementsPanel>();
    panel->canvasGroup = card->AddComponent<engine::CanvasGroup>();
    const char* titles[4] = {"requirements.processor", "requirements.graphics", "requirements.memory", "requirements.storage"};
    for (int g = 0; g < 4; ++g) {
        // Blocks sit 140 apart: titles at 250, 110, -30 and -170, with each text centred 62 lower,
        // so the first is at 188.
        const float top = 250.0f - g * 140.0f;
        ui::Label(card, {.name = "Title", .key = titles[g], .position = {0, top}, .size = {540, 36}, .fontSize = ui::type::Heading,
                         .bold = true, .align = engine::TextAnchor::MiddleLeft});
        panel->osSystemRequirementsTexts[static_cast<std::size_t>(g)] =
            ui::Label(card, {.name = "Lines", .position = {0, top - 62}, .size = {540, 90}, .fontSize = ui::type::Small,
                             .color = ui::palette::TextDim, .align = engine::TextAnchor::UpperLeft, .wrap = true});
    }
    ui::Button(card, {.name = "Close", .key = "close", .anchor = {0.5f, 0}, .position = {0, 44}, .size = {220, 56},
                      .onClick = [panel] {
                          if (panel->onClose) panel->onClose();
                          else panel->Close();
                      }});
    // Invisible and inactive matches _open being false, so the first Show fades up from zero.
    panel->canvasGroup->SetAlpha(0.0f);
    card->SetActive(false);
    return panel;
}

void SystemRequirementsPanel::UpdateSystemRequirements(const std::vector<int>& levels) {
    const auto table = OSUtility::GetOsSystemRequirements(levels, forTablets);
    const auto lines = OSUtility::RequirementLines(forTablets);
    for (std::size_t g = 0; g < 4; ++g) {
        engine::Text* text = osSystemRequirementsTexts[g].Get();
        if (!text) continue;
        std::string block;
        // Lines and table values pair by index, so the shorter list sets the end.
        for (std::size_t j = 0; j < lines[g].size() && j < table[g].size(); ++j) {
            const auto& line = lines[g][j];
            // A negative characteristic has no key and would become a huge index when cast.
            // Skipping it still advances j, which keeps later lines beside their own values.
            if (line.characteristic < 0) continue;
            const std::string& key = Variables::CHAR_KEYS()[static_cast<std::size_t>(line.office)][static_cast<std::size_t>(line.characteristic)];
            if (!block.empty()) block += "\n";
            block += "• " + LanguageController::GetCapString(key) + ": " +
                     Data::ComponentStringValue(line.office, line.characteristic, table[g][j]);
        }
        text->SetText(block);
    }
}

void SystemRequirementsPanel::Toggle(const std::vector<int>& levels) {
    if (_open) {
        Close();
        return;
    }
    Show(levels);
}

void SystemRequirementsPanel::Show(const std::vector<int>& levels) {
    if (_open) return;
    // The texts are filled before the card turns active, so old levels are not shown.
    UpdateSystemRequirements(levels);
    _open = true;
    Owner()->SetActive(true);
    Owner()->SetAsLastSibling();
    engine::Tweens::Fade(canvasGroup.Get(), 1.0f, 0.25f);
}

void SystemRequirementsPanel::Close() {
    if (!_open) return;
    _open = false;
    // Show may run during the quarter-second fade, so _open is tested again at its end. The
    // reference is tested first because this panel goes with its object.
    engine::Tweens::Fade(canvasGroup.Get(), 0.0f, 0.25f).OnComplete([ref = engine::Ref<engine::GameObject>(Owner()), this] {
        if (ref && !_open) ref->SetActive(false);
    });
}
