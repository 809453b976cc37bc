// Pictures of the events for screenshots: a rich company in memory only, then event `index` forced; a
// step shows a dilemma's result or a moment of the hacker attack.
#include <string>

#include "core/Data.h"
#include "core/TimeController.h"
#include "operations/Employees.h"
#include "operations/HackerAttackMiniGame.h"
#include "operations/MiniGamesController.h"
#include "operations/RandomEvents.h"
#include "operations/RandomEventsSales.h"

// Overwrites the running company's state and then plays one event up to the requested moment. The
// order matters: money, staff and products are in place before ForceEvent runs, and dilemma clicks
// or attack moves follow it. It returns false only when ForceEvent does; an attack step without a
// mini-game still returns true.
bool RandomEvents::StageSample(int index, const std::string& step) {
    Data::SetLong("Balance", 480'000'000);
    Data::SetLong("Fans", 3'200'000);
    if (TimeController::Year < 2014) TimeController::Year = 2016;
    static const char* const names[] = {"Ines Varga", "Tomasz Brandt", "Ada Okafor", "Nour Haddad", "Lena Sato", "Marco Ruiz"};
    while (Data::MyEmployees.size() < 40) {
        Employee e = Employees::CreateEmployee(names[Data::MyEmployees.size() % 6], 62, 48, 31, static_cast<int>(Data::MyEmployees.size() % 8),
                                               -1, 1.0f);
        e.hired = true;
        Data::MyEmployees.push_back(e);
    }
    if (step == "attack-repelled") {
        // Set before the event is forced, so the attack starts with this employee already skilled.
        // Index 2 exists because the list was just filled to at least 40.
        Data::MyEmployees[2].special_skill = 3;
        Data::MyEmployees[2].special_skill_value = 100;
    }
    events_sales::ForEach([](const events_sales::Sale& sale) {
        if (sale.office != 3) return;
        // Product ids count from zero, so id 2 needs an amount of at least 3; a larger stored
        // amount is kept.
        Data::SetInt("OSAmount", std::max(Data::GetInt("OSAmount", 0), sale.id + 1));
        if (Data::GetString("OSName" + std::to_string(sale.id)).empty()) Data::SetString("OSName" + std::to_string(sale.id), "Nimbus 2");
    });
    if (step == "no-sales") Data::SetInt("Sellings", 0);  // the crisis without answers
    if (!ForceEvent(index)) return false;
    if (step == "result") ClickDilemmaButton(1);
    auto* holder = MiniGamesController::Instance;
    HackerAttackMiniGame* attack = holder ? holder->hackerAttack.Get() : nullptr;
    if (!attack || step.rfind("attack-", 0) != 0) return true;
    attack->Advance(2.75f);  // the announcement has passed
    if (step == "attack-wrong") {
        // The correct button is read afresh for each click, since a click may change it.
        attack->ClickButton(attack->correctButton);
        attack->ClickButton(attack->correctButton);
        // The next button, wrapping round at the end, is a wrong one whichever is correct.
        attack->ClickButton((attack->correctButton + 1) % HackerAttackMiniGame::ButtonsCount);
        attack->Advance(6.0f);
    } else if (step == "attack-defended") {
        while (attack->CurrentPhase() == HackerAttackMiniGame::Phase::Playing) attack->ClickButton(attack->correctButton);
    } else if (step == "attack-lost") {
        attack->ClickButton((attack->correctButton + 1) % HackerAttackMiniGame::ButtonsCount);
        // The bound of 60 steps ends the loop even if the phase never leaves Playing.
        for (int s = 0; s < 60 && attack->CurrentPhase() == HackerAttackMiniGame::Phase::Playing; ++s) attack->Advance(1.0f);
    }
    return true;
}
