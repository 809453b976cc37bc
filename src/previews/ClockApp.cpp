/*
 * Builds and runs a desktop clock window with four sections: the time, a stopwatch, a countdown
 * and alarms. Build creates the interface once, then Init ties it to the window's open and close
 * events, so Build has to run first. OpenApp restyles the controls for the current level and theme
 * and lands on the clock section. Stopwatch and timer clicks change flags, stored times and
 * visible buttons, while Update does the counting and raises the notifications. An alarm lives in
 * two vectors under one index, its data and its row, and CloseApp empties both together.
 */
#include "previews/ClockApp.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "core/LanguageController.h"
#include "engine/Audio.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "previews/AlarmRow.h"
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
const Color kGrey100{100.0f / 255.0f, 100.0f / 255.0f, 100.0f / 255.0f, 1};
const Color kGrey150{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 1};
const Color kGrey50{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1};
constexpr std::array<const char*, 4> kSectionIcons{"section-clock", "section-stopwatch", "section-timer", "section-alarms"};
constexpr float kRowStep = 66;

// Switches the whole object that holds the image, so a hidden button takes its icon with it. An
// empty reference is ignored.
void Show(const Ref<engine::Image>& image, bool shown) {
    if (image) image->Owner()->SetActive(shown);
}

// A round control with an icon (start and pause) or a glyph (reset).
engine::Image* RoundButton(GameObject* parent, const char* name, Vector2 position, const char* glyph, std::function<void()> action,
                           engine::Image** icon) {
    auto* button = P::Sliced(parent, name, position, {76, 76}, 0.6f, kGrey100);
    auto* picture = P::Picture(button->Owner(), "Icon", P::Sprite(glyph), {0, 0}, {40, 40});
    // The caller gets the icon back only if it passes a place for it. The reset buttons pass
    // nullptr, which is why OpenApp has to look their icon up by the name "Icon".
    if (icon) *icon = picture;
    P::MakeButton(button, std::move(action));
    return button;
}
}  // namespace

std::string ClockApp::StopwatchText(double seconds) {
    // Negative time counts as 0, and the cast drops any part of a millisecond.
    const long long ms = static_cast<long long>(std::max(0.0, seconds) * 1000.0);
    // Each unit is cut from the same millisecond total, and f is hundredths. For 3661.25 seconds
    // ms is 3661250, which gives h 1, m 1, s 1 and f 25, shown as 01:01:01.25.
    const long long h = ms / 3600000 % 24, m = ms / 60000 % 60, s = ms / 1000 % 60, f = ms % 1000 / 10;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld.%02lld", h, m, s, f);
    return text;
}

std::string ClockApp::TimerText(double secondsLeft) {
    // Adding 999 before the whole division rounds up to the next second, so the display reaches
    // zero only when no time is left. 59.25 seconds becomes 60249 ms, then 60 seconds, shown as
    // 00:01:00; exactly 0 stays 00:00:00.
    const long long ms = static_cast<long long>(std::max(0.0, secondsLeft) * 1000.0) + 999;
    const long long total = ms / 1000;
    const long long h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", h, m, s);
    return text;
}

double ClockApp::TimerSeconds(std::string_view hours, std::string_view minutes, std::string_view seconds) {
    // Fields have no upper limit of 59: 0, 90 and 0 simply add up to 5400 seconds. A negative
    // field is raised to 0 so it cannot take time off the others.
    auto read = [](std::string_view t) { return static_cast<double>(std::max(0, P::ReadNumber(t))); };
    return read(hours) * 3600.0 + read(minutes) * 60.0 + read(seconds);
}

ClockApp* ClockApp::Build(OSApp* window, GameObject* content) {
    auto* app = window->Owner()->AddComponent<ClockApp>();
    app->timerSound = engine::Audio::Clip("os_timer");
    // One icon per design level; Update picks from these three with the level clamped to 0..2.
    for (int set = 0; set < 3; ++set) app->appIcons[static_cast<std::size_t>(set)] = P::Sprite("icons/" + std::to_string(set) + "-clock");
    // The click handlers hold this Ref instead of the raw pointer and test it on each call, so a
    // click that comes after the component is gone does nothing.
    Ref<ClockApp> ref(app);

    // The section buttons down the left side.
    auto* modes = P::Child(content, "Sections", {30, 0}, {60, 0}, {0, 0.5f});
    modes->Transform().SetAnchors({0, 0}, {0, 1});
    modes->Transform().SetSizeDelta({60, 0});
    app->modeSelectionPanel = modes;
    for (int i = 0; i < 4; ++i) {
        auto* button = P::Sliced(modes, std::string("Section") + std::to_string(i), {0, -36.0f - 56.0f * static_cast<float>(i)}, {44, 44}, 3,
                                 Color{0, 0, 0, 0}, {0.5f, 1});
        auto* icon = P::Picture(button->Owner(), "Icon", P::Sprite(kSectionIcons[static_cast<std::size_t>(i)]), {0, 0}, {26, 26}, kGrey150);
        // What is kept here is the icon, not the button around it. OpenSection tints the icon, and
        // OpenApp goes through its parent to reach the button.
        app->sectionButtons[static_cast<std::size_t>(i)] = icon;
        P::MakeButton(button, [ref, i] {
            if (auto* a = ref.Get()) a->OpenSection(i);
        });
    }

    auto* panel = P::Stretched(content, "Panel");
    app->clockPanel = panel;
    auto section = [&](const char* name) {
        auto* s = P::Stretched(panel, name);
        return s;
    };
    // 0: the clock.
    auto* clock = section("Clock");
    app->sectionBackgrounds[0] = clock;
    app->clockText = P::Label(clock, "Time", "", 96, {0, 20}, {600, 120}, Color::Black());
    auto* date = P::Label(clock, "Date", "", 22, {0, -60}, {600, 36}, kGrey100);
    window->fontTexts.emplace_back(app->clockText.Get());
    window->fontTexts.emplace_back(date);
    date->Owner()->SetActive(false);
    // 1: the stopwatch.
    auto* stopwatch = section("Stopwatch");
    app->sectionBackgrounds[1] = stopwatch;
    app->stopwatchText = P::Label(stopwatch, "Time", StopwatchText(0), 64, {0, 50}, {600, 90}, Color::Black());
    window->fontTexts.emplace_back(app->stopwatchText.Get());
    engine::Image* icon0 = nullptr;
    engine::Image* icon1 = nullptr;
    // Start and pause share one position and take turns being visible, while reset sits 100 to the
    // right and appears only when paused.
    app->stopwatchButtons[0] = RoundButton(stopwatch, "Start", {0, -80}, "play", [ref] { if (auto* a = ref.Get()) a->StopwatchStartClick(); }, &icon0);
    app->stopwatchButtons[1] = RoundButton(stopwatch, "Pause", {0, -80}, "pause", [ref] { if (auto* a = ref.Get()) a->StopwatchPauseClick(); }, &icon1);
    app->stopwatchButtons[2] = RoundButton(stopwatch, "Reset", {100, -80}, "restart", [ref] { if (auto* a = ref.Get()) a->StopwatchResetClick(); }, nullptr);
    // Stored before the timer section reuses icon0 and icon1 for its own pair. Play has to stay at
    // index 0, because OpenApp shifts that index.
    app->stopWatchIcons = {icon0, icon1};
    // 2: the timer.
    auto* timer = section("Timer");
    app->sectionBackgrounds[2] = timer;
    app->timerText = P::Label(timer, "Time", "", 64, {0, 50}, {600, 90}, Color::Black());
    window->fontTexts.emplace_back(app->timerText.Get());
    auto* inputs = P::Child(timer, "Inputs", {0, 50}, {420, 80});
    // The input fields and the countdown text are centred on the same spot, so one has to be
    // hidden while the other is shown. The fields are seen first, preset to one minute.
    app->timerInputsLayout = inputs;
    constexpr std::array<const char*, 3> units{"os_desk_hours", "os_desk_minutes", "os_desk_seconds"};
    for (int i = 0; i < 3; ++i) {
        auto* field = P::Field(inputs, std::string("Field") + std::to_string(i), {-130.0f + 130.0f * static_cast<float>(i), 0}, {90, 64}, 30, true);
        field->SetPlaceholder(nullptr);
        field->SetTextWithoutNotify(i == 1 ? "1" : "0");
        app->timerInputs[static_cast<std::size_t>(i)] = field;
        auto* unit = P::Label(field->Owner(), "Unit", LanguageController::GetString(units[static_cast<std::size_t>(i)]), 15, {0, -46}, {90, 24}, kGrey100);
        window->fontTexts.emplace_back(unit);
        if (auto* text = field->Owner()->GetComponentInChildren<engine::Text>(true)) window->fontTexts.emplace_back(text);
    }
    app->timerText->Owner()->SetActive(false);
    app->timerButtons[0] = RoundButton(timer, "Start", {0, -80}, "play", [ref] { if (auto* a = ref.Get()) a->TimerStartClick(); }, &icon0);
    app->timerButtons[1] = RoundButton(timer, "Pause", {0, -80}, "pause", [ref] { if (auto* a = ref.Get()) a->TimerPauseClick(); }, &icon1);
    app->timerButtons[2] = RoundButton(timer, "Reset", {100, -80}, "restart", [ref] { if (auto* a = ref.Get()) a->TimerResetClick(); }, nullptr);
    app->timerIcons = {icon0, icon1};
    // 3: the alarms.
    auto* alarms = section("Alarms");
    app->sectionBackgrounds[3] = alarms;
    alarms->AddComponent<engine::RectMask2D>();
    // The list hangs from the top edge and starts with a provisional height; LayOutAlarms sets the
    // real one, which is what the scroll view moves over.
    auto* list = P::Child(alarms, "List", {0, 0}, {0, 100}, {0.5f, 1});
    list->Transform().SetAnchors({0, 1}, {1, 1});
    list->Transform().SetPivot({0.5f, 1});
    auto* scroll = alarms->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&list->Transform());
    scroll->SetHorizontal(false);
    app->alarmsScrollView = list;
    auto* add = P::Sliced(list, "AddAlarm", {0, 0}, {220, 48}, 3, Color{0, 0, 0, 0.08f}, {0.5f, 1});
    auto* addLabel = P::Label(add->Owner(), "Label", "+ " + LanguageController::GetCapString("os_desk_add_alarm"), 18, {0, 0}, {210, 44},
                              Color::Black());
    window->fontTexts.emplace_back(addLabel);
    window->themeDefaultTexts.emplace_back(addLabel);
    // The image, its light colour and its dark colour are pushed together, one entry each, so the
    // three theme lists grow in step.
    window->themeImages.emplace_back(add);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.08f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.1f});
    P::MakeButton(add, [ref] {
        if (auto* a = ref.Get()) a->AddNewAlarmClick();
    });
    app->addAlarmButton = add->Owner();
    app->_osApp = window;
    // With no alarms yet this places the add button at -40 and makes the list 80 high. It needs
    // addAlarmButton and alarmsScrollView to be set already.
    app->LayOutAlarms();
    for (auto& s : app->sectionBackgrounds) s->SetActive(false);
    clock->SetActive(true);
    for (const auto& b : {app->stopwatchButtons[1], app->stopwatchButtons[2], app->timerButtons[1], app->timerButtons[2]}) Show(b, false);
    return app;
}

void ClockApp::Init() {
    // A second call would register the listeners twice and run every open and close twice. Without
    // a window the call returns before setting the flag, so Init can still succeed later.
    if (_inited || !_osApp) return;
    _inited = true;
    Ref<ClockApp> ref(this);
    _osApp->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* a = ref.Get()) a->OpenApp(level, light);
    });
    _osApp->OnAppClosedAction.AddListener([ref] {
        if (auto* a = ref.Get()) a->CloseApp();
    });
}

void ClockApp::OpenApp(int appDesignLevel, bool isLight) {
    _appDesignLevel = appDesignLevel;
    _isLight = isLight;
    auto* shell = OSPreview::Instance;
    // Entry 0 of the shell's levels belongs to this app; with no shell or an empty list the level
    // is 0.
    _level = shell && !shell->appLevels.empty() ? shell->appLevels[0] : 0;
    // The section strip appears from level 2, and its alarms button only at level 3.
    if (modeSelectionPanel) modeSelectionPanel->SetActive(_level > 1);
    if (sectionButtons[3]) sectionButtons[3]->Owner()->Parent()->SetActive(_level == 3);
    if (clockPanel) clockPanel->Transform().SetOffsetMin({_level != 1 ? 60.0f : 0.0f, 0});
    const Color ink0 = isLight ? Color::Black() : Color::White();
    for (auto* icons : {&stopWatchIcons, &timerIcons}) {
        for (std::size_t i = 0; i < icons->size(); ++i) {
            auto* icon = (*icons)[i].Get();
            if (!icon) continue;
            const float size = appDesignLevel == 2 ? 35.0f : 40.0f;
            icon->Owner()->Transform().SetSizeDelta({size, size});
            icon->Owner()->Transform().SetAnchoredPosition({i == 0 && appDesignLevel == 2 ? 2.5f : 0.0f, 0});
            // In design 0 the button face is black in the light theme and white in the dark one,
            // so the icon turns black only on the white face.
            icon->SetColor(appDesignLevel == 0 && !isLight ? Color::Black() : Color::White());
        }
    }
    for (auto* buttons : {&stopwatchButtons, &timerButtons}) {
        for (std::size_t i = 0; i < buttons->size(); ++i) {
            auto* b = (*buttons)[i].Get();
            if (!b) continue;
            // Design 2 gives start and pause the contrast colour but keeps reset, index 2, grey.
            // Design 1 makes all three grey, and other designs use black or white by theme.
            P::Paint(b, appDesignLevel == 2 ? (i < 2 ? contrastColor : kGrey100) : appDesignLevel == 1 ? kGrey100 : ink0);
            if (auto* glyph = b->Owner()->Find("Icon"); glyph && i == 2)
                glyph->GetComponent<engine::Image>()->SetColor(appDesignLevel == 0 && !isLight ? Color::Black() : Color::White());
        }
    }
    const Color label = isLight ? (appDesignLevel == 0 ? Color::Black() : kGrey50) : Color::White();
    for (auto* t : {clockText.Get(), stopwatchText.Get(), timerText.Get()})
        if (t) t->SetColor(label);
    for (auto& field : timerInputs)
        if (field) {
            if (auto* text = field->Owner()->GetComponentInChildren<engine::Text>(true)) text->SetColor(label);
            P::Paint(field->Owner()->GetComponent<engine::Image>(), (isLight ? Color::Black() : Color::White()).WithAlpha(20.0f / 255.0f));
        }
    // Runs last because the tint of the selected section depends on the design level and theme
    // stored above. Each opening therefore starts on the clock.
    OpenSection(0);
}

void ClockApp::OpenSection(int id) {
    for (auto& s : sectionBackgrounds)
        if (s) s->SetActive(false);
    for (auto& b : sectionButtons)
        if (b) b->SetColor(kGrey150);
    // Everything was already hidden and greyed above, so an id outside 0..3 leaves no section
    // visible.
    if (id < 0 || id > 3) return;
    const auto i = static_cast<std::size_t>(id);
    if (auto* b = sectionButtons[i].Get())
        b->SetColor(_appDesignLevel == 2 ? contrastColor : !_isLight ? Color::White() : _appDesignLevel == 0 ? Color::Black() : kGrey50);
    if (sectionBackgrounds[i]) sectionBackgrounds[i]->SetActive(true);
}

// The elapsed time is left alone, so starting after a pause carries on from where it stopped.
void ClockApp::StopwatchStartClick() {
    _stopwatchRun = true;
    Show(stopwatchButtons[0], false);
    Show(stopwatchButtons[1], true);
    Show(stopwatchButtons[2], false);
}

void ClockApp::StopwatchPauseClick() {
    _stopwatchRun = false;
    Show(stopwatchButtons[0], true);
    Show(stopwatchButtons[1], false);
    Show(stopwatchButtons[2], true);
}

// Does not stop the counting by itself. The button is only visible while paused, and CloseApp
// pauses first for the same reason.
void ClockApp::StopwatchResetClick() {
    Show(stopwatchButtons[2], false);
    _stopwatchTime = 0;
    if (stopwatchText) stopwatchText->SetText(StopwatchText(0));
}

void ClockApp::TimerStartClick() {
    // Exactly 0 means no countdown is under way, and any other value is a paused one to resume.
    // The exact comparison works because Update and TimerResetClick assign a plain 0 when a
    // countdown ends.
    if (_timerTime == 0) {
        auto text = [this](std::size_t i) { return timerInputs[i] ? timerInputs[i]->GetText() : std::string(); };
        _timerTime = TimerSeconds(text(0), text(1), text(2));
        // All fields at zero or unreadable: return before anything is swapped, so the inputs stay
        // on screen.
        if (_timerTime == 0) return;
    }
    if (timerText) {
        timerText->Owner()->SetActive(true);
        timerText->SetText(TimerText(_timerTime));
    }
    if (timerInputsLayout) timerInputsLayout->SetActive(false);
    Show(timerButtons[0], false);
    Show(timerButtons[1], true);
    Show(timerButtons[2], false);
    _timerRun = true;
}

void ClockApp::TimerPauseClick() {
    Show(timerButtons[0], true);
    Show(timerButtons[1], false);
    Show(timerButtons[2], true);
    _timerRun = false;
}

// Leaves _timerRun untouched, so callers pause first. The fields come back with the text they had,
// ready for the same countdown again.
void ClockApp::TimerResetClick() {
    _timerTime = 0;
    if (timerText) timerText->Owner()->SetActive(false);
    if (timerInputsLayout) timerInputsLayout->SetActive(true);
    Show(timerButtons[0], true);
    Show(timerButtons[1], false);
    Show(timerButtons[2], false);
}

void ClockApp::LayOutAlarms() {
    float y = 16;
    for (auto& ref : _alarmObjects) {
        // y is the top of the slot and 29 leads to the row's position. Two alarms land at -45 and
        // -111, the add button at -172, and the list becomes 212 high.
        if (auto* row = ref.Get()) row->Owner()->Transform().SetAnchoredPosition({0, -y - 29});
        y += kRowStep;
    }
    if (addAlarmButton) {
        // New rows join the same parent after the button, so it is moved behind them again.
        addAlarmButton->SetAsLastSibling();
        addAlarmButton->Transform().SetAnchoredPosition({0, -y - 24});
    }
    if (alarmsScrollView) alarmsScrollView->Transform().SetSizeDelta({0, y + 64});
}

void ClockApp::AddNewAlarmClick() {
    if (!alarmsScrollView) return;
    auto* row = AlarmRow::Build(alarmsScrollView.Get());
    auto* shell = OSPreview::Instance;
    // The row's id is the vector size before the push below, which is the index its data is about
    // to get. Pushing first would make every edit from this row miss its own entry.
    row->UpdateDesign(_appDesignLevel, _isLight, shell ? shell->font : std::string("Sans"), contrastColor, this, static_cast<int>(_alarms.size()));
    _alarmObjects.emplace_back(row);
    // A new alarm stands at midnight but is off, so it cannot ring until it is enabled.
    _alarms.push_back({0, LanguageController::GetCapString("alarm"), false});
    LayOutAlarms();
}

void ClockApp::EditAlarmTime(int id, int hours, int minutes) {
    // Packed as hours times 100 plus minutes, so 7:05 is stored as 705, the same form Update
    // compares with. An id without an entry is ignored.
    if (id >= 0 && static_cast<std::size_t>(id) < _alarms.size()) _alarms[static_cast<std::size_t>(id)].time = hours * 100 + minutes;
}

void ClockApp::EditAlarmTitle(int id, const std::string& title) {
    if (id >= 0 && static_cast<std::size_t>(id) < _alarms.size()) _alarms[static_cast<std::size_t>(id)].title = title;
}

void ClockApp::EditAlarmEnabled(int id, bool enabled) {
    if (id >= 0 && static_cast<std::size_t>(id) < _alarms.size()) _alarms[static_cast<std::size_t>(id)].enabled = enabled;
}

void ClockApp::Update() {
    auto* shell = OSPreview::Instance;
    if (clockText) {
        const std::string now = engine::Device::ShortTime();
        // The text is set only when it differs, so the label is not touched on every update.
        if (clockText->GetText() != now) clockText->SetText(now);
    }
    const double dt = static_cast<double>(engine::Time::DeltaTime());
    if (_stopwatchRun) {
        _stopwatchTime += dt;
        if (stopwatchText) stopwatchText->SetText(StopwatchText(_stopwatchTime));
    }
    if (_timerRun) {
        _timerTime -= dt;
        if (_timerTime > 0) {
            if (timerText) timerText->SetText(TimerText(_timerTime));
        } else {
            _timerTime = 0;
            if (shell)
                shell->ShowNotification(LanguageController::GetCapString("timer"), LanguageController::GetCapString("time_left"),
                                        appIcons[static_cast<std::size_t>(std::clamp(_appDesignLevel, 0, 2))], false, timerSound, nullptr);
            // The order matters: pausing stops the run but reveals the reset button, and resetting
            // then hides that button and brings the inputs back.
            TimerPauseClick();
            TimerResetClick();
        }
    }
    const auto now = engine::Device::LocalNow();
    const int minute = now.hour * 60 + now.minute;
    // Alarms are checked once per minute change, so one does not ring again on every update within
    // its minute. At 7:05 minute is 425 and due is 705. An alarm enabled after that check stays
    // quiet for the current minute.
    if (minute != _lastMinute) {
        _lastMinute = minute;
        const int due = now.hour * 100 + now.minute;
        for (const Alarm& alarm : _alarms)
            if (alarm.enabled && alarm.time == due && shell)
                shell->ShowNotification(LanguageController::GetCapString("alarm"), alarm.title,
                                        appIcons[static_cast<std::size_t>(std::clamp(_appDesignLevel, 0, 2))], false, timerSound, nullptr);
    }
}

void ClockApp::CloseApp() {
    if (_stopwatchTime > 0) {
        StopwatchPauseClick();
        StopwatchResetClick();
    }
    _stopwatchRun = false;
    if (_timerTime > 0) {
        TimerPauseClick();
        TimerResetClick();
    }
    // Data and rows are cleared together, since a row's id is an index into _alarms. The final
    // layout moves the add button back to the top.
    _alarms.clear();
    for (auto& ref : _alarmObjects)
        if (ref) GameObject::Destroy(ref->Owner());
    _alarmObjects.clear();
    LayOutAlarms();
}
