/*
 * Draws random events by weight on the daily tick and runs their panels. A day passes through a
 * countdown, the timers of effects still running and a rising chance before a row is drawn; the
 * row's action then prepares the event or refuses it. An accepted event is shown as a plain panel,
 * a dilemma or a mini-game and holds the clock until it is closed, so every hold needs one
 * release. Weights live both in the table and in the saved chances array, and the two must change
 * together, along with their total.
 */
#include "operations/RandomEvents.h"

#include <algorithm>
#include <exception>

#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/PhraseFormat.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "operations/HackerAttackMiniGame.h"
#include "operations/MiniGamesController.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

namespace {
engine::Random& Rng() { return engine::Random::Instance(); }

// Goes through the panel stack when there is one and falls back to a plain fade otherwise.
void OpenGroup(engine::CanvasGroup* group) {
    if (!group) return;
    if (auto* stack = ui::PanelStack::Current())
        stack->Open(group);
    else
        ui::Fade::In(group);
}

// Asks the stack to close a group only if the stack has it open. A group shown by the plain fade
// is faded out the same way, and one that is already inactive is left alone.
void CloseGroup(engine::CanvasGroup* group) {
    if (!group) return;
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(group))
        stack->Close(group);
    else if (group->Owner()->ActiveSelf())
        ui::Fade::Out(group);
}

// An index that matches no picture hides them all.
void ShowOnly(std::vector<engine::Ref<engine::Image>>& pictures, int index) {
    for (size_t i = 0; i < pictures.size(); ++i)
        if (auto* picture = pictures[i].Get()) picture->Owner()->SetActive(static_cast<int>(i) == index);
}

// Out-of-range history entries (a damaged save) count as empty places.
std::vector<int> ReadHistory() {
    // The value -1 marks an empty place and can't equal a drawn row's index. A list of the wrong
    // length is replaced by empty places.
    std::vector<int> history = Data::GetIntArray("last_random_events", std::vector<int>(RandomEvents::HistoryLength, -1));
    if (history.size() != RandomEvents::HistoryLength) history.assign(RandomEvents::HistoryLength, -1);
    for (int& entry : history)
        if (entry < -1 || entry >= RandomEvents::EventsCount) entry = -1;
    return history;
}

// Speeds and their keys stay out of reach while an event holds the game: the panel is modal.
void LockSpeedButtons(bool locked) {
    auto* clock = TimeController::Instance();
    if (!clock) return;
    for (auto& image : clock->tactSpeedButtons)
        if (auto* picture = image.Get())
            if (auto* button = picture->Owner()->GetComponent<engine::Button>()) button->SetInteractable(!locked);
}
}  // namespace

namespace {
// A text whose placeholders do not fit the values is logged and returned unfilled, so a faulty
// translation does not stop the event.
std::string FillEventText(const std::string& key, const std::string& format, const std::vector<std::string>& args) {
    if (args.empty()) return format;
    try {
        return PhraseFormat::Format(format, args);
    } catch (const std::exception& error) {
        CustomDebug::LogError("Text " + key + " does not fit its values: " + error.what());
        return format;
    }
}
}  // namespace

std::string EventText(const std::string& key, const std::vector<std::string>& args) {
    return FillEventText(key, LanguageController::GetCapString(key), args);
}

// Like EventText, but count picks the plural form. The count is not inserted by itself: it has to
// be in args as well if the text shows it.
std::string EventCountText(const std::string& key, std::int64_t count, const std::vector<std::string>& args) {
    return FillEventText(key, LanguageController::GetCapPlural(key, count), args);
}

void RandomEvents::Awake() {
    Instance = this;
}

void RandomEvents::Start() {
    // The table and weights have to be ready before the daily hook can call in.
    StartEvents();
    _dailyHook = DayTickHooks::Instance().Subscribe(DayTickHook::RandomEventsDailyUpdate, [this] { DailyUpdate(); });
}

void RandomEvents::OnDestroy() {
    // The callback holds this object, so it is removed first. If an event is still open, its close
    // will not come any more, and the speed buttons are unlocked here instead.
    _dailyHook.Reset();
    if (_pauseHeld > 0) LockSpeedButtons(false);
    if (Instance == this) Instance = nullptr;
}

// A row's position is the event's identity: the saved weights and the history refer to it by
// number. Reordering or inserting rows would make existing saves point at other events.
void RandomEvents::BuildTable() {
    struct Row {
        int chance;
        bool (RandomEvents::*action)();
        bool dilemma;
        int variants;
        bool miniGame;
        int background;
    };
    // A dilemma with 0 variants offers no answers and opens with its close button. An action
    // returns false when its event can't take place now.
    static constexpr Row rows[EventsCount] = {
        {5, &RandomEvents::FireEvent, false, 0, false, 2},
        {3, &RandomEvents::EcologicalCatastrophyEvent, false, 0, false, 3},
        {35, &RandomEvents::HackerAtackEvent, false, 0, true, 0},
        {25, &RandomEvents::DemandEvent, false, 0, false, 0},
        {15, &RandomEvents::DowntimeEvent, false, 0, false, 0},
        {10, &RandomEvents::DefectEvent, false, 0, false, 0},
        {25, &RandomEvents::MicrowaveRebelEvent, false, 0, false, 1},
        {20, &RandomEvents::TaxDeductionEvent, false, 0, false, 4},
        {2, &RandomEvents::EconomicalCrysisEvent, true, 0, false, 4},
        {25, &RandomEvents::OSBugEvent, true, 2, false, 5},
        {10, &RandomEvents::EmployeeQuitEvent, true, 4, false, 0},
        {5, &RandomEvents::CharityEvent, true, 4, false, 1},
        {3, &RandomEvents::DataLeakEvent, true, 4, false, 2},
        {15, &RandomEvents::ExhibitionEvent, true, 4, false, 3},
        {10, &RandomEvents::BigInvestorEvent, false, 0, false, 0},
        {5, &RandomEvents::HighLaborMarketCompetitionEvent, false, 0, false, 0},
        {5, &RandomEvents::FinancialScandalEvent, true, 4, false, 4},
        {5, &RandomEvents::EcologicalCertificationEvent, true, 2, false, 5},
        {2, &RandomEvents::EmployeesStrikeEvent, true, 4, false, 6},
        {15, &RandomEvents::OrganizeConferenceEvent, true, 4, false, 3},
        {10, &RandomEvents::InvestStartupEvent, true, 4, false, 7},
        {25, &RandomEvents::SocialMediaEvent, false, 0, false, 6},
        {5, &RandomEvents::GovernmentalOrderEvent, true, 2, false, 8},
        {15, &RandomEvents::TeambuildingEvent, true, 2, false, 0},
        {5, &RandomEvents::EmployeeMistakeEvent, false, 0, false, 0},
    };
    _events.clear();
    _events.reserve(EventsCount);
    for (const Row& row : rows) {
        Event e;
        e.Chance = row.chance;
        e.Action = [this, action = row.action] { return (this->*action)(); };
        e.IsDilemma = row.dilemma;
        e.DilemmaVariants = row.variants;
        e.MiniGame = row.miniGame;
        e.Background = row.background;
        _events.push_back(std::move(e));
    }
}

// Restores the weights, countdown and chance. Without a saved timer the countdown starts at 100,
// so draws begin with the hundredth counted day.
void RandomEvents::StartEvents() {
    BuildTable();
    chances = Data::GetIntArray("EventChances");
    timer = Data::GetInt("RandomEventTimer", 100);
    totalChance = 0;
    std::int64_t sum = 0;
    // A saved list of another length can't be matched to the rows, so the table's own weights are
    // taken and stored. Otherwise the saved weights replace those of the table.
    if (chances.size() != _events.size()) {
        chances.clear();
        for (const Event& e : _events) {
            chances.push_back(e.Chance);
            sum += e.Chance;
        }
        Data::SetIntArray("EventChances", chances);
    } else {
        // A damaged save's negative weight counts as 0; the sum is taken in 64 bits.
        for (size_t i = 0; i < _events.size(); ++i) {
            chances[i] = std::max(chances[i], 0);
            _events[i].Chance = chances[i];
            sum += chances[i];
        }
    }
    // Weights grow with each event, so a large sum is scaled down to a hundredth. Rounding up
    // keeps a positive weight from vanishing: 250 becomes 3 and 1 stays 1.
    if (sum > RescaleAbove) {
        sum = 0;
        for (size_t i = 0; i < _events.size(); ++i) {
            _events[i].Chance = numbers::CeilToInt(static_cast<float>(_events[i].Chance) * 0.01f);
            chances[i] = _events[i].Chance;
            sum += _events[i].Chance;
        }
    }
    totalChance = static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max()));
    eventChance = Data::GetFloat("EventChance", 0.0f);
}

// Training days are left out entirely. On other days the countdown runs even if a later check ends
// the update, so days with an event on screen count too.
void RandomEvents::DailyUpdate() {
    if (DayTickHooks::Instance().IsTraining()) return;
    timer = std::max(timer - 1, 0);
    Data::SetInt("RandomEventTimer", timer);
    if (TimeController::Day == 1 && (TimeController::Month == 3 || TimeController::Month == 9)) return;
    // Nothing new while an event still holds the game (the clock was resumed under it from outside).
    if (_pauseHeld > 0) return;

    // The first timer that reports true ends the day's update; the timers after it are not called
    // and no event is drawn.
    if (UpdateDowntimeTimer() || UpdateDemandTimers() || UpdateCrysisTimer() || UpdateEmployeesStrikeTimer() ||
        UpdateEmployeesTeambuildingTimer())
        return;

    bool forced = false;
#ifdef PF_DEVELOPER_BUILD
    // A test event skips the countdown and the chance roll, but still goes through the history
    // check and its action.
    forced = testEvent >= 0 && testEvent < EventsCount;
    if (!forced) testEvent = -1;
#endif
    if (forced)
        timer = 0;
    else if (timer > 0)
        return;

    // The chance is raised and stored before the roll, so each failed day makes the next one
    // likelier. After an event it restarts at 0.01: the first try has 0.015 and the tenth 0.06.
    eventChance += 0.005f;
    Data::SetFloat("EventChance", eventChance);
    if (!forced && Rng().RangeFloat(0.0f, 1.0f) > eventChance) return;

    int chosen = -1;
    int r = 0;
    std::int64_t sum = 0;
    auto fail = [&] {
        CustomDebug::LogError("Random event error: a = " + std::to_string(chosen) + ", event_random_number = " + std::to_string(r) +
                              ", event_number_sum = " + std::to_string(sum) + ", total_chance = " + std::to_string(totalChance));
    };
    try {
        r = Rng().RangeExclusive(1, totalChance);
#ifdef PF_DEVELOPER_BUILD
        if (forced) {
            chosen = testEvent;
            testEvent = -1;
        }
#endif
        if (!forced) {
            // Adds up the weights until the sum reaches r. With weights 5, 3 and 35 and r = 7 the
            // sums are 5 and 8, which picks row 1. A row of weight 0 adds nothing and can't be
            // picked.
            for (size_t i = 0; i < _events.size(); ++i) {
                sum += _events[i].Chance;
                if (sum >= r) {
                    chosen = static_cast<int>(i);
                    break;
                }
            }
            // Weights that no longer add up to the total: no row reaches r.
            if (chosen < 0) {
                fail();
                return;
            }
        }

        const std::vector<int> history = ReadHistory();
        // A recent event is not drawn again, and no second draw is made that day. The countdown
        // stays at 0 and the raised chance is kept, so the next day tries again.
        if (std::find(history.begin(), history.end(), chosen) != history.end()) return;

        Event& row = _events[static_cast<size_t>(chosen)];
        // The action runs before anything is shown. If it refuses, the pause, weights, countdown
        // and history stay untouched.
        if (!row.Action || !row.Action()) return;
        ShowEvent(row);
        HoldPause();

        eventChance = 0.01f;
        // With 15 the next fourteen counted days pass without a draw.
        timer = 15;
        Data::SetFloat("EventChance", eventChance);
        Data::SetInt("RandomEventTimer", timer);

        const size_t c = static_cast<size_t>(chosen);
        // The drawn event loses half its weight, rounded up: 35 loses 18 and keeps 17.
        const int d = numbers::CeilToInt(static_cast<float>(chances[c]) * 0.5f);
        chances[c] -= d;
        row.Chance -= d;
        std::int64_t total = static_cast<std::int64_t>(totalChance) - d;
        for (size_t i = 0; i < _events.size(); ++i) {
            if (i == c) continue;
            // Every other event gains 30 percent, rounded up: a weight of 5 gains 2. Events left
            // out for long become likelier this way.
            const int g = numbers::CeilToInt(static_cast<float>(_events[i].Chance) * 0.3f);
            chances[i] += g;
            _events[i].Chance += g;
            total += g;
        }
        if (total > RescaleAbove) {
            total = 0;
            for (size_t i = 0; i < _events.size(); ++i) {
                _events[i].Chance = numbers::CeilToInt(static_cast<float>(_events[i].Chance) * 0.01f);
                chances[i] = _events[i].Chance;
                total += _events[i].Chance;
            }
        }
        totalChance = static_cast<int>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<int>::max()));
        Data::SetIntArray("EventChances", chances);

        // The list runs from oldest to newest: the first entry drops out and the new event goes to
        // the end, so the length stays the same.
        std::vector<int> stored = Data::GetIntArray("last_random_events");
        if (stored.size() != HistoryLength) stored.assign(HistoryLength, -1);
        stored.erase(stored.begin());
        stored.push_back(chosen);
        Data::SetIntArray("last_random_events", stored);
    } catch (const std::exception&) {
        // An exception from the draw or the action is logged with the values reached so far and
        // goes no further up the daily tick.
        fail();
    }
}

// Starts one event directly, without countdown, chance or history, and leaves the weights as they
// are. It refuses while another event holds the game.
bool RandomEvents::ForceEvent(int index) {
    if (index < 0 || index >= static_cast<int>(_events.size()) || _pauseHeld > 0) return false;
    Event& row = _events[static_cast<size_t>(index)];
    if (!row.Action || !row.Action()) return false;
    ShowEvent(row);
    HoldPause();
    return true;
}

void RandomEvents::ShowEvent(const Event& row) {
    if (row.MiniGame) return;  // the mini-game opened its own screen
    if (!row.IsDilemma) {
        ShowRandomEventPanel(row.Background);
        return;
    }
    ShowOnly(dilemmaBackgrounds, row.Background);
    _shownAnswers = std::clamp(row.DilemmaVariants, 0, 4);
    // Without answers there is nothing to choose, so the panel starts in its result state, in
    // which cancelling is allowed.
    _resultMode = _shownAnswers == 0;
    for (int i = 0; i < 4; ++i)
        if (auto* button = dilemmaButtons[static_cast<size_t>(i)].Get()) button->Owner()->SetActive(i < _shownAnswers);
    if (auto* close = dilemmaCloseButton.Get()) close->Owner()->SetActive(_shownAnswers == 0);
    _dilemmaOpen = true;
    if (auto* stack = ui::PanelStack::Current(); stack && dilemmaPanel.Get()) {
        // Focus starts on the first answer, or on the close button when there are no answers.
        stack->SetFirstSelected(dilemmaPanel.Get(), _shownAnswers > 0 ? dilemmaButtons[0]->Owner()
                                                                      : (dilemmaCloseButton.Get() ? dilemmaCloseButton->Owner() : nullptr));
        stack->SetOnCancel(dilemmaPanel.Get(), [this] { CancelDilemma(); });
    }
    OpenGroup(dilemmaPanel.Get());
}

void RandomEvents::ShowRandomEventPanel(int background) {
    ShowOnly(randomEventBackgrounds, background);
    _eventOpen = true;
    if (auto* stack = ui::PanelStack::Current(); stack && randomEventPanel.Get()) {
        stack->SetOnCancel(randomEventPanel.Get(), [this] { CloseRandomEvent(); });
        if (auto* close = randomEventCloseButton.Get()) stack->SetFirstSelected(randomEventPanel.Get(), close->Owner());
    }
    OpenGroup(randomEventPanel.Get());
}

// Counts the holds. The speed buttons are locked by the first one, while the clock is told about
// each.
void RandomEvents::HoldPause() {
    if (_pauseHeld++ == 0) LockSpeedButtons(true);
    if (auto* clock = TimeController::Instance()) clock->Panel(true);
}

void RandomEvents::ReleasePause() {
    // A release without a hold is ignored, which keeps the clock's Panel(true) and Panel(false)
    // calls in pairs.
    if (_pauseHeld <= 0) return;
    --_pauseHeld;
    if (_pauseHeld == 0) LockSpeedButtons(false);
    if (auto* clock = TimeController::Instance()) clock->Panel(false);
}

void RandomEvents::CloseRandomEvent() {
    if (!_eventOpen) return;  // a second close during the fade-out
    _eventOpen = false;
    CloseGroup(randomEventPanel.Get());
    ReleasePause();
}

// The open flag lets one close through, so the pause is released once. What the dilemma asked
// about is cleared for the next one.
void RandomEvents::CloseDilemma() {
    if (!_dilemmaOpen) return;
    _dilemmaOpen = false;
    _resultMode = false;
    _askedMember.reset();
    _askedSystem.clear();
    CloseGroup(dilemmaPanel.Get());
    ReleasePause();
}

void RandomEvents::CancelDilemma() {
    if (!_dilemmaOpen || !_resultMode) return;  // the answers wait for a choice
    // Pressing the visible close button runs whatever is attached to it, as a click would; without
    // one the panel is closed directly.
    if (auto* close = dilemmaCloseButton.Get(); close && close->Owner()->ActiveInHierarchy())
        close->Press();
    else
        CloseDilemma();
}

// Presses on a closed panel, after an answer has led to the result, or beyond the answers shown
// are dropped.
void RandomEvents::ClickDilemmaButton(int index) {
    if (!_dilemmaOpen || _resultMode || index < 0 || index >= _shownAnswers || !_dilemmaAction) return;
    // The handler may replace itself; call a copy.
    auto action = _dilemmaAction;
    action(index);
}

// Switches to the result: the answers disappear and the selection moves to the close button, since
// the selected answer is no longer active.
void RandomEvents::CloseDilemmaButtons() {
    _resultMode = true;
    for (auto& button : dilemmaButtons)
        if (auto* b = button.Get()) b->Owner()->SetActive(false);
    if (auto* close = dilemmaCloseButton.Get()) {
        close->Owner()->SetActive(true);
        engine::EventSystem::Instance().SetSelectedGameObject(close->Owner());
    }
}

// Surplus button texts are ignored. The handler later receives the answer's index, counted from 0.
void RandomEvents::InitializeDilemma(const std::string& title, const std::vector<std::string>& buttonTexts,
                                     std::function<void(int)> handler) {
    SetText(dilemmaText.Get(), title);
    for (size_t i = 0; i < buttonTexts.size() && i < dilemmaButtonTexts.size(); ++i) SetText(dilemmaButtonTexts[i].Get(), buttonTexts[i]);
    _dilemmaAction = std::move(handler);
}

void RandomEvents::SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Corrects the total by the difference: with a total of 300, changing 25 to 10 gives 285. The
// change stays in memory until the chances are written.
void RandomEvents::SetWeight(int index, int value) {
    if (index < 0 || index >= static_cast<int>(_events.size())) return;
    const size_t i = static_cast<size_t>(index);
    value = std::max(value, 0);
    const std::int64_t total = static_cast<std::int64_t>(totalChance) - _events[i].Chance + value;
    chances[i] = value;
    _events[i].Chance = value;
    totalChance = static_cast<int>(std::clamp<std::int64_t>(total, 0, std::numeric_limits<int>::max()));
}

void RandomEvents::WriteChances() { Data::SetIntArray("EventChances", chances); }

// The fraction is dropped: 3,333 raised by 10 percent gives 3,666. A result below the old salary
// is replaced by the old salary.
int RandomEvents::RaisedSalary(int salary, int percent) {
    // s x (100 + p) overflows 32 bits above about 14 million: the raise is computed in 64 bits.
    const std::int64_t raised = static_cast<std::int64_t>(salary) * (100 + percent) / 100;
    if (raised < salary) return salary;
    return static_cast<int>(std::min<std::int64_t>(raised, MaxSalary));
}

bool RandomEvents::HackerAtackEvent() {
    const std::int64_t balance = Data::GetLong("Balance", 0);
    // The stake below is at least 10,000, so a smaller balance could not cover it.
    if (balance < 10'000) return false;
    auto* holder = MiniGamesController::Instance;
    HackerAttackMiniGame* attack = holder ? holder->hackerAttack.Get() : nullptr;
    if (!attack || attack->Running()) return false;
    // The stake is 5 to 20 percent of the balance, held between 10,000 and 100,000,000. A balance
    // of 50,000 at 10 percent gives 5,000, which the limit raises to 10,000.
    const std::int64_t stake = ToThousands(std::clamp<std::int64_t>(
        numbers::ToLong(Rng().RangeFloat(0.05f, 0.2f) * static_cast<float>(balance)), 10'000, 100'000'000));
    attack->StartHackersAttack(stake);
    AudioController::PlaySound("virus");
    return true;
}
