// The staff's day: holidays and studies advance, the others work (skills grow, energy drains, research and
// development points), and the day's development points go to a patch, an order or the developments.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/ProgressionHooks.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "market/FinanceController.h"
#include "operations/Employees.h"
#include "shell/EmployeeProgressBars.h"
#include "shell/Office.h"
#include "shell/UIController.h"

namespace {
engine::Random& Rng() { return engine::Random::Instance(); }
std::string Dev(const char* field, int slot) { return std::string("Development") + field + std::to_string(slot); }

// Rounded to the nearest whole number, halves to the even one.
int Nearest(float x) { return numbers::ToInt(std::nearbyint(x)); }

}  // namespace

void Employees::DailyUpdate() {
    const int difficulty = Difficulty();
    const float rpMode = _researchPointsDifficultyMultipliers[static_cast<size_t>(difficulty)];
    const float devMode = _devPointsDifficultyMultipliers[static_cast<size_t>(difficulty)];
    const float officeFactor =
        std::clamp(std::pow(static_cast<float>(OfficesUnlocked() + 1), 0.7f) / 1.625f, 1.0f, 3.0f);

    const int developments = std::max(0, Data::GetInt("Developments"));
    int t = 0;
    for (int i = 0; i < developments; ++i)
        if (!Data::GetBool(Dev("Paused", i)) && !Data::GetBool(Dev("Finished", i))) ++t;
    const int n = static_cast<int>(Data::MyEmployees.size());
    float teamFactor = std::clamp(0.9f + 0.1f * static_cast<float>(t), 1.0f, 1.5f);
    if (n == 1) teamFactor += 0.25f;
    const float staffDivisor = std::pow(static_cast<float>(n), 0.15f);
    // Points with nowhere to go are not produced.
    const bool destination =
        Data::GetInt("OSPatchNeeded") != 0 || Data::GetInt("GovernmentalOrderNeeded") != 0 || t > 0;
    const int autoVacation = Data::GetIntSetting("AutoVacation", 0);

    float devTotal = 0.0f, rpTotal = 0.0f, devBoost = 1.0f, energyMultNext = 1.0f;
    shell::Office* office = shell::UIController::Instance ? shell::UIController::Instance->office.Get() : nullptr;

    for (int d = 0; d < n; ++d) {
        // Read by position each time: the office's markers never change the list, but nothing is kept.
        Employee& e = Data::MyEmployees[static_cast<size_t>(d)];
        // Counted in 64 bits: a damaged save's extreme counters end the holiday or study, never wrap.
        const float years = static_cast<float>(e.age) + 10.0f;
        if (e.holiday_total >= 1) {
            const std::int64_t spent = static_cast<std::int64_t>(e.holiday_spent) + 1;
            if (spent >= e.holiday_total) e.holiday_spent = e.holiday_total = 0;
            else e.holiday_spent = static_cast<int>(spent);
        } else if (e.study >= 0) {
            // A study of no length (a damaged save) ends on its first day.
            const std::int64_t spent = static_cast<std::int64_t>(e.study_spent) + 1;
            if (spent < e.study_needed) {
                e.study_spent = static_cast<int>(spent);
            } else {
                if (std::min(e.study, 1) == 0) e.development += static_cast<float>(e.study_value);
                else e.researching += static_cast<float>(e.study_value);
                e.study = -1;
                e.study_spent = 0;
                e.study_needed = 0;
            }
            e.energy -= Rng().RangeFloat(0.02f, 0.04f) * years * _teamEnergyMult;
        } else {
            if (e.development < e.development_potential)
                e.development += Rng().RangeFloat(0.001f, 0.003f) * (70.0f - static_cast<float>(e.age)) * 0.5f;
            if (e.researching < e.researching_potential)
                e.researching += Rng().RangeFloat(0.001f, 0.003f) * (70.0f - static_cast<float>(e.age)) * 0.5f;
            // A skill below 0 counts as 0: a negative base has no real power.
            const float devBase = std::pow(std::max(e.development, 0.0f), 0.75f);
            if (e.research_cooldown > std::numeric_limits<int>::min()) --e.research_cooldown;

            const float v = static_cast<float>(e.special_skill_value);
            switch (SpecialSkill(e)) {
                case 0:
                case 1: devBoost += v / 100.0f; break;
                case 2: energyMultNext = std::clamp(energyMultNext - v / 100.0f, 0.2f, 1.0f); break;
                default: break;
            }

            float rp = 0.0f;
            if (e.research_cooldown <= 0) {
                rp = Rng().RangeFloat(1.0f, 1.25f) * std::pow(std::max(e.researching, 0.0f) / 10.0f, 0.6f) * officeFactor *
                     rpMode / staffDivisor;
                e.research_cooldown = Rng().RangeExclusive(4, 7);
            }
            float dp = destination ? devBase / 5.5f * teamFactor * devMode / staffDivisor : 0.0f;

            // Tiredness, on the energy the member starts the day with.
            float divisor = 1.0f;
            if (e.energy == 0.0f) divisor = 10.0f;
            else if (e.energy < 10.0f) divisor = 5.0f;
            else if (e.energy < 20.0f) divisor = 3.0f;
            else if (e.energy < 30.0f) divisor = 2.0f;
            dp /= divisor;
            rp /= divisor;

            devTotal += dp;
            rpTotal += rp;
            if (office) office->GeneratePoints(d, Nearest(dp), Nearest(rp));

            e.energy = std::clamp(e.energy - Rng().RangeFloat(0.01f, 0.02f) * years * _teamEnergyMult,
                                  0.0f, 100.0f);
            if (autoVacation >= 1 && e.energy <= static_cast<float>(autoVacation)) shell::EmployeeProgressBars::StartHoliday(e);
        }
        if (e.study_cooldown > 0) --e.study_cooldown;
    }

    _teamEnergyMult = energyMultNext;
    _lastDay = {devTotal, rpTotal};
    const int research = Nearest(rpTotal);
    Data::AddInt("ResearchPoints", research);
    Data::AddInt("MonthlyRPEarned", research);
    const int points = numbers::ToInt(devTotal * devBoost);

    if (Data::GetInt("OSPatchNeeded") >= 1) {
        if (Data::AddInt("OSPatchGenerated", points) >= Data::GetInt("OSPatchNeeded")) {
            Data::DeleteInt("OSPatchNeeded");
            Data::DeleteInt("OSPatchGenerated");
        }
        return;
    }
    if (Data::GetInt("GovernmentalOrderNeeded") >= 1) {
        if (Data::AddInt("GovernmentalOrderGenerated", points) >= Data::GetInt("GovernmentalOrderNeeded")) {
            const std::int64_t reward = Data::GetLong("GovernmentalOrderReward", 5'000'000);
            FinanceController::AddMoney(reward, "N", "Governmental order");
            if (auto* desktop = shell::UIController::Instance)
                desktop->ShowNotification({LanguageController::GetCapString("governmental_order_completed"),
                                           "+" + CustomMath::FormatInt(reward) + "$",
                                           engine::Sprite::Load("sprites/staff/government")});
            Data::DeleteInt("GovernmentalOrderNeeded");
            Data::DeleteInt("GovernmentalOrderGenerated");
        }
        return;
    }
    const int share = t > 0 ? points / t : 0;
    for (int i = 0; i < developments; ++i) {
        if (Data::GetBool(Dev("Paused", i)) || Data::GetBool(Dev("Finished", i))) continue;
        if (Data::AddInt(Dev("Generated", i), share) >= Data::GetInt(Dev("Needed", i))) FinishDevelopment(i);
    }
}

void Employees::FinishDevelopment(int id) {
    Data::SetInt(Dev("Generated", id), Data::GetInt(Dev("Needed", id)));
    ProgressionHooks::ProgressDailyQuest(0, 1, Data::GetInt(Dev("Office", id)));
    if (auto* desktop = shell::UIController::Instance) desktop->FinishDevelopment(id);
    // The desktop marks the slot finished with its card; without a card (no desktop, or a slot the
    // desktop has no card for) the slot is marked here, so it stops taking the staff's points.
    if (!Data::GetBool(Dev("Finished", id))) Data::SetBool(Dev("Finished", id), true);
}
