#pragma once
// The mock desktop's calendar: a month of the device's own (Gregorian) calendar, Monday first, today in
// red; sideways swipes change the month from app level 2, and a day takes a note at level 3. Notes
// last as long as the screen and are never stored.
#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Image;
class InputField;
class ScrollRect;
class Text;
}  // namespace engine

class OSApp;

class CalendarApp : public engine::Component {
public:
    struct Date {
        int year = 1970, month = 1, day = 1;
        bool operator==(const Date&) const = default;
    };
    struct Notes {
        CalendarApp::Date Date;
        std::string Note;
    };
    // One day cell.
    struct DateCell {
        engine::Ref<engine::Image> bg;
        engine::Ref<engine::GameObject> button;
        engine::Ref<engine::Text> text;
        engine::Ref<engine::GameObject> isNoted;
    };

    static CalendarApp* Build(OSApp* window, engine::GameObject* content);

    // The days of a month in the Gregorian calendar (leap years included).
    static int DaysInMonth(int year, int month);
    // The dates shown for a month: from the Monday on or before its 1st to its last day.
    static std::vector<Date> MonthDates(int year, int month);

    engine::Ref<engine::GridLayoutGroup> dateParent;
    std::vector<DateCell> _buttons;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::Text> titleDate;
    engine::Ref<engine::GameObject> contentScroll, arrow, monthView;
    engine::Ref<engine::GameObject> notesElement;
    engine::Ref<engine::InputField> noteInput;
    std::vector<Notes> _notesData;
    std::vector<Date> _visibleDates;
    engine::Ref<OSApp> _osApp;
    bool _isLight = true;
    bool _dateUpdate = true;
    int _month = 1, _year = 1970;
    int _numberDayBuf = 0;
    int _level = 0, _designLevel = 0;
    static constexpr std::array<const char*, 12> _months{"January", "February", "March",     "April",   "May",      "June",
                                                         "July",    "August",   "September", "October", "November", "December"};

    void OpenApp(int appDesignLevel, bool isLight);
    void CloseApp();
    void SetDate();
    void CreateDates(const std::vector<Date>& dates);
    void ChangeMonth(int id);
    void ScrollViewChanged(engine::Vector2 pos);
    void OnButtonClick(int buttonIndex);
    void ShowNotes(int numberDay);
    void HideNotes();
    bool NotesOpen() const;

private:
    bool _listening = false;
};
