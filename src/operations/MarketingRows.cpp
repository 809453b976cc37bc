// The marketing app's region and channel rows.
#include "operations/MarketingRows.h"

#include <algorithm>
#include <string>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/PhraseFormat.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "operations/Marketing.h"
#include "ui/Builders.h"

namespace {
constexpr float Fade = 0.25f;
// The ink of an open price panel's texts on its white fill.
constexpr engine::Color PanelInk{0.05f, 0.06f, 0.12f, 1};
std::string Cap(std::string_view key) { return LanguageController::GetCapString(key); }
// The clamp keeps the index inside the bonus table, whatever level is passed.
int Bonus(int level) { return Marketing::UPGRADE_EFFECTIVENESS_BONUS[static_cast<size_t>(std::clamp(level, 0, Marketing::MaxLevel))]; }
}  // namespace

// ---- regions ---------------------------------------------------------------------------------------------

MarketingRegionRow* MarketingRegionRow::Initialize(int index) {
    // Clamped because region indexes the key table and the record's arrays without further checks.
    region = std::clamp(index, 0, Marketing::Regions - 1);
    if (auto* t = title.Get()) t->SetText("• " + Cap(Marketing::REGION_KEYS[static_cast<size_t>(region)]));
    Show(Marketing::RegionPercent(region));
    // Guards against a second listener when the row is initialised again; each move of the slider
    // would otherwise set the budget twice.
    if (!_listening) {
        _listening = true;
        if (auto* s = slider.Get()) s->onValueChanged.AddListener([this](float value) { SliderValueChanged(value); });
    }
    return this;
}

// The budget is set first because the calls after it, Show, the map and the overview, read their
// figures back from the record and not from the slider.
void MarketingRegionRow::SliderValueChanged(float value) {
    const int v = numbers::ToInt(value);
    Marketing::SetRegionBudget(region, v);
    Show(v);
    if (auto* app = Marketing::Instance) {
        app->UpdateRegionsMap();
        app->UpdateOverview();
    }
}

void MarketingRegionRow::Show(int percent) {
    // A notifying setter would call SliderValueChanged, which calls Show again. The clamp affects
    // the display alone: a share of 130 percent puts the handle at 100 and leaves the record
    // unchanged.
    if (auto* s = slider.Get()) s->SetValueWithoutNotify(static_cast<float>(std::clamp(percent, 0, 100)));
    const auto& data = Marketing::marketingData;
    const int effectiveness = data.regionEffectiveness[static_cast<size_t>(region)];
    if (auto* t = budgetText.Get())
        t->SetText(CustomMath::FormatInt(data.regionExpenses[static_cast<size_t>(region)]) + "$/" + LanguageController::GetString("week"));
    if (auto* bar = effectivenessBar.Get()) bar->SetFillAmount(static_cast<float>(effectiveness) / 100.0f);
    if (auto* t = effectivenessText.Get()) t->SetText(std::to_string(effectiveness) + "%");
}

// ---- channels --------------------------------------------------------------------------------------------

int MarketingUpgradeRow::Level() const {
    const auto& levels = Marketing::marketingData.upgradeLevels;
    // A channel the record has no entry for counts as level 0, and a stored level outside the
    // range is pulled back into it, so callers can index their tables with the result.
    return channel >= 0 && channel < static_cast<int>(levels.size()) ? std::clamp(levels[static_cast<size_t>(channel)], 0, Marketing::MaxLevel) : 0;
}

// Puts the row into its closed look at once, without a fade, whatever state it was in before.
void MarketingUpgradeRow::Initialize(int index) {
    channel = std::clamp(index, 0, Marketing::Channels - 1);
    if (auto* t = title.Get()) t->SetText(Cap(TITLE_KEYS[static_cast<size_t>(channel)]));
    _open = false;
    if (auto* fill = buttonFill.Get()) fill->SetColor(engine::Color{1, 1, 1, 0});
    if (auto* t = priceText.Get()) t->SetColor(PanelInk.WithAlpha(0));
    if (auto* t = title.Get()) t->SetColor(ui::palette::Text);
    ShowLevel();
}

// Levels are stored from 0 and shown from 1, so a stored 2 reads as level 3, next to the bonus of
// stored level 2.
void MarketingUpgradeRow::ShowLevel() {
    const int level = Level();
    if (auto* t = levelText.Get())
        t->SetText(PhraseFormat::Format("{0} {1}  |  +{2}%", {Cap("level"), std::to_string(level + 1), std::to_string(Bonus(level))}));
    if (auto* b = upgradeButton.Get())
        if (auto* label = ui::ButtonLabel(b)) label->SetText(Cap(level >= Marketing::MaxLevel ? "maximum" : "upgrade"));
}

// Works in two presses: the first opens the panel with the price, the second pays it.
void MarketingUpgradeRow::ClickUpgrade() {
    const int level = Level();
    if (!_open) {
        // At the top level the panel does not open, so the price tables below are read for a level
        // that still has a next step.
        if (level >= Marketing::MaxLevel) return;
        if (auto* fill = buttonFill.Get()) engine::Tweens::GraphicAlpha(fill, 1.0f, Fade);
        if (auto* t = priceText.Get()) {
            // Each line sets what the player has against what the step costs, research points
            // first and money second. The amounts are those of the moment of opening.
            t->SetText(CustomMath::FormatInt(Data::GetInt("ResearchPoints", 0)) + "` / " +
                       CustomMath::FormatInt(UpgradeResearchPoints[static_cast<size_t>(level)]) + "`\n" +
                       CustomMath::FormatInt3Symbols(Data::GetLong("Balance", 0)) + "$ / " +
                       CustomMath::FormatInt3Symbols(UpgradeMoney[static_cast<size_t>(level)]) + "$");
            engine::Tweens::GraphicAlpha(t, 1.0f, Fade);
        }
        if (auto* i = icon.Get()) i->SetColor(engine::Color{0, 0, 0, 100.0f / 255.0f});
        if (auto* t = title.Get()) t->SetColor(PanelInk);
        _open = true;
        // Previews the step: stored level 2 shows "3 > 4" with the bonus of stored level 3.
        if (auto* t = levelText.Get())
            t->SetText(PhraseFormat::Format("{0} {1} > {2}  |  +{3}%", {Cap("level"), std::to_string(level + 1), std::to_string(level + 2),
                                                                       std::to_string(Bonus(level + 1))}));
        return;
    }
    if (!Marketing::UpgradeChannel(channel)) return;  // short of points or money: the panel stays open
    // The panel is still open here, so this click closes it.
    Click();
    ShowLevel();
}

// Click and ClickUpgrade call each other, but in opposite states: a closed row is opened by
// ClickUpgrade, and an open one is closed here. That is why the calls do not go round in a circle.
void MarketingUpgradeRow::Click() {
    if (!_open) {
        ClickUpgrade();
        return;
    }
    if (auto* fill = buttonFill.Get()) engine::Tweens::GraphicAlpha(fill, 0.0f, Fade);
    if (auto* t = priceText.Get()) engine::Tweens::GraphicAlpha(t, 0.0f, Fade);
    if (auto* i = icon.Get()) i->SetColor(engine::Color{1, 1, 1, 1});
    if (auto* t = title.Get()) t->SetColor(ui::palette::Text);
    _open = false;
    // Replaces the preview of the next level with the current one.
    ShowLevel();
}

void MarketingUpgradeRow::CloseUpgrade() {
    // The test is needed because Click on a closed row would open it.
    if (_open) Click();
}
