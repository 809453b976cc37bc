/*
 * Shows one month as a grid of day buttons and lets a day carry a text note. SetDate is the
 * centre: whatever changes the month, the theme or the notes ends there, and it rebuilds the
 * title, the date list and the buttons from _year, _month and _notesData. A button knows just its
 * index, which ShowNotes looks up in _visibleDates, so list and buttons must be rebuilt together.
 * Leaving a note through HideNotes is what stores it, also when the window closes.
 */
#include "previews/CalendarApp.h"

#include <algorithm>
#include <chrono>

#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;

namespace {
const Color kInk{0.196f, 0.196f, 0.196f, 1};
// Monday comes first, matching the order in which MonthDates fills the rows.
constexpr std::array<const char*, 7> kWeekdays{"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"};
// Shared by the weekday headings and the grid, so that the columns line up.
constexpr Vector2 kCell{78, 38};
}  // namespace

// A month outside 1..12 gives 30 instead of reading past the table. Century years are leap only
// when divisible by 400: 2000 has 29 days in February, 1900 has 28.
int CalendarApp::DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 30;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[static_cast<std::size_t>(month - 1)];
}

// Lists the month from the Monday on or before its first day up to its last day, with no days of
// the next month. September 2024 begins on a Sunday, so fromMonday is (7 + 6) % 7 = 6: the list
// starts on 26 August and has 36 dates. The month must be within 1..12 for the calendar arithmetic
// to hold.
std::vector<CalendarApp::Date> CalendarApp::MonthDates(int year, int month) {
    using namespace std::chrono;
    // The chrono names are written in full because the parameters year and month hide them.
    const sys_days first{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} / std::chrono::day{1}};
    const unsigned fromMonday = (weekday{first}.iso_encoding() + 6) % 7;  // Monday 0 .. Sunday 6
    std::vector<Date> dates;
    for (sys_days d = first - days{fromMonday}; d < first + days{DaysInMonth(year, month)}; d += days{1}) {
        const year_month_day ymd{d};
        dates.push_back({static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                         static_cast<int>(static_cast<unsigned>(ymd.day()))});
    }
    return dates;
}

CalendarApp* CalendarApp::Build(OSApp* window, GameObject* content) {
    auto* app = window->Owner()->AddComponent<CalendarApp>();
    app->_osApp = window;
    const auto now = engine::Device::LocalNow();
    // The device's date is taken here once; opening the window again keeps the month that was last
    // shown.
    app->_month = now.month;
    app->_year = now.year;
    Ref<CalendarApp> ref(app);
    window->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* a = ref.Get()) a->OpenApp(level, light);
    });
    window->OnAppClosedAction.AddListener([ref] {
        if (auto* a = ref.Get()) a->CloseApp();
    });

    auto* title = P::Label(content, "Title", "", 24, {0, -30}, {500, 40}, Color::Black(), TextAnchor::MiddleCenter, {0.5f, 1});
    title->SetFont("Sans Bold");
    app->titleDate = title;
    window->fontTexts.emplace_back(title);

    // The month view: dragged sideways to change the month.
    auto* view = P::Stretched(content, "Month");
    view->Transform().SetOffsetMax({0, -56});
    view->AddComponent<engine::RectMask2D>();
    app->monthView = view;
    auto* scrolled = P::Stretched(view, "Content");
    app->contentScroll = scrolled;
    auto* hit = scrolled->AddComponent<engine::Image>();
    // Alpha 0 keeps this image unseen while it covers the whole content.
    hit->SetColor(Color{1, 1, 1, 0});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&scrolled->Transform());
    scroll->SetVertical(false);
    // Off until OpenApp allows swipes for the app's level.
    scroll->SetHorizontal(false);
    // The content is as large as its view, so there is nothing to scroll. The elastic mode lets it
    // be pulled aside and spring back, and ScrollViewChanged depends on both movements.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Elastic);
    scroll->SetInertia(false);
    app->scrollView = scroll;
    // Seven cells of 78 and six gaps of 20 make 666. The gap must equal the horizontal spacing set
    // in CreateDates, or the headings drift away from their columns.
    const float width = 7 * kCell.x + 6 * 20;
    for (std::size_t i = 0; i < kWeekdays.size(); ++i) {
        auto* day = P::Label(scrolled, std::string("Weekday") + kWeekdays[i], kWeekdays[i], 15,
                             {-width / 2 + kCell.x / 2 + static_cast<float>(i) * (kCell.x + 20), -14}, {kCell.x, 24}, Color{0.5f, 0.5f, 0.5f, 1},
                             TextAnchor::MiddleCenter, {0.5f, 1});
        window->fontTexts.emplace_back(day);
    }
    auto* grid = P::Child(scrolled, "Dates", {0, -36}, {width, 300}, {0.5f, 1});
    grid->Transform().SetPivot({0.5f, 1});
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize(kCell);
    // With seven columns and a list that starts on a Monday, a date falls under its weekday
    // without further placing.
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, 7);
    app->dateParent = layout;
    // The arrows that change the month, shown where swipes do.
    auto* arrows = P::Stretched(content, "Arrows");
    app->arrow = arrows;
    // Makes one arrow; step is what ChangeMonth adds, and turn rotates the shared back glyph to
    // point right for the next month. The lambda borrows Build's locals, but the click callback
    // copies what it needs.
    auto arrowButton = [&](const char* name, float x, Vector2 anchor, int step, float turn) {
        auto* button = P::Sliced(arrows, name, {x, -30}, {40, 36}, 3, Color{0, 0, 0, 0.07f}, anchor);
        auto* glyph = P::Picture(button->Owner(), "Glyph", P::Sprite("back"), {0, 0}, {18, 18}, Color::Black());
        glyph->Owner()->Transform().SetRotation(turn);
        window->themeImages.emplace_back(glyph);
        window->themeLightColors.push_back(Color{0.2f, 0.2f, 0.2f, 1});
        window->themeDarkColors.push_back(Color::White());
        window->themeImages.emplace_back(button);
        window->themeLightColors.push_back(Color{0, 0, 0, 0.07f});
        window->themeDarkColors.push_back(Color{1, 1, 1, 0.1f});
        P::MakeButton(button, [ref, step] {
            if (auto* a = ref.Get()) a->ChangeMonth(step);
        });
    };
    arrowButton("Previous", 40, {0, 1}, -1, 0);
    arrowButton("Next", -40, {1, 1}, 1, 180);

    // The note of a day.
    auto* notes = P::Stretched(content, "Notes");
    app->notesElement = notes;
    auto* back = P::Sliced(notes, "Back", {40, -30}, {44, 36}, 3, Color{0, 0, 0, 0.07f}, {0, 1});
    auto* glyph = P::Picture(back->Owner(), "Glyph", P::Sprite("back"), {0, 0}, {18, 18}, Color::Black());
    window->themeImages.emplace_back(glyph);
    window->themeLightColors.push_back(Color{0.2f, 0.2f, 0.2f, 1});
    window->themeDarkColors.push_back(Color::White());
    P::MakeButton(back, [ref] {
        if (auto* a = ref.Get()) a->HideNotes();
    });
    auto* field = P::Field(notes, "Note", {0, -40}, {-80, -100}, 20, false);
    // Once the anchors stretch the field, its size comes from the offsets: margins of 40 at the
    // sides, 30 below and 70 above, where the back button sits.
    field->Owner()->Transform().SetAnchors({0, 0}, {1, 1});
    field->Owner()->Transform().SetOffsetMin({40, 30});
    field->Owner()->Transform().SetOffsetMax({-40, -70});
    field->SetCharacterLimit(400);
    if (auto* text = field->Owner()->GetComponentInChildren<engine::Text>(true)) {
        text->SetAlignment(TextAnchor::UpperLeft);
        text->SetWrap(true);
        text->Owner()->Transform().Stretch();
        text->Owner()->Transform().SetOffsetMin({14, 10});
        text->Owner()->Transform().SetOffsetMax({-14, -10});
        window->themeTexts.emplace_back(text);
        window->themeTextLightColors.push_back(kInk);
        window->themeTextDarkColors.push_back(Color::White());
        window->fontTexts.emplace_back(text);
    }
    window->themeImages.emplace_back(field->Owner()->GetComponent<engine::Image>());
    window->themeLightColors.push_back(Color{0, 0, 0, 0.06f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.08f});
    app->noteInput = field;
    notes->SetActive(false);
    // Comes last because it needs the title, the grid and the starting month set above.
    app->SetDate();
    return app;
}

bool CalendarApp::NotesOpen() const { return notesElement && notesElement->ActiveSelf(); }

void CalendarApp::SetDate() {
    // The old day buttons go first, otherwise the new month would be added behind them in the
    // grid.
    for (auto& cell : _buttons)
        if (cell.button) GameObject::Destroy(cell.button.Get());
    _buttons.clear();
    // The clamp protects the index into the month names.
    if (titleDate) titleDate->SetText(std::to_string(_year) + ", " + _months[static_cast<std::size_t>(std::clamp(_month, 1, 12) - 1)]);
    // Filled before the buttons are made, as their indices refer to this list.
    _visibleDates = MonthDates(_year, _month);
    CreateDates(_visibleDates);
}

void CalendarApp::CreateDates(const std::vector<Date>& dates) {
    auto* grid = dateParent.Get();
    if (!grid) return;
    // More than 35 dates need a sixth row. Halving the row gap keeps that grid at 6 * 38 + 5 * 5 =
    // 253 high, against 230 for five rows with the wider gap.
    grid->SetSpacing(dates.size() > 35 ? Vector2{20, 5} : Vector2{20, 10});
    auto* shell = OSPreview::Instance;
    const auto now = engine::Device::LocalNow();
    const Date today{now.year, now.month, now.day};
    const std::string font = shell ? shell->font : std::string("Sans");
    Ref<CalendarApp> ref(this);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const Date& date = dates[i];
        auto* bg = P::Sliced(grid->Owner(), "Day" + std::to_string(i), {0, 0}, kCell, 3, _isLight ? Color{0, 0, 0, 0.05f} : Color{1, 1, 1, 0.07f});
        bg->SetPixelsPerUnitMultiplier(_designLevel == 0 ? 100.0f : _designLevel == 1 ? 7.0f : 3.0f);
        const int index = static_cast<int>(i);
        P::MakeButton(bg, [ref, index] {
            if (auto* a = ref.Get()) a->OnButtonClick(index);
        });
        auto* noted = P::Sliced(bg->Owner(), "Noted", {-10, 10}, {8, 8}, 1, Color{0.25f, 0.55f, 1.0f, 1}, {1, 0});
        // The small dot marks a date that has a note.
        noted->Owner()->SetActive(std::any_of(_notesData.begin(), _notesData.end(), [&](const Notes& n) { return n.Date == date; }));
        auto* label = P::Label(bg->Owner(), "Number", std::to_string(date.day), 18, {0, 0}, kCell, Color::Black());
        Color ink = _isLight ? (_designLevel == 0 ? Color::Black() : kInk) : Color::White();
        // The order of these two tests matters: today turns red, but a day of another month is
        // grey even if it is today. Looking at October 2024 on 30 September shows the leading 30
        // in grey.
        if (date == today) ink = Color{1, 0, 0, 1};
        if (date.month != _month) ink = Color{0.5f, 0.5f, 0.5f, 1};
        label->SetColor(ink);
        label->SetFont(font);
        _buttons.push_back({bg, bg->Owner(), label, noted->Owner()});
    }
}

void CalendarApp::OpenApp(int appDesignLevel, bool isLight) {
    // Design level and theme are stored before SetDate, because CreateDates colours and shapes the
    // buttons from them.
    _designLevel = appDesignLevel;
    _isLight = isLight;
    auto* shell = OSPreview::Instance;
    // The calendar's level is entry 5 of the shell's list, or 0 without it. From 2 the month can
    // be changed, and above 2 the days open notes.
    _level = shell && shell->appLevels.size() > 5 ? shell->appLevels[5] : 0;
    SetDate();
    if (titleDate) titleDate->SetColor(isLight ? (appDesignLevel == 0 ? Color::Black() : kInk) : Color::White());
    if (monthView) monthView->SetActive(true);
    if (notesElement) notesElement->SetActive(false);
    const bool swipes = _level >= 2;
    if (scrollView) scrollView->SetHorizontal(swipes);
    if (arrow) arrow->SetActive(swipes);
    // This runs at each opening, so the flag keeps further listeners from piling up on the same
    // scroll view.
    if (!_listening && scrollView) {
        _listening = true;
        Ref<CalendarApp> ref(this);
        scrollView->onValueChanged.AddListener([ref](Vector2 pos) {
            if (auto* a = ref.Get()) a->ScrollViewChanged(pos);
        });
    }
}

// Turns a drag into one month step. Pulling past 100 to the right goes back a month, past 100 to
// the left goes forward, and _dateUpdate then blocks further steps until the content is within 10
// of its rest position. Without that latch, a drag held at 120 would change the month with every
// scroll event.
void CalendarApp::ScrollViewChanged(Vector2) {
    if (!contentScroll) return;
    const float x = contentScroll->Transform().AnchoredPosition().x;
    if (x > 100 && !_dateUpdate) {
        _dateUpdate = true;
        if (--_month < 1) {
            _month = 12;
            --_year;
        }
        SetDate();
    } else if (x < -100 && !_dateUpdate) {
        _dateUpdate = true;
        if (++_month > 12) {
            _month = 1;
            ++_year;
        }
        SetDate();
    } else if (x > -10 && x < 10 && _dateUpdate) {
        _dateUpdate = false;
    }
}

void CalendarApp::ChangeMonth(int id) {
    // Blocks ScrollViewChanged while the grid is rebuilt, so a scroll event raised meanwhile
    // cannot add a second step.
    _dateUpdate = true;
    _month += id;
    // Carries a single year, which is enough for steps of -1 and 1: December plus 1 gives 13,
    // which becomes January of the next year.
    if (_month <= 0) {
        _month = 12;
        --_year;
    } else if (_month > 12) {
        _month = 1;
        ++_year;
    }
    SetDate();
    _dateUpdate = false;
}

void CalendarApp::OnButtonClick(int buttonIndex) {
    if (_level > 2) ShowNotes(buttonIndex);
}

void CalendarApp::ShowNotes(int numberDay) {
    // The index is checked against the dates now shown, since the lookups below use it directly.
    if (numberDay < 0 || static_cast<std::size_t>(numberDay) >= _visibleDates.size()) return;
    // Clears the text of the day opened before, so a day without a note starts empty.
    if (noteInput) noteInput->SetTextWithoutNotify("");
    _numberDayBuf = numberDay;
    if (notesElement) notesElement->SetActive(true);
    if (monthView) monthView->SetActive(false);
    if (arrow) arrow->SetActive(false);
    // The date carries its own year and month, so a grey day from the previous month gets its
    // proper title and note.
    const Date& date = _visibleDates[static_cast<std::size_t>(numberDay)];
    if (titleDate)
        titleDate->SetText(std::to_string(date.year) + ", " + _months[static_cast<std::size_t>(date.month - 1)] + ", " + std::to_string(date.day));
    for (const auto& n : _notesData)
        if (n.Date == date && noteInput) noteInput->SetTextWithoutNotify(n.Note);
}

// Stores the edited note and returns to the month. It does nothing unless a note is open, because
// the remembered index and the field's text have meaning only then.
void CalendarApp::HideNotes() {
    if (!NotesOpen()) return;
    notesElement->SetActive(false);
    if (monthView) monthView->SetActive(true);
    if (arrow) arrow->SetActive(_level >= 2);
    if (static_cast<std::size_t>(_numberDayBuf) < _visibleDates.size()) {
        const Date date = _visibleDates[static_cast<std::size_t>(_numberDayBuf)];
        // Removing the old note before adding the new one keeps at most one per date, and emptying
        // the field deletes the note.
        std::erase_if(_notesData, [&](const Notes& n) { return n.Date == date; });
        const std::string text = noteInput ? noteInput->GetText() : std::string();
        if (!text.empty()) _notesData.push_back({date, text});
    }
    // Runs after the note is stored, so that the day's dot is right and the title goes back to the
    // month.
    SetDate();
}

void CalendarApp::CloseApp() {
    // Closing the window with a note open saves it, just as the back button does.
    if (NotesOpen()) HideNotes();
}
