/*
 * Runs the calendar as a small state machine driven by Frame. When the countdown in _nextDay has
 * run out, FirstStep advances the date and starts the news task; later frames poll that task, then
 * SecondStep and FinishTick complete the day, save if asked and unlock. The date lives in statics
 * and is mirrored into the save's integers, so StartClock has to read it back before the first
 * tick. A panel stops the countdown by setting the speed to 0, but a tick already begun still runs
 * to its end.
 */
#include "core/TimeController.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "platform/BuildSettings.h"
#include "platform/Analytics.h"

int TimeController::TactSpeed = 0;
int TimeController::Day = 1;
int TimeController::Month = 1;
int TimeController::Year = 2012;
int TimeController::TotalDays = 1;
bool TimeController::MonthBackUp = false;
bool TimeController::Save = false;
int TimeController::_monthDays = 31;

namespace {
// A month outside 1 to 12 counts as 31 days, so a bad stored value cannot index past the table.
// February has 28 days in every year.
int MonthLength(int month) {
    if (month < 1 || month > 12) return 31;
    return TimeController::MONTH_DAYS_ARRAY[static_cast<size_t>(month - 1)];
}
}  // namespace

void TimeController::Awake() { ClaimScreenInstance(); }

void TimeController::Start() { StartClock(); }

void TimeController::Update() { Frame(engine::Time::DeltaTime()); }

void TimeController::OnDestroy() {
    // Leaving the game screen while a tick waits: the tick's last step never runs, so release what it holds.
    // The half-finished day is not saved; the last complete save stays in storage.
    if (_inTick) {
        _inTick = false;
        _waitingForNews = false;
        _newsTask = nullptr;
        MonthBackUp = false;
        Save = false;
        _saveHold.Give();
    }
}

void TimeController::StartClock() {
    // The month is read first because its length is derived from it. An empty save starts on
    // 1.1.2012 as day 1, the same number GetTotalDays gives for that date.
    Month = Data::GetInt("month", 1);
    _monthDays = MonthLength(Month);
    Day = Data::GetInt("day", 1);
    Year = Data::GetInt("year", 2012);
    TotalDays = Data::GetInt("TotalDays", 1);
    _panel = 0;
    _inTick = false;
    _waitingForNews = false;
    TimeScaleButton(0);
}

float TimeController::DayLength() const {
    float factor = Data::GetFloat("TimeFlowSpeed", 1.0f);
    // A factor of 0, below 0, infinite or not a number would stop, reverse or race the calendar.
    if (!(factor > 0.0f) || !std::isfinite(factor)) factor = 1.0f;
    // TimeScaleButton keeps the index within 0 to 2. At speed 1 a factor of 2 gives 2.0 / 2 = 1
    // second a day; at speed 0 the result is 0, which Frame does not look at while paused.
    return _tactSpeeds[static_cast<size_t>(TactSpeed)] / factor;
}

void TimeController::TimeScaleButton(int speed) {
    TactSpeed = speed >= 2 ? 2 : speed <= 0 ? 0 : 1;
    // A running speed drops whatever pauses are counted, so the next panel to open counts as the
    // first and remembers the speed anew.
    if (TactSpeed != 0) _panel = 0;
    _nextDay = DayLength();
    ShowSpeed(TactSpeed);
}

void TimeController::ShowSpeed(int speed) {
    for (size_t i = 0; i < tactSpeedButtons.size(); ++i) {
        engine::Image* button = tactSpeedButtons[i].Get();
        if (!button) continue;
        // A tween on the same colour replaces the previous one, so the selected button goes straight to active.
        const engine::Color target = static_cast<int>(i) == speed ? buttonActiveColor : buttonInactiveColor;
        engine::Tweens::Colour([button] { return button->GetColor(); },
                               [button](engine::Color c) { button->SetColor(c); }, target, 0.25f, button, button,
                               "color")
            .SetEase(engine::Ease::InOutSine);
    }
    engine::GameObject* underline = timeUnderline.Get();
    if (underline && speed >= 0 && static_cast<size_t>(speed) < tactSpeedButtons.size()) {
        if (engine::Image* selected = tactSpeedButtons[static_cast<size_t>(speed)].Get()) {
            const float x = selected->Owner()->Transform().AnchoredPosition().x;
            engine::Tweens::AnchorPosX(&underline->Transform(), x, 0.25f).SetEase(engine::Ease::OutQuad);
        }
    }
}

void TimeController::Panel(bool open) {
    if (open) {
        // Only the first panel remembers the speed, since a second one would find 0 and the clock
        // would stay paused. From speed 2, two panels opening and closing take the count through
        // 1, 2, 1, 0, and the last close brings speed 2 back.
        if (_panel == 0) {
            _panelTactSpeed = TactSpeed;
            TimeScaleButton(0);
        }
        ++_panel;
        return;
    }
    // With automatic resuming off, a close changes neither the speed nor the count; the clock
    // waits until a running speed is chosen, which clears the count.
    if (!Data::GetBoolSetting("AutoResuming", true)) return;
    --_panel;
    if (_panel <= 0) {
        TimeScaleButton(_panelTactSpeed);
        // TimeScaleButton clears the count only for a running speed, so a count below 0 is brought
        // back here when the remembered speed was 0.
        _panel = 0;
    }
}

void TimeController::Frame(float deltaSeconds) {
    if (_waitingForNews) {
        // Polled once per frame, never on the frame that started the tick.
        bool done = true;
        // Without a task, or with one that throws, done stays true, so the tick moves on instead
        // of waiting forever.
        if (_newsTask) {
            try {
                done = _newsTask();
            } catch (const std::exception& error) {
                ReportFault("News.DailyUpdate", &error);
            } catch (...) {
                ReportFault("News.DailyUpdate", nullptr);
            }
        }
        if (done) SecondStep();
        return;
    }
    if (TactSpeed < 1 || _inTick) return;
    // A frame either counts down or ticks. A day of 1.0 second at 0.4 seconds a frame goes 0.6,
    // 0.2, -0.2, and the fourth frame starts the tick; the overshoot is not carried over.
    if (_nextDay > 0.0f) {
        bool training = false;
        Call("TrainingController.IsTraining", [&] { training = DayTickHooks::Instance().IsTraining(); });
        _nextDay -= deltaSeconds;
        // Training runs the countdown at one and a half times the pace: a frame of 0.1 seconds
        // takes off 0.15.
        if (training) _nextDay -= deltaSeconds * 0.5f;
        return;
    }
    FirstStep();
}

void TimeController::ReportFault(const char* name, const std::exception* error) {
    const std::string what = error ? error->what() : "unknown fault";
    CustomDebug::LogError(std::string("Day tick: ") + name + " failed: " + what);
    platform::Analytics::Instance().RecordError(std::string("Day tick hook failed: ") + name + ": " + what, "day tick");
}

void TimeController::Run(DayTickHook hook) {
    // A copy: a hook may unsubscribe itself (or destroy its component) while it runs.
    if (auto call = DayTickHooks::Instance().Get(hook)) Call(DayTickHooks::Name(hook), call);
}

// Each call has its own try block, so a failing subsystem loses only its own share of the day and
// the ones after it still run.
template <typename F>
void TimeController::Call(const char* name, F&& hook) {
    try {
        hook();
    } catch (const std::exception& error) {
        ReportFault(name, &error);
    } catch (...) {
        ReportFault(name, nullptr);
    }
}

void TimeController::FirstStep() {
    auto& hooks = DayTickHooks::Instance();
    _inTick = true;
    // Cleared before any hook runs, so a request that FinishTick finds was made during this tick.
    MonthBackUp = false;
    Save = false;
    try {
        // Saving stays locked from here to FinishTick, so a save cannot catch a half-advanced day.
        _saveHold.Take();
        Data::AddInt("GameDays", 1, 0);
        Data::AddIntSetting("GameDays", 1, 0);
        Call("PathToGlory.AddXp", [] { ProgressionHooks::AddXp(1); });
        _nextDay = DayLength();
        ++TotalDays;
        Call("DailyQuests.ProgressDailyQuest", [] { ProgressionHooks::ProgressDailyQuest(2, 1, -1); });
        Data::SetInt("TotalDays", TotalDays);

        if (Day < _monthDays) {
            ++Day;
        } else {
            // The month-end hooks still see the month's last day.
            Run(DayTickHook::FinanceMonthlyUpdate);
            Run(DayTickHook::CompaniesRatingMonthlyUpdate);
            Run(DayTickHook::StatisticMonthlyUpdate);
            if (Month < 12) {
                Day = 1;
                ++Month;
                _monthDays = MonthLength(Month);
            } else {
                // The year-end hooks see the new year while day and month still read 31.12.
                _monthDays = 31;
                ++Year;
                Run(DayTickHook::TestingToolsEndYear);
                Run(DayTickHook::StatisticYearUpdate);
                Call("TimeController.EndYear", [this] { EndYear(); });
                Day = 1;
                Month = 1;
            }
            Data::SetInt("year", Year);
            Data::SetInt("month", Month);
        }
        Data::SetInt("day", Day);

        // One running timer of the three is enough to skip the employees' day; finance below runs
        // regardless.
        if (Data::GetInt("DowntimeTimer", 0) == 0 && Data::GetInt("EmployeesStrikeTimer", 0) == 0 &&
            Data::GetInt("TeambuildingTimer", 0) == 0) {
            Run(DayTickHook::EmployeesDailyUpdate);
        }
        Run(DayTickHook::FinanceDailyUpdate);
        _newsTask = nullptr;
        // The news gets the new date, month first. Its task is only stored here, and Frame polls
        // it from the next frame on.
        if (auto news = hooks.News()) Call("News.DailyUpdate", [&] { _newsTask = news(Month, Day); });
    } catch (const std::exception& error) {
        // Only the store itself can land here; the tick still ends and unlocks.
        ReportFault("day tick", &error);
    }
    // Set even after a fault, because only SecondStep leads on to FinishTick, which gives back the
    // hold and clears _inTick.
    _waitingForNews = true;
}

void TimeController::SecondStep() {
    _waitingForNews = false;
    _newsTask = nullptr;
    auto& hooks = DayTickHooks::Instance();
    try {
        Run(DayTickHook::RandomEventsDailyUpdate);
        Run(DayTickHook::UIControllerDailyUpdate);
        Run(DayTickHook::FactoryDailyUpdate);
        Run(DayTickHook::TrainingDailyUpdate);

        // The count starts at 1, so the weekly hooks run on days 6, 13, 20 and so on.
        if (TotalDays % 7 == 6) {
            Run(DayTickHook::MarketingWeeklyUpdate);
            Run(DayTickHook::FinanceWeeklyUpdate);
            Run(DayTickHook::EmployeesWeeklyUpdate);
            Run(DayTickHook::StatisticWeeklyUpdate);
        }

        bool training = false;
        Call("TrainingController.IsTraining", [&] { training = hooks.IsTraining(); });
        if (!training && TotalDays >= 500 && !Data::GetBoolSetting("Rated", false)) {
            // Stored as the prompt opens, so closing it without rating also ends the prompting.
            Data::SetBoolSetting("Rated", true);
            if (auto* panel = ratePanel.Get()) panel->SetActive(true);
            Panel(true);
        }
    } catch (const std::exception& error) {
        ReportFault("day tick", &error);
    }
    FinishTick();
}

void TimeController::FinishTick() {
    // Unlocking, the tick's own save and clearing the flag always run, whatever failed before.
    try {
        _saveHold.Give();  // only the tick's own hold: a release or a first release keeps saving locked
        // A month backup takes the place of the plain save when both are asked for. Either has to
        // come after the hold is given back, or it would still be locked.
        if (MonthBackUp) {
            Data::MonthBackup();
            MonthBackUp = false;
        } else if (Save) {
            Data::Save();
            Save = false;
        }
    } catch (const std::exception& error) {
        ReportFault("end-of-day save", &error);
    }
    _inTick = false;
}

void TimeController::EndYear() {
    Run(DayTickHook::NewsResetReleaseId);
    Data::SetInt("ReleaseId", 0);
    EmployeesAgeUpdate();
    Data::DeleteLong("YearRevenue");
    Data::DeleteLong("YearSpent");
    Data::DeleteLong("YearCopiesSold");
    // Revenue starts the year as a stored 0, while the other two totals stay absent until
    // something writes them.
    Data::SetLong("YearRevenue", 0);
    // FirstStep has already raised the year, so the event names the one that begins.
    const std::string year = std::to_string(Year);
    platform::Analytics::Instance().LogEvent("new_year", {{"year", year}});
    platform::Analytics::Instance().SetUserProperty("playing_year", year);
}

void TimeController::EmployeesAgeUpdate() {
    for (auto& employee : Data::MyEmployees) employee.age += 1;
}

void TimeController::OpenAppPage() {
    const auto& settings = platform::BuildSettings::Get();
    std::string link = settings.Link("store_page");
    if (link.empty()) link = "https://play.google.com/store/apps/details?id=" + settings.applicationId;
    engine::Device::OpenURL(link);
    Data::SetBoolSetting("Rated", true);
}

void TimeController::CloseRatePanel() {
    if (auto* panel = ratePanel.Get()) panel->SetActive(false);
    // Gives back the pause that SecondStep took when it opened the prompt.
    Panel(false);
}

std::string TimeController::GetDateString() {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%d", Day, Month, Year);
    return buffer;
}

void TimeController::SetDate(int day, int month, int year) {
    Day = day;
    Month = month;
    Year = year;
    TotalDays = GetTotalDays(day, month, year);
    _monthDays = MonthLength(month);
    Data::SetInt("year", Year);
    Data::SetInt("month", Month);
    Data::SetInt("day", Day);
    Data::SetInt("TotalDays", TotalDays);
}

int TimeController::GetTotalDays(int day, int month, int year) {
    int before = 0;
    for (int m = 1; m < month && m <= 12; ++m) before += MONTH_DAYS_ARRAY[static_cast<size_t>(m - 1)];
    // 734380 is 365 * 2012, which makes 1.1.2012 day 1. For 1.3.2013 the sum is 1 + 734745 -
    // 734380 + 59 = 425.
    return day + 365 * year - 734380 + before;
}

int TimeController::GetTotalDays(std::string_view date) {
    int parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int i = 0; i < 3; ++i) {
        // The last piece runs to the end of the text, so a third dot lands in it and fails the
        // full-length check below. "05.03.2012" gives 5, 3 and 2012, which is day 64.
        const size_t dot = i < 2 ? date.find('.', start) : date.size();
        if (dot == std::string_view::npos) return 0;
        const std::string_view piece = date.substr(start, dot - start);
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), parts[i]);
        if (ec != std::errc() || end != piece.data() + piece.size()) return 0;
        start = dot + 1;
    }
    return GetTotalDays(parts[0], parts[1], parts[2]);
}
