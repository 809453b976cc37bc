#pragma once
// The status row over one office desk: a holiday's or a study's progress, or a low-energy warning that,
// clicked, offers a holiday for five seconds. It shows the staff member whose position in the staff list
// is the desk number, read again at every refresh; an empty desk shows nothing.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

struct Employee;

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

namespace shell {

class EmployeeProgressBars : public engine::Component {
public:
    static constexpr float HolidayButtonSeconds = 5.0f;

    int id = 0;  // the desk
    engine::Ref<engine::CanvasGroup> energyObject, studyObject, holidayObject;
    engine::Ref<engine::Image> energyBar, studyBar, holidayBar;
    engine::Ref<engine::CanvasGroup> holidayButton;

    // The holiday a member takes: the more tired and the older, the longer; the energy is full again.
    static void StartHoliday(Employee& employee);
    // The warning's colour for an energy below 30.
    static engine::Color EnergyColor(float energy);

    void UpdateProgressBar();
    void ClickLowEnergy();
    void HolidayClick();
    void CloseHolidayButton();
    bool HolidayButtonActive() const { return _holidayButtonActive; }

private:
    static engine::Routine CloseLater(EmployeeProgressBars* self, std::uint64_t opening);
    bool _holidayButtonActive = false;
    std::uint64_t _openings = 0;
};

}  // namespace shell
