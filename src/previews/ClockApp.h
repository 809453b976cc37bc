#pragma once
// The mock desktop's clock app: the device's time, and by app level a stopwatch, a countdown timer and
// alarms that ring at the device's time with a looping toast. Nothing counts while the window is
// hidden, and closing it clears everything.
#include <array>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
struct AudioClip;
class GameObject;
class Image;
class InputField;
class Sprite;
class Text;
}  // namespace engine

class AlarmRow;
class OSApp;

class ClockApp : public engine::Component {
public:
    struct Alarm {
        int time = 0;  // hours x 100 + minutes
        std::string title;
        bool enabled = false;
    };

    static ClockApp* Build(OSApp* window, engine::GameObject* content);

    engine::Color contrastColor{0.2f, 0.52f, 1.0f, 1};
    std::shared_ptr<engine::AudioClip> timerSound;
    std::array<std::shared_ptr<engine::Sprite>, 3> appIcons;
    engine::Ref<engine::GameObject> clockPanel;
    engine::Ref<engine::Text> clockText;
    engine::Ref<engine::Text> stopwatchText;
    std::array<engine::Ref<engine::Image>, 3> stopwatchButtons;
    std::array<engine::Ref<engine::Image>, 2> stopWatchIcons;
    engine::Ref<engine::Text> timerText;
    engine::Ref<engine::GameObject> timerInputsLayout;
    std::array<engine::Ref<engine::InputField>, 3> timerInputs;
    std::array<engine::Ref<engine::Image>, 3> timerButtons;
    std::array<engine::Ref<engine::Image>, 2> timerIcons;
    engine::Ref<engine::GameObject> modeSelectionPanel;
    std::array<engine::Ref<engine::GameObject>, 4> sectionBackgrounds;
    std::array<engine::Ref<engine::Image>, 4> sectionButtons;
    engine::Ref<engine::GameObject> alarmsScrollView, addAlarmButton;
    std::vector<Alarm> _alarms;
    std::vector<engine::Ref<AlarmRow>> _alarmObjects;
    double _stopwatchTime = 0;
    bool _stopwatchRun = false;
    double _timerTime = 0;
    bool _timerRun = false;
    int _level = 0, _appDesignLevel = 0;
    bool _isLight = true;
    engine::Ref<OSApp> _osApp;
    int _lastMinute = 0;

    void Init();
    void OpenApp(int appDesignLevel, bool isLight);
    void CloseApp();
    void OpenSection(int id);
    void StopwatchStartClick();
    void StopwatchPauseClick();
    void StopwatchResetClick();
    void TimerStartClick();
    void TimerPauseClick();
    void TimerResetClick();
    void AddNewAlarmClick();
    void EditAlarmTime(int id, int hours, int minutes);
    void EditAlarmTitle(int id, const std::string& title);
    void EditAlarmEnabled(int id, bool enabled);
    void Update() override;

    // "hh:mm:ss.ff" of whole milliseconds (days dropped), and the timer's "hh:mm:ss" rounded up.
    static std::string StopwatchText(double seconds);
    static std::string TimerText(double secondsLeft);
    // The timer's fields read in seconds: empty or not a number 0, too large the int maximum, negative 0.
    static double TimerSeconds(std::string_view hours, std::string_view minutes, std::string_view seconds);

private:
    void LayOutAlarms();
    bool _inited = false;
};
