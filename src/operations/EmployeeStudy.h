#pragma once
// One of the six study offers of the staff app's study panel: its price and length for the member shown,
// and the button that pays for it and starts the study.
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

struct Employee;

namespace engine {
class Button;
class Text;
}  // namespace engine

class EmployeeStudy : public engine::Component {
public:
    int offer = 0;  // 0..2 development +3, +5, +10; 3..5 research
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> priceText, descriptionText;

    // The price of offer `offer` for `employee`: add^0.65 x (age - 5) x (skill + 10), in hundreds.
    static std::int64_t Price(const Employee& employee, int offer);
    // Its length in weeks: one per 200,000, 1..15.
    static int Weeks(std::int64_t price);
    // Whether the offer fits under the member's potential (a gap above 2, 4 or 9 points).
    static bool Offered(const Employee& employee, int offer);

    // Fills the offer for the staff member at `member` (a position in the staff list).
    void Initialize(int member);
    // Pays and starts the study; a refused payment changes nothing.
    void ConfirmStudy();

private:
    int _member = -1;
    std::int64_t _price = 0;
    int _weeks = 1;
};
