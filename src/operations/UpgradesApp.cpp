// The upgrades app: its start, the four sections on their strip, the office viewer, the product lines,
// the factory and shop views, and the closed-line panel.
#include <algorithm>
#include <string>

#include "core/AudioController.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/LanguageController.h"
#include "core/PhraseFormat.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "design/Creation.h"
#include "operations/Learning.h"
#include "operations/Upgrades.h"
#include "shell/BlurController.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "ui/Builders.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

using engine::Color;

namespace {
// Shared tween length for the tab tints, the section fades and each half of the office cover's
// fade. The name also exists as ui::Fade and engine::Tweens::Fade, so those two are written
// qualified below.
constexpr float Fade = 0.25f;
std::string Cap(std::string_view key) { return LanguageController::GetCapString(key); }
std::string Str(std::string_view key) { return LanguageController::GetString(key); }
// Wraps the text in a rich-text colour, the first one when the caller finds the player has enough
// and the second when not. It compares nothing itself, so callers must run the same test that the
// purchase will.
std::string Colored(const std::string& text, bool enough, const char* enoughColor = "white", const char* shortColor = "#FF7A7A") {
    return "<color=\"" + std::string(enough ? enoughColor : shortColor) + "\">" + text + "</color>";
}
// A null button, or a button without a label, is skipped, so views can refresh while parts of the
// layout are absent.
void SetLabel(engine::Button* button, const std::string& text) {
    if (auto* label = button ? ui::ButtonLabel(button) : nullptr) label->SetText(text);
}
// Goes through the panel stack when there is one, so that the stack knows the panel is open;
// otherwise the panel simply fades in.
void OpenPanel(engine::CanvasGroup* panel) {
    if (auto* stack = ui::PanelStack::Current()) {
        stack->Open(panel);
    } else {
        ui::Fade::In(panel);
    }
}
// Mirrors OpenPanel: the stack closes the panel only if it holds it as open. A panel that was
// faded in without a stack is faded out directly, even if a stack has appeared since.
void ClosePanel(engine::CanvasGroup* panel) {
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(panel)) {
        stack->Close(panel);
    } else {
        ui::Fade::Out(panel);
    }
}
// Calls SetActive only on a real change, so repeated refreshes do not toggle an object that is
// already in the wanted state. Null is ignored.
void Shown(engine::GameObject* o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

void Upgrades::Awake() {
    Instance = this;
    appID = AppSlot;
}

// Order matters: the figures and rents for the game mode must be in force before any view below
// reads them.
void Upgrades::Start() {
    App::Start();
    ApplyGameMode();
    // The callback captures no instance because the factory step is static. The token keeps the
    // subscription and OnDestroy resets it.
    _factoryHook = DayTickHooks::Instance().Subscribe(DayTickHook::FactoryDailyUpdate, [] { FactoryDailyUpdate(); });
    // Sets the fills at once, without a tween: full white for an open line, 30% for a closed one.
    // OpenOfficeClick later fades a newly opened line up to the same full white.
    for (int o = 0; o < 4; ++o)
        if (auto* fill = lineFills[static_cast<size_t>(o)].Get()) fill->SetColor(LineOpen(o) ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.3f});
    // The viewer starts on the next level to buy, not the owned one: stored level 3 shows index 4.
    // At the top, 9 + 1 is clamped back to 9.
    _selOfficeLevel = std::clamp(OfficeLevel() + 1, 0, Levels - 1);
    // A step of 0 keeps the level and only draws it, along with the state of the arrows.
    SwitchUpgradeOffice(0);
    SelectNewOffice(0);
    // Passes the guards in SelectSection because the selection is still -1 and the delay still 0.
    // It refreshes the office section alone, hence the separate UpdateFactories call below.
    SelectSection(0);
    FactoryCooldown();  // a negative countdown is mended before the first day
    UpdateFactories();
    if (auto* p = closedPanel.Get()) p->Owner()->SetActive(false);
}

// The sequence is killed because its callbacks refer to this app. Instance is cleared only if it
// still points here, so another app that has registered in the meantime keeps its place.
void Upgrades::OnDestroy() {
    _factoryHook.Reset();
    _officeSwitch.Kill();
    if (Instance == this) Instance = nullptr;
}

// Runs down the pause that SelectSection sets, stopping at zero so that the next tab click is
// accepted.
void Upgrades::Update() { _delay = std::clamp(_delay - engine::Time::DeltaTime(), 0.0f, 10.0f); }

// Refreshes everything that may have changed while the app was closed: the covers over locked
// sections, the indicators and the selected section. One setting governs the product lines,
// another the factory and the shops together.
void Upgrades::Open() {
    auto* training = shell::TrainingController::Instance;
    const bool lines = Data::GetBoolSetting("NewOfficesUnlocked", false);
    Shown(covers[1].Get(), !lines);
    if (lines && !Data::GetBoolSetting("NewOfficesInfo", false)) {
        // Stored before the introduction is shown, so that later openings do not repeat it. The
        // factory introduction below works the same way.
        Data::SetBoolSetting("NewOfficesInfo", true);
        if (training) training->ShowNewOffice();
    }
    const bool factory = Data::GetBoolSetting("FactoriesUnlocked", false);
    Shown(covers[2].Get(), !factory);
    Shown(covers[3].Get(), !factory);
    if (factory && !Data::GetBoolSetting("FactoryInfo", false)) {
        Data::SetBoolSetting("FactoryInfo", true);
        if (training) training->ShowFactoryInfo();
    }
    UpdateIndicators();
    UpdateSpecialResearches();
}

// Levels are stored from 0 but shown from 1: stored level 2 reads "3 > 4" and takes its price from
// index 3. Money and points are tinted separately, so the player sees which of the two is short.
void Upgrades::OpenInfo() {
    auto* t = infoTitle.Get();
    if (!t) return;
    const int level = OfficeLevel();
    // At stored level 9 there is no next level. Returning here also keeps the index below within
    // the table of ten.
    if (level + 1 >= Levels) {
        t->SetText(Cap("office") + ": " + Str("maximum"));
        return;
    }
    const auto next = static_cast<size_t>(level + 1);
    const std::string money = CustomMath::FormatInt3Symbols(figures.officeMoney[next]) + "$";
    const std::string points = std::to_string(figures.officeResearchPoints[next]) + "`";
    t->SetText(PhraseFormat::Format("{0}: {1} > {2}  |  ", {Cap("office"), std::to_string(level + 1), std::to_string(level + 2)}) +
               "<color=" + (Data::GetLong("Balance", 0) >= figures.officeMoney[next] ? "white" : "#FF7A7A") + ">" + money + "</color> & " +
               "<color=" + (Data::GetInt("ResearchPoints", 0) >= figures.officeResearchPoints[next] ? "white" : "#FF7A7A") + ">" + points +
               "</color>");
}

// Balance and research points belong to the game data, while gems are read through the settings
// accessors. Affordability tests for gems must use the same accessor.
void Upgrades::UpdateIndicators() {
    if (auto* t = balanceText.Get()) t->SetText(CustomMath::FormatInt3Symbols(Data::GetLong("Balance", 0)) + "$");
    if (auto* t = pointsText.Get()) t->SetText(CustomMath::FormatInt(Data::GetInt("ResearchPoints", 0)) + "`");
    if (auto* t = gemsText.Get()) t->SetText(CustomMath::FormatInt(Data::GetIntSetting("Gems", 0)) + "^");
}

// Redraws only the section on show. The others may go stale meanwhile, because SelectSection calls
// this again whenever one of them comes forward. Before the first selection, -1 falls through to
// the default.
void Upgrades::UpdateSpecialResearches() {
    switch (_selectedSection) {
        case 0: UpdateOfficeUpgrade(); break;
        case 1: UpdateNewOfficeButton(); break;
        case 2: UpdateFactories(); break;
        case 3: UpdateShops(); break;
        default: break;
    }
}

// ---- sections on the strip ------------------------------------------------------------------------------------

void Upgrades::ShowSection(int section, bool selected) {
    // Lets SelectSection pass the old selection unchecked: on the first call it is -1 and there is
    // nothing to fade out.
    if (section < 0 || section > 3) return;
    const Tab& tab = tabs[static_cast<size_t>(section)];
    if (auto* fill = tab.fill.Get()) engine::Tweens::GraphicColor(fill, Color{1, 1, 1, selected ? 1.0f : 50.0f / 255.0f}, Fade);
    if (auto* icon = tab.icon.Get()) engine::Tweens::GraphicColor(icon, selected ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1}, Fade);
    if (auto* button = tab.button.Get())
        if (auto* label = ui::ButtonLabel(button)) label->SetColor(selected ? Color{0, 0, 0, 1} : ui::palette::Text);
    if (auto* panel = sections[static_cast<size_t>(section)].Get()) engine::Tweens::Fade(panel, selected ? 1.0f : 0.0f, Fade);
}

void Upgrades::SelectSection(int section) {
    // Clicks on the current tab are dropped, as are clicks during the pause.
    if (section < 0 || section > 3 || section == _selectedSection || _delay > 0.0f) return;
    // As long as the strip's slide, so a new selection cannot start while the strip is still
    // moving. A click 0.1 after the last one finds 0.15 left and is ignored.
    _delay = 0.25f;
    ShowSection(_selectedSection, false);
    ShowSection(section, true);
    // Must be set before UpdateSpecialResearches below, which picks the view to redraw from it.
    _selectedSection = section;
    // Only the section shown takes clicks and keys; the strip slides to it.
    for (int s = 0; s < 4; ++s)
        if (auto* panel = sections[static_cast<size_t>(s)].Get()) {
            panel->SetInteractable(s == section);
            panel->SetBlocksRaycasts(s == section);
        }
    // Sections lie 1600 apart, so section 2 moves the strip to -3200.
    if (auto* s = strip.Get()) engine::Tweens::AnchorPosX(&s->Transform(), -1600.0f * static_cast<float>(section), 0.25f);
    UpdateSpecialResearches();
}

// ---- the office ---------------------------------------------------------------------------------------------

void Upgrades::SwitchUpgradeOffice(int step) {
    // Both ends hold: from level 0 a step of -1 leaves the level alone, and from level 9 a step of
    // +1 is cut back to 9. The viewed level therefore stays a valid index for the tables in
    // UpdateOfficeUpgrade.
    const int target = _selOfficeLevel + step;
    if (target >= 0) _selOfficeLevel = std::min(target, Levels - 1);
    // The new level's picture fades in over the old view, the view changes beneath it, the cover fades away.
    _officeSwitch.Kill();
    // With a cover, the text and picture change only in the callback halfway through, when the
    // cover is opaque. Without one they change at once in the else branch.
    if (auto* cover = officeCover.Get()) {
        cover->SetSprite(engine::Sprite::Load("sprites/desktop/office-" + std::to_string(_selOfficeLevel)));
        cover->SetAlpha(0.0f);
        cover->Owner()->SetActive(true);
        auto seq = engine::Tweens::NewSequence();
        seq.Append(engine::Tweens::GraphicAlpha(cover, 1.0f, Fade));
        // The reference is tested before this is used, since the app may be gone when the callback
        // runs. The level is read at that moment, not captured.
        seq.AppendCallback([this, life = engine::Ref<Upgrades>(this)] {
            if (life) UpdateOfficeUpgrade();
        });
        seq.Append(engine::Tweens::GraphicAlpha(cover, 0.0f, Fade));
        seq.AppendCallback([life = engine::Ref<engine::GameObject>(cover->Owner())] {
            if (life) life->SetActive(false);
        });
        // Kept so that the next switch, or OnDestroy, can kill a fade that is still running.
        _officeSwitch = seq;
    } else {
        UpdateOfficeUpgrade();
    }
    // The arrows are dimmed at the ends, not disabled; a click there is absorbed by the clamping
    // above. Each arrow's object must carry a CanvasGroup, as the result is used without a null
    // test.
    if (auto* b = leftArrow.Get()) b->Owner()->GetComponent<engine::CanvasGroup>()->SetAlpha(_selOfficeLevel == 0 ? 0.25f : 1.0f);
    if (auto* b = rightArrow.Get()) b->Owner()->GetComponent<engine::CanvasGroup>()->SetAlpha(_selOfficeLevel == Levels - 1 ? 0.25f : 1.0f);
}

// Draws the viewed level in one of two forms. The level right after the owned one shows what it
// adds and a tinted price; the rest show plain figures with a bought or locked label.
void Upgrades::UpdateOfficeUpgrade() {
    const int level = _selOfficeLevel;
    const auto l = static_cast<size_t>(level);
    if (auto* p = officePicture.Get()) p->SetSprite(engine::Sprite::Load("sprites/desktop/office-" + std::to_string(level)));
    const int seats = Variables::OfficeCapacities[l];
    const std::int64_t rent = Variables::OfficeExpenses[l];
    std::string text;
    if (level == OfficeLevel() + 1) {
        // The previous level's figures give the increase: 12 seats after 8 would read "12 (+4)".
        // The test on level keeps l - 1 from running below index 0.
        const int before = level > 0 ? Variables::OfficeCapacities[l - 1] : 0;
        const std::int64_t rentBefore = level > 0 ? Variables::OfficeExpenses[l - 1] : 0;
        const bool money = Data::GetLong("Balance", 0) >= figures.officeMoney[l];
        const bool points = Data::GetInt("ResearchPoints", 0) >= figures.officeResearchPoints[l];
        text = PhraseFormat::Format("{0}: {1}\n{2}: {3} (+{4})", {Cap("level"), std::to_string(level + 1), Cap("capacity"),
                                                                  std::to_string(seats), std::to_string(seats - before)}) +
               "\n" + Cap("expenses") + ": " + CustomMath::FormatInt3Symbols(rent) + "$" + Str("per_month") + " (+" +
               CustomMath::FormatInt3Symbols(rent - rentBefore) + "$)\n" + Cap("price") + ": " +
               Colored(CustomMath::FormatInt3Symbols(figures.officeMoney[l]) + "$", money) + "  &  " +
               Colored(std::to_string(figures.officeResearchPoints[l]) + "`", points);
        SetLabel(buyButton.Get(), Cap("buy"));
        // Dimmed when either money or points is short. The button still takes the click, and
        // UpgradeOffice then refuses it.
        if (auto* b = buyButton.Get()) b->Owner()->GetComponent<engine::CanvasGroup>()->SetAlpha(money && points ? 1.0f : 100.0f / 255.0f);
    } else {
        text = PhraseFormat::Format("{0}: {1}\n{2}: {3}", {Cap("level"), std::to_string(level + 1), Cap("capacity"), std::to_string(seats)}) +
               "\n" + Cap("expenses") + ": " + CustomMath::FormatInt3Symbols(rent) + "$" + Str("per_month") + "\n" + Cap("price") + ": " +
               CustomMath::FormatInt3Symbols(figures.officeMoney[l]) + "$";
        // With level 3 owned, index 4 is handled above, 5 and up read as locked, and 3 and below
        // as bought.
        SetLabel(buyButton.Get(), level > OfficeLevel() ? "<color=#FF7A7A>" + Cap("locked") + "</color>" : Cap("bought"));
        // Undoes the dimming that an unaffordable next level may have left on the button.
        if (auto* b = buyButton.Get()) b->Owner()->GetComponent<engine::CanvasGroup>()->SetAlpha(1.0f);
    }
    if (auto* t = officeText.Get()) t->SetText(text);
}

void Upgrades::UpgradeOfficeClick() {
    // UpgradeOffice takes no level and buys the next one, so the click counts only while that
    // level is the one viewed. Otherwise the player could pay for something not on screen.
    if (_selOfficeLevel != OfficeLevel() + 1) return;
    if (!UpgradeOffice()) return;
    UpdateIndicators();
    // Moves on to the new next level. After the last purchase the view stays on index 9, but the
    // call still redraws it as bought.
    SwitchUpgradeOffice(1);
    shell::BlurController::UpdateBlur();
}

// ---- product lines ----------------------------------------------------------------------------------------------

void Upgrades::SelectNewOffice(int office) {
    if (office < 0 || office > 3) return;
    // Only a different, earlier selection is cleared; the first call finds -1 and has none.
    if (_selOpenOffice >= 0 && _selOpenOffice != office) {
        if (auto* p = linePreviews[static_cast<size_t>(_selOpenOffice)].Get()) p->Owner()->SetActive(false);
        if (auto* b = lineButtons[static_cast<size_t>(_selOpenOffice)].Get()) b->SetTargetBaseColor(Color{1, 1, 1, 30.0f / 255.0f});
    }
    _selOpenOffice = office;
    if (auto* p = linePreviews[static_cast<size_t>(office)].Get()) p->Owner()->SetActive(true);
    if (auto* b = lineButtons[static_cast<size_t>(office)].Get()) b->SetTargetBaseColor(Color{1, 1, 1, 0.5f});
    if (auto* t = lineTitle.Get()) t->SetText(Variables::OfficeTitle(office, true));
    UpdateNewOfficeButton();
}

// An open line hides its price and reads as opened. A closed one shows each part of the price in
// its own tint, with gems listed only when the line costs some.
void Upgrades::UpdateNewOfficeButton() {
    const int o = std::max(0, _selOpenOffice);
    auto* t = linePriceText.Get();
    if (LineOpen(o)) {
        if (t) t->Owner()->SetActive(false);
        SetLabel(openLineButton.Get(), Cap("opened"));
        return;
    }
    SetLabel(openLineButton.Get(), Cap("open"));
    // Comes after the label is set, so the button reads correctly even without a price text.
    if (!t) return;
    t->Owner()->SetActive(true);
    const LinePrice price = OpenPrice(o);
    std::string text = Colored("-" + CustomMath::FormatInt3Symbols(price.money) + "$", Data::GetLong("Balance", 0) >= price.money) + "\n" +
                       Colored("-" + std::to_string(price.researchPoints) + "`", Data::GetInt("ResearchPoints", 0) >= price.researchPoints);
    if (price.gems > 0) text += "  &  " + Colored("-" + std::to_string(price.gems) + "^", Data::GetIntSetting("Gems", 0) >= price.gems);
    t->SetText(text);
}

void Upgrades::OpenOfficeClick() {
    const int o = _selOpenOffice;
    if (!OpenLine(o)) return;
    UpdateIndicators();
    UpdateNewOfficeButton();
    if (auto* fill = lineFills[static_cast<size_t>(o)].Get()) engine::Tweens::GraphicColor(fill, Color{1, 1, 1, 1}, Fade);
    // The design and research apps show the line's icon in place of its lock.
    if (auto* wizard = Creation::Instance) wizard->RefreshOfficeIcons();
    if (auto* research = Learning::Instance) research->RefreshOfficeButtons();
}

// ---- the closed-line panel ---------------------------------------------------------------------------------------

void Upgrades::ShowClosedOfficePanel() {
    // This is static so that other apps can call it; nothing happens until an Upgrades instance
    // and its panel exist.
    auto* app = Instance;
    if (!app) return;
    auto* panel = app->closedPanel.Get();
    if (!panel) return;
    // Decides both the text and the single button shown: the way to this app once further lines
    // are unlocked, the way to the ladder before that.
    const bool lines = Data::GetBoolSetting("NewOfficesUnlocked", false);
    if (auto* b = app->upgradesButton.Get()) b->Owner()->SetActive(lines);
    if (auto* b = app->ladderButton.Get()) b->Owner()->SetActive(!lines);
    std::string text = lines ? Cap("unlock_new_components_in_upgrades") : Cap("reach_path_to_glory_level");
    // Puts 9 in place of the phrase's placeholder. A translation without the placeholder is shown
    // as it stands.
    if (!lines)
        if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, "9");
    if (auto* t = app->closedText.Get()) t->SetText(text);
    OpenPanel(panel);
}

void Upgrades::CloseClosedOfficePanel() {
    if (auto* p = closedPanel.Get(); p && p->Owner()->ActiveSelf()) ClosePanel(p);
}

// ---- the factory ----------------------------------------------------------------------------------------------

void Upgrades::ClickFactoryButton() {
    if (FactoryAtTop()) return;
    const bool built = FactoryBuilt();
    if (built && !_factoryUpgradeClicked) {
        _factoryUpgradeClicked = true;
        if (auto* b = factoryButton.Get()) engine::Tweens::AnchorPosX(&b->Owner()->Transform(), 40, 0.25f).SetEase(engine::Ease::InOutSine);
        if (auto* b = factoryBackButton.Get()) {
            b->Owner()->SetActive(true);
            engine::Tweens::Scale(&b->Owner()->Transform(), 1.0f, 0.25f).SetEase(engine::Ease::InOutSine);
        }
    } else if (FactoryRunning()) {
        // Covers a first build and an upgrade alike. The countdown is tested before the built
        // state, so a click during an upgrade finishes that upgrade instead of buying another.
        FinishFactoryWithGems();
    } else if (built) {
        UpgradeFactory();
    } else {
        BuildFactory();
    }
    // Runs whether or not the payment went through, since the results above are not looked at.
    UpdateIndicators();
    UpdateFactories();
}

void Upgrades::ClickFactoryBackButton() {
    if (!FactoryBuilt() || !_factoryUpgradeClicked) return;
    // Cleared before UpdateFactories runs, so that it draws the current level again instead of the
    // next one.
    _factoryUpgradeClicked = false;
    if (auto* b = factoryButton.Get()) engine::Tweens::AnchorPosX(&b->Owner()->Transform(), 0, 0.25f).SetEase(engine::Ease::InOutSine);
    if (auto* b = factoryBackButton.Get()) {
        // The button stays active until it has shrunk to nothing. The reference is tested on
        // completion in case the object has been destroyed by then.
        engine::Ref<engine::GameObject> back(b->Owner());
        engine::Tweens::Scale(&b->Owner()->Transform(), 0.0f, 0.25f).SetEase(engine::Ease::InOutSine).OnComplete([back] {
            if (auto* o = back.Get()) o->SetActive(false);
        });
    }
    UpdateFactories();
}

// Picks one of four views from the built flag, the days left and whether the upgrade view is open:
// empty plot, first build running, current level, or next level. Each fills the same text and
// button label.
void Upgrades::UpdateFactories() {
    const bool built = FactoryBuilt();
    const int days = FactoryCooldown();
    // The flag puts a minus before the value: the production cost line with "25%" ends in ":
    // -25%".
    auto line = [](std::string_view key, const std::string& value, bool minus = false) { return Cap(key) + (minus ? ": -" : ": ") + value; };
    auto cost = [](std::int64_t v) { return CustomMath::FormatInt3Symbols(v) + "$/" + Str("month"); };
    auto duration = [](int d) { return LanguageController::GetCountString("x_days", d); };
    std::string text, button;
    // Only labels that carry a price are tinted by affordability; the others stay white.
    bool tinted = false, enough = true;
    float bar = 0.0f;
    const std::int64_t service = Data::GetLong("FactoryService", 0);
    if (!built && days == 0) {
        text = Cap("factory") + "\n" + line("build_duration", duration(BuildDays)) + "\n" + line("production_cost", std::to_string(BuildReduction) + "%", true) +
               "\n" + line("service", cost(figures.factoryService), true);
        button = Cap("build") + "  |  " + CustomMath::FormatInt3Symbols(figures.factoryBuildPrice) + "$";
        tinted = true;
        enough = Data::GetLong("Balance", 0) >= figures.factoryBuildPrice;
    } else if (!built) {
        text = Cap("factory") + "\n" + line("days_left", duration(days)) + "\n" + line("production_cost", std::to_string(BuildReduction) + "%", true) +
               "\n" + line("service", cost(figures.factoryService), true);
        button = Cap("finish_now") + "  |  " + std::to_string(FactoryGemPrice()) + "^";
        tinted = true;
        enough = Data::GetIntSetting("Gems", 0) >= FactoryGemPrice();
        // The share of the build already done: 20 days left of 50 gives 0.6.
        bar = 1.0f - static_cast<float>(days) / static_cast<float>(BuildDays);
    } else {
        const int level = Data::GetInt("FactoryLevel", 1);
        // The countdown started from the duration this upgrade was bought with ("FactoryDays" changes at its end).
        const int base = std::max(1, NextUpgradeDays());
        // Shown in both views of a built factory. The base is at least 1, so the division cannot
        // be by zero; 15 days left of 60 gives 0.75.
        if (days > 0) bar = 1.0f - static_cast<float>(days) / static_cast<float>(base);
        if (!_factoryUpgradeClicked) {
            text = line("factory_level", std::to_string(level)) + "\n" + line("production_cost", std::to_string(Reduction()) + "%", true) + "\n" +
                   line("service", cost(service), true);
            // The order of the tests matters: a reduction of 80 or more reads as maximum even if
            // days remain.
            button = Cap(Reduction() >= 80 ? "maximum" : days > 0 ? "upgrading" : "upgrade");
        } else {
            // Shows the figures of the level to come. Service rises by half, halved first in whole
            // numbers: 500,000 becomes 750,000, while an odd amount loses its remainder before the
            // tripling.
            text = line("factory_level", std::to_string(level + 1)) + "\n" +
                   (days > 0 ? line("days_left", duration(days)) : line("build_duration", duration(NextUpgradeDays()))) + "\n" +
                   line("production_cost", std::to_string(NextReduction()) + "%", true) + "\n" + line("service", cost(service / 2 * 3), true);
            tinted = true;
            if (days > 0) {
                button = Cap("finish_now") + "  |  " + std::to_string(FactoryGemPrice()) + "^";
                enough = Data::GetIntSetting("Gems", 0) >= FactoryGemPrice();
            } else {
                // The upgrade price is read from the stored game, unlike the build price, which
                // comes from the figures in force.
                const std::int64_t price = Data::GetLong("FactoryPrice", 0);
                button = Cap("upgrade") + "  |  " + CustomMath::FormatInt3Symbols(price) + "$";
                enough = Data::GetLong("Balance", 0) >= price;
            }
        }
    }
    if (auto* t = factoryText.Get()) t->SetText(text);
    SetLabel(factoryButton.Get(), button);
    if (auto* b = factoryButton.Get())
        if (auto* t = ui::ButtonLabel(b))
                engine::Tweens::GraphicColor(t, !tinted ? Color{1, 1, 1, 1} : enough ? Color{200.0f / 255, 1, 200.0f / 255, 1} : Color{1, 200.0f / 255, 200.0f / 255, 1},
                                             Fade);
    // Clamped because more days left than the base would make the share negative: 60 of 50 gives
    // -0.2, drawn as empty.
    if (auto* b = factoryBar.Get()) b->SetFillAmount(std::clamp(bar, 0.0f, 1.0f));
    // A factory being upgraded keeps the built picture; the building picture belongs to the first
    // build alone.
    if (auto* p = factoryPicture.Get())
        p->SetSprite(engine::Sprite::Load(std::string("sprites/upgrades/factory-") + (built ? "built" : days > 0 ? "building" : "plot")));
}

// ---- shops --------------------------------------------------------------------------------------------------

void Upgrades::UnlockShopsClick() {
    if (!UnlockShops()) return;
    UpdateIndicators();
    UpdateShops();
}
void Upgrades::OpenNewShopClick() {
    if (!OpenNewShop()) return;
    UpdateShops();
    UpdateIndicators();
}
void Upgrades::CloseShopClick() {
    if (!CloseShop()) return;
    UpdateShops();
}

void Upgrades::UpdateShops() {
    const bool unlocked = Data::GetBool("ShopsUnlocked", false);
    Shown(shopsLocked.Get(), !unlocked);
    Shown(shopsOpen.Get(), unlocked);
    if (!unlocked) {
        // The amounts stand here as literals, in both the tests and the labels. A change of price
        // has to reach all of them, and what UnlockShops charges.
        const std::string money = Data::GetLong("Balance", 0) >= 100'000'000 ? "-100m$" : "<color=#FF6464FF>-100m$</color>";
        const std::string points = Data::GetInt("ResearchPoints", 0) >= 100 ? "-100`" : "<color=#FF6464FF>-100`</color>";
        SetLabel(unlockShopsButton.Get(), Cap("unlock") + " | " + money + " & " + points);
        return;
    }
    const int n = ShopsNumber();
    // Held in tenths of a percent, so 36 shows as 3.6. Fans get half of it in whole tenths: 37
    // gives 18, shown as 1.8.
    const int a = Data::GetInt("ShopSalesMultiplier", 0);
    const std::int64_t b = Data::GetLong("ShopMonthlyExpenses", 0);
    if (auto* t = shopsText.Get()) {
        if (n == 0) {
            t->SetText(Cap("no_shops_opened"));
        } else {
            t->SetText(Cap("shops_opened") + ": x" + std::to_string(n) + "\n\n" + Cap("sales") + ": +" + Tenths(a) + "%\n\n" + Cap("fans") + ": +" +
                       Tenths(a / 2) + "%\n\n" + Cap("monthly_expenses") + ": " + CustomMath::FormatInt(b) + "$");
        }
    }
    // The shop functions are indexed by the number of shops already open, so n describes the next
    // shop to open.
    if (auto* t = openShopText.Get())
        t->SetText("-" + CustomMath::FormatInt(GetShopOpenPrice(n)) + "$\n-" + CustomMath::FormatInt3Symbols(GetShopExpenses(n)) + "$" + Str("per_month") +
                   "\n+" + Tenths(GetShopAddSales(n)) + "% " + Str("sales"));
    if (auto* b2 = closeShopButton.Get()) b2->Owner()->SetActive(n > 0);
    // Closing reverses the last opening, hence n - 1: with 3 shops open, opening quotes index 3
    // and closing index 2. The signs swap as well, with expenses saved and sales lost. The test
    // keeps the index from going negative.
    if (n > 0)
        if (auto* t = closeShopText.Get())
            t->SetText("+" + CustomMath::FormatInt3Symbols(GetShopExpenses(n - 1)) + "$" + Str("per_month") + "\n-" + Tenths(GetShopAddSales(n - 1)) + "% " +
                       Str("sales"));
}
