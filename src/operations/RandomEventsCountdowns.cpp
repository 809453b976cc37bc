// The effects that end on a given day: a downtime, a demand change, the two stages of a crisis, a strike
// and a team building. The first that ends today shows its panel and ends the day's step.
#include <algorithm>
#include <string>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/StoreKeys.h"
#include "core/Variables.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "operations/RandomEvents.h"

namespace {
// A negative timer (a damaged save, an edit) would never end: it is set to 0.
bool RepairedNegative(const std::string& key) {
    if (Data::GetInt(key, 0) >= 0) return false;
    CustomDebug::Log("Random events: " + key + " was " + std::to_string(Data::GetInt(key, 0)) + ", set to 0");
    Data::SetInt(key, 0);
    return true;
}
}  // namespace

bool RandomEvents::EndEffect(const std::string& text, int background) {
    ShowRandomEventPanel(background);
    SetText(randomEventText.Get(), text);
    HoldPause();
    timer = std::max(timer, 10);
    Data::SetInt("RandomEventTimer", timer);
    return true;
}

bool RandomEvents::TickEnded(const char* key, const char* endText) {
    if (RepairedNegative(key)) return false;
    const int left = Data::GetInt(key, 0);
    if (left == 0) return false;
    Data::SetInt(key, left - 1);
    if (left - 1 != 0) return false;
    return EndEffect(EventText(endText), 0);
}

bool RandomEvents::UpdateDowntimeTimer() { return TickEnded("DowntimeTimer", "downtime_end"); }

bool RandomEvents::UpdateDemandTimers() {
    if (Data::GetInt("DemandOffices", 0) == 0) return false;
    for (int office = 0; office < Variables::OfficesCount; ++office) {
        const std::string key = store_keys::Line(office, "DemandTimer");
        const int left = Data::GetInt(key, 0);
        if (left < 1) continue;
        Data::SetInt(key, left - 1);
        if (left - 1 != 0) continue;
        Data::AddInt("DemandOffices", -1, 0);
        Data::DeleteFloat(store_keys::Line(office, "DemandMultiplier"));
        return EndEffect(EventText("demand_normal", {Variables::OfficeTitle(office, false)}), 0);
    }
    return false;
}

bool RandomEvents::UpdateCrysisTimer() {
    if (RepairedNegative("CrysisTimer")) return false;
    const int left = Data::GetInt("CrysisTimer", 0);
    if (left == 0) return false;
    Data::SetInt("CrysisTimer", left - 1);
    if (left - 1 > 0) return false;
    auto& random = engine::Random::Instance();
    std::string text;
    if (Data::GetInt("CrysisStage", 0) == 1) {
        text = EventText("economical_crysis_demand_low");
        Data::SetInt("CrysisStage", 2);
        Data::SetInt("CrysisTimer", random.RangeExclusive(120, 180));
        Data::SetFloat("CrysisMultiplier", random.RangeFloat(-0.35f, -0.2f));
    } else {
        text = EventText("economical_crysis_end");
        Data::SetInt("CrysisStage", 0);
        Data::SetFloat("CrysisMultiplier", 0.0f);
    }
    return EndEffect(text, 4);
}

bool RandomEvents::UpdateEmployeesStrikeTimer() { return TickEnded("EmployeesStrikeTimer", "employees_strike_end"); }

bool RandomEvents::UpdateEmployeesTeambuildingTimer() {
    if (!TickEnded("TeambuildingTimer", "teambuilding_ended")) return false;
    // The end never lowers a skill: one above its potential (staff hired late in life) stays.
    for (Employee& e : Data::MyEmployees) {
        e.development = std::max(e.development, std::min(1.2f * e.development, e.development_potential));
        e.researching = std::max(e.researching, std::min(1.2f * e.researching, e.researching_potential));
    }
    return true;
}
