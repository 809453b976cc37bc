// The research app: its rows and their hold, the line buttons and sections, the indicators, applying and
// cancelling the queue, the technology panel and the keys' links over the rows shown.
#include "operations/Learning.h"

#include <algorithm>
#include <string>

#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Sprite.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"
#include "ui/InputController.h"

using engine::Color;

namespace {
// Length in seconds of the stroke, list, apply-group and section-tab fades, so one change keeps
// them in step; the line buttons' fill uses its own 0.5 s.
constexpr float Fade = 0.25f;
// Tints for a price the balance doesn't cover (Short) and one it does (Enough), chosen in
// UpdateAvailability.
const Color Short = Color::FromBytes(255, 200, 200);
const Color Enough = Color::FromBytes(200, 255, 200);

// An index outside the line's keys gives an empty string, so the title stays blank instead of
// reading past the end. The office itself is not checked and must be a valid line.
std::string Name(int office, int k) {
    const auto& keys = Variables::ComponentKeys(office);
    return k >= 0 && k < static_cast<int>(keys.size()) ? LanguageController::GetCapString(keys[static_cast<size_t>(k)]) : std::string();
}
// A text written for this line wins over the general one shared by lines with the same key. An
// empty result means neither exists: InitializeTechnology then hides the info button and the panel
// shows no text. Unlike Name, k is not range-checked here, so callers must pass an existing row.
std::string DescriptionKey(int office, int k) {
    const auto& keys = Variables::ComponentKeys(office);
    const std::string& key = keys[static_cast<size_t>(k)];
    const std::string specific = std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) + "." + key + ".description";
    if (LanguageController::HasKey(specific)) return specific;
    const std::string general = key + ".description";
    return LanguageController::HasKey(general) ? general : std::string();
}
// A level the data can't give a text for must not stop the row from being drawn: the exception
// becomes an empty value, and the title ends after its colon.
std::string Value(int office, int k, int level) {
    try {
        return Data::ComponentStringValue(office, k, level);
    } catch (const std::exception&) {
        return {};
    }
}
// With a panel stack present the panel goes through it, so the stack knows what is open; without
// one the fade alone shows it.
void OpenPanel(engine::CanvasGroup* panel) {
    if (auto* stack = ui::PanelStack::Current()) {
        stack->Open(panel);
    } else {
        ui::Fade::In(panel);
    }
}
// The stack closes only what it holds. A panel that was opened without it, or has already left it,
// is faded out directly.
void ClosePanel(engine::CanvasGroup* panel) {
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(panel)) {
        stack->Close(panel);
    } else {
        ui::Fade::Out(panel);
    }
}
// Skips null objects and ones already in the wanted state, so the refreshes below can call it
// freely without toggling anything again.
void SetShown(engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
}  // namespace

// ---- rows ----------------------------------------------------------------------------------------------

Learning* TechnologyItem::App() const { return Learning::Instance; }

// Binds a pooled row to a characteristic. The stroke and _stroked are reset together, because
// UpdateChars fades the stroke only when the two states differ. Clearing _isClicked ends a hold
// begun on the former line, which would otherwise go on queueing on the new one. UpdateChars comes
// last, as it needs officeID and id.
void TechnologyItem::InitializeTechnology(int office, int k) {
    officeID = office;
    id = k;
    if (auto* info = infoButton.Get()) SetShown(info->Owner(), !DescriptionKey(office, k).empty());
    if (auto* s = stroke.Get()) s->SetColor(Color{1, 1, 1, 0});
    _stroked = false;
    _isClicked = false;
    UpdateChars();
}

// row->level already includes the queued levels (the stored one is level minus upgrades) and
// counts from zero. A row below its maximum therefore shows the level after the queued ones, while
// a finished row shows the level it has reached.
void TechnologyItem::UpdateChars() {
    auto* app = App();
    if (!app) return;
    const LearningQueue::Row* row = app->Queue().At(id);
    if (!row) return;
    const std::string name = Name(officeID, id);
    const std::string queued = row->upgrades > 0 ? " (+" + std::to_string(row->upgrades) + ")" : std::string();
    const bool max = row->level >= row->maxLevel;
    if (!max) {
        // With level 4, of which 2 are queued, the text reads 6 (+2): index 5 is the next level,
        // and the player counts from one. The title takes the value at index 5, while the prices
        // are asked for at index 4, the level the step starts from.
        if (auto* t = levelText.Get()) t->SetText(LanguageController::GetCapString("level") + " " + std::to_string(row->level + 2) + queued);
        if (auto* t = titleText.Get()) t->SetText(row->toggle ? name : name + ": " + Value(officeID, id, row->level + 1));
        if (auto* t = rpText.Get()) t->SetText(CustomMath::FormatInt(LearningQueue::ResearchPrice(officeID, id, row->level)));
        if (auto* t = moneyText.Get()) t->SetText(CustomMath::FormatInt(LearningQueue::ResearchMoney(officeID, id, row->level)) + "$");
        SetShown(prices.Get(), true);
        if (auto* t = maximumText.Get()) SetShown(t->Owner(), false);
        UpdateAvailability();
    } else {
        // UpdateAvailability isn't called on this branch, so an overlay left from before the last
        // level was queued has to be hidden here.
        SetShown(unavailable.Get(), false);
        if (auto* t = levelText.Get()) t->SetText(LanguageController::GetCapString("level") + " " + std::to_string(row->level + 1) + queued);
        if (auto* t = titleText.Get()) t->SetText(row->toggle ? name : name + ": " + Value(officeID, id, row->level));
        SetShown(prices.Get(), false);
        if (auto* t = maximumText.Get()) {
            t->SetText(LanguageController::GetCapString(row->toggle ? "unlocked" : "maximum"));
            SetShown(t->Owner(), true);
        }
    }
    const bool stroked = row->upgrades > 0;
    // The fade starts only when the row enters or leaves the queue; further levels on a queued row
    // don't restart it.
    if (stroked != _stroked)
        if (auto* s = stroke.Get()) engine::Tweens::GraphicAlpha(s, stroked ? 1.0f : 0.0f, Fade);
    _stroked = stroked;
}

// Touches only the overlay and the price colours, no texts, so UpdateIndicators can run it over
// the active rows after each queued level.
void TechnologyItem::UpdateAvailability() {
    auto* app = App();
    if (!app) return;
    const LearningQueue& queue = app->Queue();
    SetShown(unavailable.Get(), !queue.Available(id));
    // A finished row has its prices hidden, so there is nothing to tint.
    if (queue.AtMaximum(id)) return;
    const Color rp = queue.ResearchPointsCover(id) ? Enough : Short;
    const Color money = queue.MoneyCovers(id) ? Enough : Short;
    if (auto* t = rpText.Get()) t->SetColor(rp);
    if (auto* i = rpIcon.Get()) i->SetColor(rp);
    if (auto* t = moneyText.Get()) t->SetColor(money);
    if (auto* i = moneyIcon.Get()) i->SetColor(money);
}

// The queue decides whether a level can be added; on refusal nothing on the row changes and the
// result is false.
bool TechnologyItem::Upgrade(float flash) {
    auto* app = App();
    if (!app || !app->Queue().Upgrade(id)) return false;
    if (auto* back = background.Get()) {
        const Color base = back->GetColor();
        back->SetColor(Color{base.r, base.g, base.b, 35.0f / 255.0f});
        // The background holds the brighter alpha for the first half of the flash and returns
        // during the second: with 0.3 it waits 0.15 s and fades for 0.15 s. The end alpha, 30/255,
        // is the resting one BuildApp gives the background.
        engine::Tweens::GraphicAlpha(back, 30.0f / 255.0f, flash / 2.0f).SetDelay(flash / 2.0f);
    }
    // The app refreshes the balances and the active rows first; UpdateChars then redraws this
    // row's level, value, prices and stroke.
    app->UpgradeTechnology(id);
    UpdateChars();
    return true;
}

// Only button 0 starts a hold, and not while the list is being dragged.
void TechnologyItem::OnPointerDown(engine::PointerEventData& e) {
    if (e.button != 0) return;
    if (auto* l = list.Get(); l && l->Dragging()) return;
    PointerDown();
}
void TechnologyItem::OnPointerUp(engine::PointerEventData&) { PointerUp(); }

// Both delays start at half a second. Update shortens _nextDelay before it reuses it, so the waits
// after the first repeat are 0.4, 0.3, 0.2 and then 0.1 s.
void TechnologyItem::PointerDown() {
    _clickDelay = _nextDelay = 0.5f;
    _isClicked = true;
    _upgradedDuringClick = false;
}
// Ends the hold but leaves _upgradedDuringClick set, since OnClick still has to read it.
void TechnologyItem::PointerUp() { _isClicked = false; }

// A tap queues one level here. After a hold that repeated, or a press that became a drag, the
// click is swallowed once; clearing the flag lets the next one count.
void TechnologyItem::OnClick() {
    if (_upgradedDuringClick) {
        _upgradedDuringClick = false;
        return;
    }
    Upgrade(0.3f);
}

void TechnologyItem::Update() {
    // The keys' and pad's way to the info: I or the pad's Y on the focused row.
    if (auto* b = button.Get(); b && b->IsSelected() && (engine::Input::GetKeyDown(engine::Key::I) || engine::Input::GetPadButtonDown(engine::PadButton::Y)))
        if (auto* info = infoButton.Get(); info && info->Owner()->ActiveSelf()) InfoClick();
    if (!_isClicked) return;
    if (auto* l = list.Get(); l && l->Dragging()) {
        // The press became a drag of the list: the hold ends and the release queues nothing.
        _isClicked = false;
        _upgradedDuringClick = true;
        return;
    }
    // One frame can take at most 5 s off the delay, so a long stall counts as a bounded step.
    _clickDelay -= std::min(engine::Time::DeltaTime(), 5.0f);
    if (_clickDelay > 0.0f) return;
    // The delay shrinks before it is used, and never below 0.1 s. If a frame of 0.05 s meets 0.02
    // s left, the remaining -0.03 plus a 0.1 s delay gives 0.07 s. The sum is floored at zero, so
    // a very long frame leaves no backlog: each frame queues at most one level.
    _nextDelay = std::clamp(_nextDelay - 0.1f, 0.1f, 0.5f);
    // The frame's overshoot counts towards the next repeat, so a held row keeps ten a second at any
    // frame rate instead of losing a frame at each repeat.
    _clickDelay = std::max(_clickDelay + _nextDelay, 0.0f);
    // The flash is no longer than the wait until the next repeat, so it can finish before another
    // one starts.
    Upgrade(std::min(_nextDelay, 0.3f));
    // Set even when the queue refused the level, so letting go of a held row doesn't try once
    // more.
    _upgradedDuringClick = true;
}

void TechnologyItem::InfoClick() {
    if (auto* app = App()) app->OpenTechnologyPanel(id);
}

// ---- the app -------------------------------------------------------------------------------------------

void Learning::Awake() {
    // The rows reach the app and its queue through this pointer; while it is null their methods
    // return without doing anything.
    Instance = this;
    appID = AppSlot;
}

// Opens on the line named by FirstComponent, limited to 0..3 with an error logged when it lies
// outside. If that line is closed, the first open one in button order is taken. Testing LineOpen
// beforehand matters, as SelectOffice on a closed line would raise the closed-line panel. With no
// open line, _selectedOffice stays -1.
void Learning::Start() {
    App::Start();
    int first = Data::GetInt("FirstComponent", 0);
    if (first < 0 || first > 3) {
        const int clamped = std::clamp(first, 0, 3);
        CustomDebug::LogError("FirstComponent " + std::to_string(first) + " read as " + std::to_string(clamped));
        first = clamped;
    }
    RefreshOfficeButtons();
    if (LearningQueue::LineOpen(first)) {
        SelectOffice(first);
    } else {
        for (int o = 0; o < 4; ++o)
            if (LearningQueue::LineOpen(o)) {
                SelectOffice(o);
                break;
            }
    }
    if (auto* panel = technologyPanel.Get()) panel->Owner()->SetActive(false);
}

// Clears the pointer only if it still refers to this object, so a newer instance isn't lost.
void Learning::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A closed line shows the lock instead of its own icon. The order of the names is the order of the
// office numbers.
void Learning::RefreshOfficeButtons() {
    static constexpr const char* icons[4] = {"line-smartphone", "line-tablet", "line-cpu", "line-os"};
    for (int o = 0; o < 4; ++o)
        if (auto* icon = officeButtons[static_cast<size_t>(o)].icon.Get())
            icon->SetSprite(engine::Sprite::Load(std::string("sprites/icons/") + (LearningQueue::LineOpen(o) ? icons[o] : "lock")));
}

// A line may have opened since the last visit, so the icons are read again. UpdateChars selects
// the line anew, which drops levels queued but not applied.
void Learning::Open() {
    RefreshOfficeButtons();
    UpdateChars();
}

void Learning::OpenInfo() {
    if (auto* t = infoTitle.Get())
        t->SetText(LanguageController::GetCapString("upgrades_available") + ": x" + std::to_string(LearningQueue::AffordableCount()));
}

// The multiplier is a percentage with 100 as the plain price: 120 shows as +20%. A badge appears
// only on the given line's button and only above 100; the other buttons' badges are hidden in the
// same pass.
void Learning::ShowBadge(int office) {
    for (int o = 0; o < 4; ++o) {
        const auto& b = officeButtons[static_cast<size_t>(o)];
        const int m = LearningQueue::Multiplier(o);
        const bool shown = o == office && m > 100;
        SetShown(b.badge.Get(), shown);
        if (shown)
            if (auto* t = b.badgeText.Get()) t->SetText("+" + std::to_string(m - 100) + "%");
    }
}

// Choosing the line already shown returns at once, so it doesn't drop the queue. A closed line
// only raises its panel and the selection stays as it was.
void Learning::SelectOffice(int office) {
    if (office < 0 || office > 3 || office == _selectedOffice) return;
    if (!LearningQueue::LineOpen(office)) {
        if (ShowClosedOfficePanel) ShowClosedOfficePanel();
        return;
    }
    // On the first selection _selectedOffice is -1 and there is no earlier button to fade.
    if (_selectedOffice >= 0)
        if (auto* fill = officeButtons[static_cast<size_t>(_selectedOffice)].fill.Get()) engine::Tweens::GraphicAlpha(fill, 0.0f, 0.5f);
    if (auto* fill = officeButtons[static_cast<size_t>(office)].fill.Get()) engine::Tweens::GraphicAlpha(fill, 1.0f, 0.5f);
    // Must be set before UpdateChars, which selects the queue's line and lays out the section from
    // it.
    _selectedOffice = office;
    if (auto* g = applyGroup.Get()) engine::Tweens::Fade(g, 0.2f, Fade);
    SetShown(sectionsGroup.Get(), office <= 1);
    UpdateChars();
    ShowBadge(office);
    auto* desktop = shell::UIController::Instance;
    // The hint comes once, remembered in AddResPrice, and only while this app is the one open on
    // the desktop. When Start selects a line with the app closed, the setting stays unset and a
    // later selection can still show it.
    if (LearningQueue::Multiplier(office) > 100 && !Data::GetBoolSetting("AddResPrice", false) && desktop && desktop->appOpened &&
        desktop->openedApp == AppSlot) {
        Data::SetBoolSetting("AddResPrice", true);
        ShowSurchargeHint();
    }
}

void Learning::ShowSurchargeHint() {
    auto* training = shell::TrainingController::Instance;
    if (!training || _selectedOffice < 0) return;
    // The badge has to be handed over before the call, so the hint has its target on the selected
    // line's button.
    training->addResearchOriginal = officeButtons[static_cast<size_t>(_selectedOffice)].badge;
    training->ShowAddResearchPriceInfo();
}

// Select comes first, because the row count and each InitializeTechnology read the queue's rows.
// Rows beyond the line's count are switched off, and ShowSection then narrows the rest to the
// chosen section.
void Learning::UpdateChars() {
    _queue.Select(_selectedOffice);
    const int count = static_cast<int>(_queue.Rows().size());
    for (int k = 0; k < static_cast<int>(technologyItems.size()); ++k) {
        auto* item = technologyItems[static_cast<size_t>(k)].Get();
        if (!item) continue;
        if (k < count) {
            item->Owner()->SetActive(true);
            item->InitializeTechnology(_selectedOffice, k);
        } else {
            item->Owner()->SetActive(false);
        }
    }
    if (auto* g = listGroup.Get()) {
        g->SetAlpha(0.0f);
        engine::Tweens::Fade(g, 1.0f, Fade);
    }
    UpdateIndicators();
    ShowSection();
}

// Goes by each row's active flag, so the result is right only after ShowSection has set the flags.
std::vector<TechnologyItem*> Learning::ShownRows() const {
    std::vector<TechnologyItem*> rows;
    for (const auto& ref : technologyItems)
        if (auto* item = ref.Get(); item && item->Owner()->ActiveSelf()) rows.push_back(item);
    return rows;
}

void Learning::SelectSmartphoneSection(int section) {
    if (_selectedOffice > 1 || section < 0 || section > 3) return;
    auto tint = [this](int s, bool on) {
        const auto& tab = sectionTabs[static_cast<size_t>(s)];
        if (auto* fill = tab.fill.Get()) engine::Tweens::GraphicColor(fill, Color{1, 1, 1, (on ? 220.0f : 50.0f) / 255.0f}, Fade);
        if (auto* icon = tab.icon.Get()) engine::Tweens::GraphicColor(icon, on ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1}, Fade);
    };
    tint(_selSmartphoneSection, false);
    tint(section, true);
    _selSmartphoneSection = section;
    ShowSection();
}

void Learning::ShowSection() {
    const int count = static_cast<int>(_queue.Rows().size());
    int from = 0, to = count;
    if (_selectedOffice == 0 || _selectedOffice == 1) {
        // Each entry is the end of a section, exclusive, and the start is the entry before it or
        // 0. If the first two ends were 12 and 20, section 1 would show rows 12 to 19.
        const auto& sections = _selectedOffice == 0 ? LearningQueue::SmartphoneSections : LearningQueue::TabletSections;
        const int s = std::clamp(_selSmartphoneSection, 0, 3);
        from = s == 0 ? 0 : sections[static_cast<size_t>(s - 1)];
        to = std::min(count, sections[static_cast<size_t>(s)]);
    }
    // The rows of the section stand in columns of three, from the list's left end.
    constexpr float Width = 470, Height = 176, Gap = 14;
    int shown = 0;
    for (int k = 0; k < static_cast<int>(technologyItems.size()); ++k) {
        auto* item = technologyItems[static_cast<size_t>(k)].Get();
        if (!item) continue;
        const bool on = k >= from && k < to;
        item->Owner()->SetActive(on);
        if (!on) continue;
        // Rows fill each column downwards before the next begins. The fifth shown row (shown = 4)
        // stands in column 1, height 1: x = 14 + 484 + 235 = 733 and y = -14 - 190 - 88 = -292,
        // the centre of the row. The position goes by shown, not k, so a later section also starts
        // at the left end.
        item->Owner()->Transform().SetAnchoredPosition(
            {Gap + (Width + Gap) * static_cast<float>(shown / 3) + Width / 2, -Gap - (Height + Gap) * static_cast<float>(shown % 3) - Height / 2});
        ++shown;
    }
    if (auto* l = list.Get()) {
        if (auto* content = l->Content()) {
            // Rounds up to whole columns: 7 rows need 3, giving a width of 14 + 3 * 484 = 1466.
            const float columns = static_cast<float>((shown + 2) / 3);
            content->SetSizeDelta({Gap + (Width + Gap) * columns, content->SizeDelta().y});
        }
        l->SetHorizontalNormalizedPosition(0.0f);
    }
    // Comes last, since the links are built over the rows just made active.
    LinkRows();
}

// Rebuilds the key links over the shown rows, numbered by column: k / 3 is the column, k % 3 the
// height. Only the last column can be short, and the cases below turn on that.
void Learning::LinkRows() {
    if (ui::InputController::IsMobile) return;
    const std::vector<TechnologyItem*> rows = ShownRows();
    const int n = static_cast<int>(rows.size());
    if (n == 0) return;
    const int columns = (n + 2) / 3;
    auto at = [&](int k) -> engine::Selectable* { return k >= 0 && k < n ? rows[static_cast<size_t>(k)]->button.Get() : nullptr; };
    for (int k = 0; k < n; ++k) {
        auto* b = at(k);
        if (!b) continue;
        const int column = k / 3, height = k % 3;
        const int columnEnd = std::min(n - 1, column * 3 + 2);
        engine::NavigationLinks links;
        links.mode = engine::NavigationLinks::Mode::Explicit;
        // Up from a column's top leads to the bar above (apply, cancel, lines, sections), so a player on
        // the keys can leave the list; inside a column up and down run round.
        links.up = height == 0 ? static_cast<engine::Selectable*>(applyButton.Get()) : at(k - 1);
        links.down = (k == columnEnd) ? at(column * 3) : at(k + 1);
        // The last column runs round to the first at the same height. Elsewhere, where the next
        // column is too short, the step lands on the last row: with 7 rows, right from row 4 goes
        // to row 6.
        links.right = column == columns - 1 ? at(height) : (k + 3 < n ? at(k + 3) : at(n - 1));
        if (column == 0) {
            // Left from the first column runs round to the last. If that column has no row at this
            // height, the one before it does: with 7 rows, left from row 1 would be row 7, so it
            // goes to row 4.
            const int last = (columns - 1) * 3 + height;
            links.left = last < n ? at(last) : at(last - 3);
        } else {
            links.left = at(k - 3);
        }
        b->SetNavigation(links);
    }
}

// The id isn't needed: a level queued on one row changes the balances for the whole list, so
// everything is refreshed.
void Learning::UpgradeTechnology(int) { UpdateIndicators(); }

void Learning::UpdateIndicators() {
    if (auto* t = moneyText.Get()) t->SetText(CustomMath::FormatInt(_queue.MoneyLeft()) + "$");
    if (auto* t = researchPointsText.Get()) t->SetText(CustomMath::FormatInt(_queue.ResearchPointsLeft()) + "`");
    for (const auto& ref : technologyItems)
        if (auto* item = ref.Get(); item && item->Owner()->ActiveSelf()) item->UpdateAvailability();
    // Only the alpha tells the player that the queue is empty; CancelUpdates and ApplyUpgrades
    // make their own checks.
    if (auto* g = applyGroup.Get()) engine::Tweens::Fade(g, _queue.HasQueue() ? 1.0f : 0.2f, Fade);
}

// Any result other than Done returns before the display, the hint or the sound is touched.
void Learning::ApplyUpgrades() {
    const LearningQueue::Applied result = _queue.Apply();
    if (result != LearningQueue::Applied::Done) return;
    // The multiplier is read again after applying, so the badge shows its current value.
    ShowBadge(_selectedOffice);
    if (_queue.SurchargeHintDue()) ShowSurchargeHint();
    // Redraws the rows in place instead of calling the app's UpdateChars, which would fade the
    // list in again and scroll it back to its left end.
    for (const auto& ref : technologyItems)
        if (auto* item = ref.Get(); item && item->Owner()->ActiveSelf()) item->UpdateChars();
    UpdateIndicators();
    if (auto* desktop = shell::UIController::Instance) desktop->UpdateResearchPoints();
    AudioController::PlaySound("success");
}

void Learning::CancelUpdates() {
    if (!_queue.HasQueue()) return;
    _queue.Cancel();
    for (const auto& ref : technologyItems)
        if (auto* item = ref.Get(); item && item->Owner()->ActiveSelf()) item->UpdateChars();
    UpdateIndicators();
}

void Learning::OpenTechnologyPanel(int k) {
    auto* panel = technologyPanel.Get();
    if (!panel || _selectedOffice < 0) return;
    const std::string key = DescriptionKey(_selectedOffice, k);
    if (auto* t = panelTitle.Get()) t->SetText(Name(_selectedOffice, k));
    if (auto* t = panelText.Get()) t->SetText(key.empty() ? std::string() : LanguageController::GetCapString(key));
    const LearningQueue::Row* row = _queue.At(k);
    // The progress counts only levels already researched, without the queued ones: level 5 with 2
    // queued out of 8 gives 3 / 8, shown as 37% because the fraction is cut off. The bar is filled
    // from the same whole percentage, so it agrees with the number.
    const int stored = row ? row->level - row->upgrades : 0;
    const int max = row ? row->maxLevel : 0;
    // A characteristic with no levels to research is complete.
    const int percent = max <= 0 ? 100 : static_cast<int>(static_cast<float>(stored) / static_cast<float>(max) * 100.0f);
    if (auto* bar = panelBar.Get()) bar->SetFillAmount(static_cast<float>(percent) / 100.0f);
    if (auto* t = panelPercent.Get()) t->SetText(std::to_string(percent) + "%");
    OpenPanel(panel);
}

void Learning::CloseTechnologyPanel() {
    // A panel that is already inactive is left alone, so closing twice starts no second fade.
    if (auto* panel = technologyPanel.Get(); panel && panel->Owner()->ActiveSelf()) ClosePanel(panel);
}
