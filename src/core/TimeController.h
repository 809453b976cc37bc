#pragma once
// The game clock of the game screen: the calendar, the player's time speed, the counting pause that every
// modal panel shares, and the day tick through which every simulated subsystem advances. The calendar
// moves only through the tick, so the order of its hooks is part of the game's rules.
#include <array>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include <functional>
#include <vector>

#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class TimeController : public engine::Singleton<TimeController> {
public:
    static constexpr std::array<int, 12> MONTH_DAYS_ARRAY = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

    // Calendar and speed, shared by every screen; set again from the save when the game screen starts.
    static int TactSpeed;
    static int Day;
    static int Month;
    static int Year;
    static int TotalDays;
    static bool MonthBackUp;  // finance: the month's expenses were booked during this tick
    static bool Save;         // finance: the month-end charge lost the game

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The game screen's start: reads the date from the save and starts paused.
    void StartClock();
    // Per-frame countdown and the waiting half of a running tick (Update with the frame's length).
    void Frame(float deltaSeconds);

    // Counting pause: true when a pausing panel opens, false when it closes.
    void Panel(bool open);
    // 0 pause, 1 normal, 2 fast; restarts the day's countdown at a full day.
    void TimeScaleButton(int speed);

    static std::string GetDateString();
    static int GetTotalDays() { return TotalDays; }
    // Moves the calendar to a date (the sandbox's date editor; the caller checks it): day, month, year,
    // the day number, the month's length, and the save's "day", "month", "year" and "TotalDays".
    static void SetDate(int day, int month, int year);
    // The length of the current month: the day tick ends the month on this day.
    static int MonthDays() { return _monthDays; }
    static int GetTotalDays(int day, int month, int year);
    // A stored "day.month.year" text; 0 when it is not three whole numbers.
    static int GetTotalDays(std::string_view date);

    void EndYear();
    void EmployeesAgeUpdate();
    // The rating prompt's button: the game's store page, and no further prompting.
    void OpenAppPage();

    bool InTick() const { return _inTick; }
    int PanelCount() const { return _panel; }
    float NextDay() const { return _nextDay; }
    // Real seconds per game day at the current speed ("TimeFlowSpeed" at 0 or below counts as 1).
    float DayLength() const;

    // The rating prompt's close control: hides the prompt and ends its pause.
    void CloseRatePanel();

    // Set up with the screen: the three speed buttons (index = speed), the marker under the selected one,
    // the store-rating prompt and the buttons' colours.
    std::vector<engine::Ref<engine::Image>> tactSpeedButtons;
    engine::Ref<engine::GameObject> timeUnderline;
    engine::Ref<engine::GameObject> ratePanel;
    engine::Color buttonActiveColor = engine::Color::FromBytes(255, 255, 255, 255);
    engine::Color buttonInactiveColor = engine::Color::FromBytes(255, 255, 255, 100);

private:
    void ShowSpeed(int speed);
    void FirstStep();
    void SecondStep();
    void FinishTick();
    // Runs one hook; a fault is logged and reported and the tick goes on.
    void Run(DayTickHook hook);
    template <typename F>
    void Call(const char* name, F&& hook);
    void ReportFault(const char* name, const std::exception* error);

    static int _monthDays;

    std::array<float, 3> _tactSpeeds = {0.0f, 2.0f, 1.0f};
    int _panel = 0;
    int _panelTactSpeed = 0;
    float _nextDay = 1.0f;
    bool _inTick = false;
    Data::SaveHold _saveHold;
    bool _waitingForNews = false;
    DayTickHooks::Task _newsTask;
};
