// The staff app: its start, the generators of new staff and candidates, the week, and what the player does
// on its pages (sections, pages, hiring, firing, holidays, studies, the paid search and the holiday slider).
#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/Animations.h"
#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/ProgressionHooks.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "market/FinanceController.h"
#include "operations/EmployeeStudy.h"
#include "operations/Employees.h"
#include "operations/Marketing.h"
#include "shell/EmployeeProgressBars.h"
#include "shell/UIController.h"
#include "ui/Builders.h"
#include "ui/Fade.h"

namespace {
engine::Random& Rng() { return engine::Random::Instance(); }
constexpr float Fade = 0.25f;
constexpr int AppSlot = 5;

struct NameLists {
    std::vector<std::string> men, women, surnames;
};

// The lists are loaded on the first call and kept in a function-local static, so the resource is
// parsed once and references into the lists stay valid afterwards.
const NameLists& Names() {
    static const NameLists lists = [] {
        NameLists loaded;
        const auto text = engine::Resources::LoadText("Staff/names");
        // The last argument turns exceptions off: malformed text gives a discarded value that is
        // not an object, so read leaves its list empty just as it does when the resource cannot be
        // loaded.
        const auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        auto read = [&](const char* key, std::vector<std::string>& into) {
            if (!json.is_object() || !json.contains(key) || !json[key].is_array()) return;
            for (const auto& name : json[key])
                if (name.is_string() && !name.get<std::string>().empty()) into.push_back(name.get<std::string>());
        };
        read("men", loaded.men);
        read("women", loaded.women);
        read("surnames", loaded.surnames);
        // This sits inside the static's initialiser, so the error is logged once and not again for
        // each name drawn.
        if (loaded.men.empty() || loaded.women.empty() || loaded.surnames.empty())
            CustomDebug::LogError("Staff names unreadable: Staff/names");
        return loaded;
    }();
    return lists;
}

// Returns a reference, either into the list or to a static empty string. The empty check comes
// first because a draw from 0 up to an excluded 0 has no valid index.
const std::string& Pick(const std::vector<std::string>& list) {
    static const std::string none;
    if (list.empty()) return none;
    return list[static_cast<size_t>(Rng().RangeExclusive(0, static_cast<int>(list.size())))];
}

// The newest candidate first; the oldest goes when the list is full.
void AddCandidate(std::vector<Employee>& list, Employee candidate) {
    list.insert(list.begin(), std::move(candidate));
    // A full list holds 20; the insertion makes it 21 and resize drops the one at the back.
    if (list.size() > static_cast<size_t>(Employees::SearchListLength)) list.resize(Employees::SearchListLength);
}

// Only the first "{0}" is replaced, and a text without the mark comes back unchanged, so a
// translation that lacks it still shows.
std::string Format(std::string text, const std::string& a) {
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, a);
    return text;
}

// The limits are strict: 40.5 is green but exactly 40 is yellow, and anything at 10 or below takes
// the last, darkest red.
engine::Color EnergyColor(float energy) {
    if (energy > 40) return engine::Color::FromBytes(75, 255, 75, 255);
    if (energy > 30) return engine::Color::FromBytes(255, 255, 75, 255);
    if (energy > 20) return engine::Color::FromBytes(255, 150, 0, 255);
    if (energy > 10) return engine::Color::FromBytes(255, 50, 0, 255);
    return engine::Color::FromBytes(200, 0, 0, 255);
}

float Share(float value, float total) {
    // Written as a negated comparison so that a NaN total is refused along with zero and negative
    // ones. 3 of 12 days gives 0.25, and more spent than the total stays at 1.
    if (!(total > 0.0f)) return 0.0f;
    const float share = value / total;
    return std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f;
}

void Bar(engine::Image* bar, float value) {
    // std::clamp does not turn a NaN into a number, so finiteness is checked first and a bad value
    // empties the bar.
    if (bar) engine::Tweens::FillAmount(bar, std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f, 0.15f);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}
// Overload for components: it switches the whole object that owns the component, not the component
// alone. A reference that no longer resolves is skipped.
template <typename T>
void SetShown(const engine::Ref<T>& component, bool shown) {
    if (auto* c = component.Get()) c->Owner()->SetActive(shown);
}

void SetLabel(engine::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* label = ui::ButtonLabel(button)) label->SetText(text);
}
}  // namespace

// ---- generators ---------------------------------------------------------------------------------------

std::string Employees::GetRandomName(int sex) {
    // Any value but 1 draws from the men's list. If a list is empty its part is an empty string,
    // while the blank between the parts stays.
    const NameLists& names = Names();
    return Pick(sex == 1 ? names.women : names.men) + " " + Pick(names.surnames);
}

// The first employee starts well above the free candidates: skills 60 to 79 against 10 to 64,
// since the upper bound of RangeExclusive is not drawn. The value drawn for sex also serves as the
// portrait index.
void Employees::StartEmployeesGeneration() {
    const int sex = Rng().RangeExclusive(0, 2);
    const float development = static_cast<float>(Rng().RangeExclusive(60, 80));
    const float researching = static_cast<float>(Rng().RangeExclusive(60, 80));
    const int age = Rng().RangeExclusive(20, 35);
    const float power = Rng().RangeFloat(1.3f, 1.6f);
    Data::MyEmployees.push_back(CreateEmployee(GetRandomName(sex), development, researching, age, sex, 0, power));
    for (int i = 0; i < 5; ++i) AddFreeSearchEmployee();
}

void Employees::AddFreeSearchEmployee() {
    const int sex = Rng().RangeExclusive(0, 2);
    const std::string name = GetRandomName(sex);
    const float development = static_cast<float>(Rng().RangeExclusive(10, 65));
    const float researching = static_cast<float>(Rng().RangeExclusive(10, 65));
    const int age = Rng().RangeExclusive(20, 60);
    // The range runs from -25 to 3, which is 29 values. Only 0 to 3 name a specialisation, so
    // about 4 in 29 candidates (14%) get one and every negative draw becomes -1.
    const int s = Rng().RangeExclusive(-25, 4);
    const float power = Rng().RangeFloat(1.1f, 1.35f);
    AddCandidate(Data::FreeSearchEmployees, CreateEmployee(name, development, researching, age, sex, s < 0 ? -1 : s, power));
}

// Effectiveness shifts each range of the draw: skills and specialisation power rise, the age limit
// falls and a specialisation grows likelier. The clamp keeps the powers below from a negative
// base.
void Employees::AddPayedSearchEmployee(int effectiveness) {
    const float e = static_cast<float>(std::clamp(effectiveness, 0, 100));
    // At 0 the skill range is 10 to 80; at 100 it is about 41.6 to 119.8. The clamp after each
    // draw cuts the top to 100, so at full effectiveness roughly a quarter of the draws land
    // exactly on 100.
    const float lo = std::pow(e, 0.75f) + 10.0f, hi = std::pow(e, 0.8f) + 80.0f;
    const int sex = Rng().RangeExclusive(0, 2);
    const std::string name = GetRandomName(sex);
    const float development = std::clamp(Rng().RangeFloat(lo, hi), 10.0f, 100.0f);
    const float researching = std::clamp(Rng().RangeFloat(lo, hi), 10.0f, 100.0f);
    // At 0 the ages are 20 to 59. At 100 the power is about 25.1, so the excluded bound is 35 and
    // the oldest candidate is 34.
    const int age = Rng().RangeExclusive(20, 60 - numbers::ToInt(std::pow(e, 0.7f)));
    // A higher effectiveness removes negative values from the draw. At 50 the power is about 10.5,
    // so the range is -15 to 3 and 4 of 19 candidates are specialised, against 4 of 29 at
    // effectiveness 0.
    const int s = Rng().RangeExclusive(numbers::ToInt(std::pow(e, 0.6f)) - 25, 4);
    const float power = Rng().RangeFloat(1.1f, e / 100.0f + 1.35f);
    AddCandidate(Data::PayedSearchEmployees, CreateEmployee(name, development, researching, age, sex, s < 0 ? -1 : s, power));
}

int Employees::PayedSearchEffectivity() {
    const int stored = Data::GetInt("PayedSearchEffectivity", 0);
    const int e = std::clamp(stored, 0, 100);
    // Remembers the last stored value that was reported, so reading the same bad value again does
    // not fill the log.
    static int logged = std::numeric_limits<int>::min();
    if (e != stored && logged != stored) {
        logged = stored;
        CustomDebug::LogError("PayedSearchEffectivity " + std::to_string(stored) + " read as " + std::to_string(e));
    }
    return e;
}

bool Employees::WalletRemoveGems(int amount) {
    const int gems = Data::GetIntSetting("Gems", 0);
    // A negative amount is refused because subtracting it would add gems. A wallet holding exactly
    // the amount can pay and is left at 0.
    if (amount < 0 || gems < amount) {
        AudioController::PlaySound("error");
        return false;
    }
    Data::SetIntSetting("Gems", gems - amount);
    return true;
}

// ---- the week -----------------------------------------------------------------------------------------

void Employees::WeeklyUpdate() {
    auto* desktop = shell::UIController::Instance;
    // The desktop can be null, so each notice checks it, while the candidates and the payment
    // below go ahead without it.
    if (static_cast<int>(Data::MyEmployees.size()) < Data::GetInt("OfficeCapacity") && desktop)
        desktop->ShowAppNotification({AppSlot, LanguageController::GetCapString("hire_employee_notification")});
    // Done before the early returns, so the free candidate comes each week whether or not a paid
    // search runs.
    AddFreeSearchEmployee();
    const int e = PayedSearchEffectivity();
    // An effectivity of 0 means the paid search is off: nothing is charged and nobody is added.
    if (e == 0) return;
    const std::int64_t cost = Data::GetLong("PayedSearchExpenses", 0);
    // Payment comes before any paid candidate is made. When it is refused both settings go to 0,
    // so the next week stops at the check above and the notice is not repeated until the player
    // sets the slider again.
    if (!FinanceController::RemoveMoney(cost, "N", "Employees search expenses", false, false)) {
        Data::SetInt("PayedSearchEffectivity", 0);
        Data::SetLong("PayedSearchExpenses", 0);
        if (desktop) desktop->ShowAppNotification({AppSlot, LanguageController::GetCapString("search_stopped")});
        return;
    }
    if (desktop) desktop->ShowExpenses(LanguageController::GetCapString("payed_search"), cost);
    // Integer division rounded up: effectivity 1 to 20 brings one candidate, 21 brings two and 100
    // brings five.
    for (int i = 0; i < (e + 19) / 20; ++i) AddPayedSearchEmployee(e);
}

// ---- the app's life -----------------------------------------------------------------------------------

void Employees::Awake() {
    Instance = this;
    appID = AppSlot;
}

void Employees::Start() {
    App::Start();
    _teamEnergyMult = 1.0f;
    // Both callbacks capture this, so their tokens are kept as members and must be reset before
    // the object goes, which OnDestroy does.
    _dailyHook = DayTickHooks::Instance().Subscribe(DayTickHook::EmployeesDailyUpdate, [this] { DailyUpdate(); });
    _weeklyHook = DayTickHooks::Instance().Subscribe(DayTickHook::EmployeesWeeklyUpdate, [this] { WeeklyUpdate(); });
    // Stored records are checked before the first card is drawn from them.
    CheckRecords();
    // The flag is stored with the game's data; without it every start would add another first
    // employee and five more candidates.
    if (!Data::GetBool("EmployeesGenerated")) {
        StartEmployeesGeneration();
        Data::SetBool("EmployeesGenerated", true);
    }
    // The section is still -1 here, so choosing 0 counts as a change and is not turned away as
    // already selected.
    SelectSection(0);
    const int threshold = Data::GetIntSetting("AutoVacation", 20);
    // The slider is moved silently, then the handler is called once by hand. That clamps and
    // stores the threshold and writes its label, even when no slider is set.
    if (auto* slider = vacationSlider.Get()) slider->SetValueWithoutNotify(static_cast<float>(threshold));
    SettingsVacationSliderChanged(static_cast<float>(threshold));
}

void Employees::OnDestroy() {
    _dailyHook.Reset();
    _weeklyHook.Reset();
    // Cleared only if it still points here, so destroying an old app does not wipe the pointer of
    // a newer one.
    if (Instance == this) Instance = nullptr;
}

// _delay is the lock that keeps sections, pages and the study panel from changing during a
// transition. It counts down in seconds and stops at 0.
void Employees::Update() { _delay = std::clamp(_delay - engine::Time::DeltaTime(), 0.0f, 10.0f); }

// Returns the store's own vector, so changes made through it are changes to the game's data.
// Before a section has been chosen it gives the staff.
std::vector<Employee>& Employees::CurrentList() const {
    if (_selectedSection == 1) return Data::FreeSearchEmployees;
    if (_selectedSection == 2) return Data::PayedSearchEmployees;
    return Data::MyEmployees;
}

void Employees::Open() {
    // The paid section reopens on its settings page, even if its candidates were showing when the
    // app was left.
    if (_selectedSection == 2) {
        ShowPayedSearchSettings();
    } else {
        _delay = 0.0f;  // opening the app shows the page as it is now
        ChangePage(0);
    }
    RefreshTotals();
}

void Employees::OpenInfo() {
    // The desktop builds the info panel with a title only; the staff's line goes under it.
    if (!infoText && infoPanel) {
        auto* panel = infoPanel->Owner();
        if (auto* title = infoTitle.Get()) title->Transform().SetAnchoredPosition({0, 12});
        infoText = ui::Label(panel, {.name = "Description", .position = {0, -16}, .size = {260, 26}, .fontSize = ui::type::Small,
                                     .color = ui::palette::TextDim, .fit = true});
    }
    // The label above is built on the first opening only; later openings just rewrite its text
    // with the current head count and salaries.
    if (auto* t = infoText.Get())
        t->SetText(std::to_string(Data::MyEmployees.size()) + "/" + std::to_string(Data::GetInt("OfficeCapacity")) + "  |  -" +
                   CustomMath::FormatInt3Symbols(GetTotalSalary()) + "$" + LanguageController::GetString("per_month"));
}

void Employees::RefreshTotals() {
    if (auto* t = capacityText.Get())
        t->SetText(std::to_string(Data::MyEmployees.size()) + " / " + std::to_string(Data::GetInt("OfficeCapacity")));
    if (auto* t = salaryTotalText.Get())
        t->SetText("-" + CustomMath::FormatInt3Symbols(GetTotalSalary()) + "$" + LanguageController::GetString("per_month"));
    // Skills run on a scale of 100 while a bar takes 0 to 1.
    Bar(averageDevelopmentBar.Get(), GetAverageSkill(true) / 100.0f);
    Bar(averageResearchBar.Get(), GetAverageSkill(false) / 100.0f);
}

// ---- sections and pages -------------------------------------------------------------------------------

void Employees::SetTab(int section, bool selected) {
    // The first selection passes the initial -1 as the tab to switch off; it is ignored here
    // before it can index the array.
    if (section < 0 || section > 2) return;
    const Tab& tab = tabs[static_cast<size_t>(section)];
    if (auto* fill = tab.fill.Get())
        engine::Tweens::GraphicColor(fill, selected ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0}, Fade);
    if (auto* icon = tab.icon.Get())
        engine::Tweens::GraphicColor(icon, selected ? engine::Color{0, 0, 0, 1} : engine::Color{1, 1, 1, 1}, Fade);
    if (auto* button = tab.button.Get())
        if (auto* label = ui::ButtonLabel(button)) label->SetColor(selected ? engine::Color{0, 0, 0, 1} : ui::palette::Text);
}

void Employees::SelectSection(int section) {
    section = std::clamp(section, 0, 2);
    // Tested before the lock and the same-section check, which would otherwise swallow this second
    // press on the tab.
    if (section == 2 && _selectedSection == 2) {
        if (_payedSearchListOpened) ShowPayedSearchSettings();  // back from the candidates to the settings
        return;
    }
    if (section == _selectedSection || _delay > 0.0f) return;
    _actionMade = false;
    if (_studyOpened) CloseStudy();
    SetTab(_selectedSection, false);
    SetTab(section, true);
    _selectedSection = section;
    // The paid section starts on a page without a card, so FillCard does not run to hide the
    // staff's state bars; they are hidden here.
    if (section != 0) {
        SetShown(energyObject, false);
        SetShown(holidayObject, false);
        SetShown(studyObject, false);
    }
    if (section == 2) {
        ShowPayedSearchSettings();
    } else if (auto* page = payedSearchPage.Get()) {
        page->Owner()->SetActive(false);
    }
    _selectedEmployee = 0;
    ChangePage(0);
    // Set after ChangePage, which returns at once while the lock is running.
    _delay = 0.5f;
}

// Shows the stored search settings in place of the card. It also drops the candidate view, so
// ChangePage does nothing but move the position until the list is opened again.
void Employees::ShowPayedSearchSettings() {
    _payedSearchListOpened = false;
    if (auto* t = viewFoundText.Get())
        t->SetText(LanguageController::GetCapString("view_found") + " (" + std::to_string(Data::PayedSearchEmployees.size()) + ")");
    if (auto* button = viewFoundButton.Get()) button->SetInteractable(!Data::PayedSearchEmployees.empty());
    const std::int64_t max = Marketing::GetMaxExpenses();
    const std::int64_t cost = Data::GetLong("PayedSearchExpenses", 0);
    // Turns the stored cost back into a slider percentage: 250,000 of a 1,000,000 maximum gives
    // 25. A maximum of 0 would divide by zero, so it reads as 0, and the clamp covers a maximum
    // that has since fallen below the cost.
    const float slider = max > 0 ? static_cast<float>(static_cast<double>(cost) / static_cast<double>(max) * 100.0) : 0.0f;
    // Moved without notifying, so merely showing the page does not store a newly rounded cost.
    if (auto* s = payedSearchSlider.Get()) s->SetValueWithoutNotify(std::clamp(slider, 0.0f, 100.0f));
    const int e = PayedSearchEffectivity();
    if (auto* t = payedExpensesText.Get())
        t->SetText(LanguageController::GetCapString("expenses") + ": " + CustomMath::FormatInt(cost) + "$/" +
                   LanguageController::GetString("week"));
    if (auto* t = payedEffectivenessText.Get())
        t->SetText(LanguageController::GetCapString("effectiveness") + ": " + std::to_string(e) + "%");
    Bar(payedEffectivenessBar.Get(), static_cast<float>(e) / 100.0f);
    if (auto* page = payedSearchPage.Get()) {
        page->Owner()->SetActive(true);
        ui::Fade::In(page);
    }
    if (auto* c = card.Get()) c->Owner()->SetActive(false);
    if (auto* t = noStaffText.Get()) t->Owner()->SetActive(false);
    SetShown(previousButton, false);
    SetShown(nextButton, false);
    SetShown(pageText, false);
}

void Employees::OpenPayedSearchEmployees() {
    if (Data::PayedSearchEmployees.empty()) return;
    _payedSearchListOpened = true;
    _selectedEmployee = 0;
    if (auto* page = payedSearchPage.Get()) ui::Fade::Out(page);
    // Opening the list must work even while the lock is running. The lock is lifted for this one
    // ChangePage call and then put back with its remaining time.
    const float delay = _delay;
    _delay = 0.0f;
    ChangePage(0);
    _delay = delay;
}

// Moves by step and redraws; a step of 0 only redraws the current position. Calls made while the
// lock is running are dropped, not queued.
void Employees::ChangePage(int step) {
    if (_delay > 0.0f) return;
    _selectedEmployee += step;
    // After a firing the next record has already moved into the fired one's position. Firing
    // position 2 and pressing next gives 2 + 1 - 1 = 2, so nobody is skipped; going back needs no
    // correction and gives 1.
    if (step == 1 && _actionMade) --_selectedEmployee;
    _actionMade = false;
    if (_selectedSection == 2 && !_payedSearchListOpened) return;  // the settings page shows no card
    const auto& list = CurrentList();
    const bool empty = list.empty();
    SetShown(previousButton, !empty);
    SetShown(nextButton, !empty);
    SetShown(pageText, !empty);
    if (empty) {
        if (auto* c = card.Get()) ui::Fade::Out(c);
        if (auto* t = noStaffText.Get()) t->Owner()->SetActive(true);
        if (_studyOpened) CloseStudy();
        return;
    }
    if (auto* t = noStaffText.Get()) t->Owner()->SetActive(false);
    // The ends do not wrap. The clamp also covers a list that has become shorter: with the last of
    // five fired, position 4 becomes 3.
    _selectedEmployee = std::clamp(_selectedEmployee, 0, static_cast<int>(list.size()) - 1);
    // The open offers were set up for one staff position, so they must not stay up over another
    // record. The lock this starts comes after the check at the top and does not stop the redraw.
    if (_studyOpened) CloseStudy();
    if (auto* t = pageText.Get()) t->SetText(std::to_string(_selectedEmployee + 1) + " / " + std::to_string(list.size()));
    if (auto* c = card.Get()) {
        // The card fades in only if it was hidden or partly faded, so paging from one record to
        // the next does not flicker.
        if (!c->Owner()->ActiveSelf() || c->Alpha() < 1.0f) ui::Fade::In(c);
    }
    FillCard();
}

// Redraws every part of the card from the record at the current position. The same widgets serve
// staff and candidates, so each branch must also hide what the other one shows.
void Employees::FillCard() {
    const auto& list = CurrentList();
    if (_selectedEmployee < 0 || _selectedEmployee >= static_cast<int>(list.size())) return;
    const Employee& e = list[static_cast<size_t>(_selectedEmployee)];
    const bool staff = _selectedSection == 0;

    if (auto* p = portrait.Get()) p->SetSprite(engine::Sprite::Load("sprites/staff/portrait-" + std::to_string(std::clamp(e.portrait, 0, 1))));
    if (auto* t = nameText.Get()) t->SetText(e.name);
    if (auto* t = ageText.Get())
        t->SetText(LanguageController::GetCapString("age") + ": " + CustomMath::AgeString(e.age));
    if (auto* t = salaryText.Get())
        t->SetText(LanguageController::GetCapString("salary") + ": " + CustomMath::FormatInt(e.salary) + "$/" +
                   LanguageController::GetString("month"));

    // Hiring and firing
    SetShown(firedBadge, false);
    // Hidden on every redraw, so a signature from an earlier hire does not stay on another
    // candidate's card.
    if (auto* s = signature.Get()) s->Owner()->SetActive(false);
    if (staff) {
        SetShown(hiredBadge, false);
        SetShown(hireButton, false);
        SetShown(fireButton, true);
    } else {
        SetShown(fireButton, false);
        // A hired candidate stays in the search list; the badge takes the place of the hire button
        // so that the same person cannot be hired twice.
        SetShown(hiredBadge, e.hired);
        SetShown(hireButton, !e.hired);
        // A special skill makes the hire cost gems. The label is built from the same constant that
        // HireEmployee charges, so the price shown and the price taken agree.
        SetLabel(hireButton.Get(), SpecialSkill(e) >= 0 ? LanguageController::GetCapString("hire") + " (-" +
                                                              std::to_string(SpecialSkillGems) + "^)"
                                                        : LanguageController::GetCapString("hire"));
    }
    SetLabel(fireButton.Get(), LanguageController::GetCapString("fire"));
    // Any redraw puts the fire button back to its first press, so a confirmation begun on one
    // employee never carries over to another.
    _fireCompensationShown = false;

    // Special skill
    const int special = SpecialSkill(e);
    SetShown(specialSkillObject, special >= 0);
    if (special >= 0)
        if (auto* t = specialSkillText.Get())
            t->SetText(Format(LanguageController::GetCapString(SPECIAL_SKILLS_KEYS[static_cast<size_t>(special)]),
                              std::to_string(e.special_skill_value)));

    Bar(skillBars[0].Get(), e.development / 100.0f);
    Bar(skillBars[1].Get(), e.development_potential / 100.0f);
    Bar(skillBars[2].Get(), e.researching / 100.0f);
    Bar(skillBars[3].Get(), e.researching_potential / 100.0f);
    if (auto* t = developmentText.Get())
        t->SetText(LanguageController::GetCapString("development") + ": " + std::to_string(numbers::ToInt(e.development)) + "%");
    if (auto* t = researchingText.Get())
        t->SetText(LanguageController::GetCapString("researching") + ": " + std::to_string(numbers::ToInt(e.researching)) + "%");

    // The staff's own state
    const bool holiday = e.holiday_total > 0, studying = e.study >= 0;
    if (staff) {
        SetShown(energyObject, !holiday && !studying);
        SetShown(holidayObject, holiday);
        SetShown(studyObject, studying);
        if (auto* bar = energyBar.Get()) {
            Bar(bar, e.energy / 100.0f);
            engine::Tweens::GraphicColor(bar, EnergyColor(e.energy), 0.15f);
        }
        Bar(holidayBar.Get(), Share(static_cast<float>(e.holiday_spent), static_cast<float>(e.holiday_total)));
        Bar(studyBar.Get(), Share(static_cast<float>(e.study_spent), static_cast<float>(e.study_needed)));
        SetShown(holidayButton, e.energy < 70.0f && !holiday && !studying);
        bool offered = false;
        // EmployeeStudy::Offered decides for each of the six offers; a single match is enough to
        // show the study button.
        for (int k = 0; k < 6; ++k) offered = offered || EmployeeStudy::Offered(e, k);
        SetShown(studyButton, !studying && e.study_cooldown <= 0 && !holiday && offered);
    } else {
        SetShown(energyObject, false);
        SetShown(holidayObject, false);
        SetShown(studyObject, false);
        SetShown(holidayButton, false);
        SetShown(studyButton, false);
    }

    // Specialisation
    const bool specialised = e.skill >= 0 && e.skill <= 3;
    SetShown(specialisationObject, specialised);
    if (specialised) {
        // The power is a multiplier and is shown as its gain: 1.25 becomes +25%.
        if (auto* t = specialisationText.Get())
            t->SetText("+" + std::to_string(numbers::ToInt(e.skill_power * 100.0f - 100.0f)) + "%");
        if (auto* icon = specialisationIcon.Get()) {
            static constexpr const char* icons[4] = {"line-smartphone", "line-tablet", "line-cpu", "line-os"};
            icon->SetSprite(engine::Sprite::Load(std::string("sprites/icons/") + icons[e.skill]));
        }
    }
}

// ---- hiring, firing, holidays ---------------------------------------------------------------------------

void Employees::FlashCapacity() {
    auto* t = capacityText.Get();
    if (!t) return;
    // Red in a quarter of a second, held for half a second, then back to white. The callback
    // captures a Ref and not the raw pointer, because the text may be gone by the time it runs.
    engine::Tweens::GraphicColor(t, engine::Color{1, 0.2f, 0.2f, 1}, 0.25f).OnComplete([ref = engine::Ref<engine::Text>(t)] {
        if (auto* text = ref.Get()) engine::Tweens::GraphicColor(text, engine::Color{1, 1, 1, 1}, 0.5f).SetDelay(0.5f);
    });
}

// Every check that can refuse the hire without cost comes before the gems are taken, so a full
// office or an already hired candidate never costs anything.
void Employees::HireEmployee() {
    if (_selectedSection != 1 && _selectedSection != 2) return;
    auto& list = CurrentList();
    if (_selectedEmployee < 0 || _selectedEmployee >= static_cast<int>(list.size())) return;
    if (list[static_cast<size_t>(_selectedEmployee)].hired) return;
    if (static_cast<int>(Data::MyEmployees.size()) >= Data::GetInt("OfficeCapacity")) {
        FlashCapacity();
        return;
    }
    if (SpecialSkill(list[static_cast<size_t>(_selectedEmployee)]) >= 0) {
        // The gem hook is used when one is set, otherwise the stored wallet. A refusal leaves both
        // lists unchanged.
        const bool paid = RemoveGems ? RemoveGems(SpecialSkillGems, true) : WalletRemoveGems(SpecialSkillGems);
        if (!paid) return;
    }
    AudioController::PlaySound("sign");
    ProgressionHooks::ProgressDailyQuest(6, 1, -1);
    if (auto* s = signature.Get()) {
        s->Owner()->SetActive(true);
        s->SetFillAmount(0.0f);
        Animations::FillAmountAnimation(s, 1.0f, 1.0f, 0.0f);
    }
    // The candidate is marked in its list and a copy joins the staff: only the staff's copy works.
    Employee& candidate = list[static_cast<size_t>(_selectedEmployee)];
    // Marked before the copy is taken, so the staff's record carries the flag as well.
    candidate.hired = true;
    Employee hired = candidate;
    Data::MyEmployees.push_back(std::move(hired));
    ProgressionHooks::AddXp(10);
    SetShown(hiredBadge, true);
    SetShown(hireButton, false);
    RefreshTotals();
    if (auto* desktop = shell::UIController::Instance) desktop->DailyUpdate();  // the new desk's row
}

void Employees::FireEmployee() {
    if (_selectedSection != 0) return;
    if (_selectedEmployee < 0 || _selectedEmployee >= static_cast<int>(Data::MyEmployees.size())) return;
    // Five months' salary, doubled at difficulty 2: a salary of 40,000 costs 200,000, or 400,000
    // there.
    std::int64_t compensation = static_cast<std::int64_t>(Data::MyEmployees[static_cast<size_t>(_selectedEmployee)].salary) * 5;
    if (Difficulty() == 2) compensation *= 2;
    // The first press only shows the price on the button; the second one pays and fires.
    if (!_fireCompensationShown) {
        _fireCompensationShown = true;
        SetLabel(fireButton.Get(), "-" + CustomMath::FormatInt3Symbols(compensation) + "$");
        return;
    }
    // If the money is refused nothing is removed and the price stays on the button, so the next
    // press tries to pay again.
    if (!FinanceController::RemoveMoney(compensation, "N", "Fire employee compensation", true, false)) return;
    AudioController::PlaySound("fire_employee");
    Data::MyEmployees.erase(Data::MyEmployees.begin() + _selectedEmployee);
    _fireCompensationShown = false;
    // The card still shows the fired person, but the position now belongs to the next employee.
    // These buttons must go, or they would act on someone the player is not looking at.
    SetShown(fireButton, false);
    SetShown(holidayButton, false);
    SetShown(studyButton, false);
    SetShown(firedBadge, true);
    RefreshTotals();
    // Tells the next ChangePage that the list has already moved up by one.
    _actionMade = true;
    Data::AddIntSetting("EmployeesFired", 1, 0);
    if (auto* desktop = shell::UIController::Instance) desktop->DailyUpdate();  // the desks move up
}

void Employees::EmployeeHoliday() {
    if (_selectedSection != 0 || _selectedEmployee < 0 || _selectedEmployee >= static_cast<int>(Data::MyEmployees.size())) return;
    Employee& e = Data::MyEmployees[static_cast<size_t>(_selectedEmployee)];
    // Starting a holiday twice would restart it, and holiday and study exclude each other.
    if (e.holiday_total > 0 || e.study >= 0) return;
    shell::EmployeeProgressBars::StartHoliday(e);
    if (auto* desktop = shell::UIController::Instance) desktop->DailyUpdate();
    // The redraw swaps the energy bar for the holiday bar and hides the holiday and study buttons.
    FillCard();
}

// ---- studies --------------------------------------------------------------------------------------------

void Employees::OpenStudy() {
    if (_selectedSection != 0 || _selectedEmployee < 0 || _selectedEmployee >= static_cast<int>(Data::MyEmployees.size())) return;
    if (_delay > 0.0f) return;
    const Employee& e = Data::MyEmployees[static_cast<size_t>(_selectedEmployee)];
    for (auto& study : studies)
        if (auto* s = study.Get()) {
            // Offers that do not suit this employee are hidden. The others receive the position in
            // the staff list, not a pointer, in line with the rule that records may move.
            const bool shown = EmployeeStudy::Offered(e, s->offer);
            s->Owner()->SetActive(shown);
            if (shown) s->Initialize(_selectedEmployee);
        }
    if (auto* panel = studyPanel.Get()) ui::Fade::In(panel);
    _studyOpened = true;
    _delay = 0.5f;
}

void Employees::CloseStudy() {
    // Closing a closed panel must do nothing, since it would otherwise start the lock and block
    // the player's next page change.
    if (!_studyOpened) return;
    _studyOpened = false;
    if (auto* panel = studyPanel.Get()) ui::Fade::Out(panel);
    _delay = 0.5f;
}

// ---- sliders --------------------------------------------------------------------------------------------

void Employees::PayedSearchSliderChanged(float value) {
    const int percent = std::clamp(numbers::ToInt(value), 0, 100);
    const std::int64_t max = Marketing::GetMaxExpenses();
    // Multiplies before dividing and rounds down to whole thousands: a maximum of 1,234,567 at 50%
    // gives 617,000.
    const std::int64_t cost = max * percent / 100'000 * 1000;
    // The curve rises fast at first, so small budgets get more for their share: 25% of the maximum
    // gives effectivity 33, while 100% gives about 100.3, cut to 100.
    const int e = numbers::ToInt(std::pow(static_cast<float>(percent), 0.8f) * 2.52f);
    // Cost and effectivity are stored together on every change; WeeklyUpdate charges one and draws
    // candidates with the other. At 0% both become 0 and the search is off.
    Data::SetLong("PayedSearchExpenses", cost);
    Data::SetInt("PayedSearchEffectivity", std::clamp(e, 0, 100));
    if (auto* t = payedExpensesText.Get())
        t->SetText(LanguageController::GetCapString("expenses") + ": " + CustomMath::FormatInt(cost) + "$/" +
                   LanguageController::GetString("week"));
    if (auto* t = payedEffectivenessText.Get())
        t->SetText(LanguageController::GetCapString("effectiveness") + ": " + std::to_string(std::clamp(e, 0, 100)) + "%");
    Bar(payedEffectivenessBar.Get(), static_cast<float>(std::clamp(e, 0, 100)) / 100.0f);
}

void Employees::SettingsVacationSliderChanged(float value) {
    // The threshold is held to 0 to 50, and 0 selects the manual text instead of an automatic
    // limit.
    const int threshold = std::clamp(numbers::ToInt(value), 0, 50);
    Data::SetIntSetting("AutoVacation", threshold);
    if (auto* t = vacationText.Get())
        t->SetText(threshold == 0 ? LanguageController::GetCapString("manual_vacation")
                                  : Format(LanguageController::GetCapString("auto_vacation"), std::to_string(threshold)));
}
