#pragma once
// The device's own clock and date in a few desktop texts, refreshed at each new minute.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace shell {

class TimeTextsController : public engine::Component {
public:
    std::vector<engine::Ref<engine::Text>> minutesTexts, dateTexts;
    std::vector<engine::Ref<engine::GameObject>> analogHourArrows, analogMinuteArrows;

    static constexpr std::array<std::string_view, 12> _months = {"January", "February", "March",     "April",   "May",      "June",
                                                                 "July",    "August",   "September", "October", "November", "December"};
    static constexpr std::array<std::string_view, 7> _weekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                                  "Thursday", "Friday", "Saturday"};

    void Awake() override;
    void Update() override;
    void Frame(float dt);

    // "Friday, December 18th".
    static std::string LongDate(int weekday, int month, int day);
    float Delay() const { return _delay; }

private:
    void UpdateTime();
    void UpdateDate();
    std::string _s;
    float _delay = 0.0f;
};

// Turns a two-colour gradient round and round.
class GradientAnimator : public engine::Component {
public:
    bool animate = true;
    float speed = 100.0f;  // degrees per second
    float angle = 0.0f;

    void Awake() override;
    void Update() override;
    void Disable() { animate = false; }
    void UpdateAngle();

private:
    engine::Ref<engine::Component> _gradient;
};

}  // namespace shell
