// The events that need no answer: they change money, fans, products, salaries or progress at once, or
// start an effect that the countdowns end, and announce it on the random-event panel.
#include <algorithm>
#include <string>

#include "core/AudioController.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/Numbers.h"
#include "core/StoreKeys.h"
#include "core/Variables.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "operations/RandomEvents.h"
#include "operations/RandomEventsSales.h"
#include "operations/Upgrades.h"

namespace {
// Applies the random events that take effect at once. Each event method first checks that it can
// happen, then draws its size from the shared random generator, changes the saved data, and puts a
// text on the event panel. It returns true when the event took place and false when it did not
// apply. Refusals come before any game data changes, except in MicrowaveRebelEvent, which may
// clear its own weight. Money leaves through Pay, and product events pick their target through
// events_sales.
engine::Random& Rng() { return engine::Random::Instance(); }
std::int64_t Balance() { return Data::GetLong("Balance", 0); }
std::int64_t Fans() { return Data::GetLong("Fans", 0); }
std::string Money(std::int64_t value) { return CustomMath::FormatInt(value); }
bool Pay(std::int64_t amount, const char* reason) { return FinanceController::RemoveMoney(amount, "N", reason, true, false); }
}  // namespace

// The damage is 20 to 100 percent of an office price, held to a sixth of the balance and then to
// 10'000 through 5'000'000. With a balance of 30'000 the sixth is 5'000, so the floor lifts it to
// 10'000; the entry check makes sure that the balance covers that floor.
bool RandomEvents::FireEvent() {
    const std::int64_t balance = Balance();
    if (balance < 10'000) return false;
    const int r = Rng().RangeExclusive(0, 3);
    // A company with a factory gets the factory text for draws 0 and 1 and the office text for
    // draw 2; the damage is worked out the same way for both.
    const bool factory = Data::GetLong("FactoryService", 0) != 0 && r != 2;
    // The stored level is shifted down by one to index the price table: level 3 reads entry 2, and
    // levels 0 and 1 both read entry 0.
    const int level = std::clamp(Data::GetInt("OfficeLevel", 1), 1, Upgrades::Levels) - 1;
    const std::int64_t price = Upgrades::figures.officeMoney[static_cast<size_t>(level)];
    std::int64_t damage = numbers::ToLong(Rng().RangeFloat(0.2f, 1.0f) * static_cast<float>(price));
    damage = std::min(damage, balance / 6);
    damage = ToThousands(std::clamp<std::int64_t>(damage, 10'000, 5'000'000));
    SetText(randomEventText.Get(), EventText(factory ? "factory_fire_event" : "office_fire_event", {Money(damage)}));
    Pay(damage, "Random event");
    AudioController::PlaySound("fire");
    return true;
}

// Never refuses: a poor company, or one draw in three, gets the text without damage, yet the
// company prices below still fall.
bool RandomEvents::EcologicalCatastrophyEvent() {
    const std::int64_t balance = Balance();
    const int r = Rng().RangeExclusive(0, 3);
    if (balance < 10'000 || r == 2) {
        SetText(randomEventText.Get(), EventText("ecological_catastrophy_event.no_damage"));
    } else {
        std::int64_t damage = ToThousands(numbers::ToLong(Rng().RangeFloat(0.05f, 0.25f) * static_cast<float>(balance)));
        damage = std::min(damage, balance / 4);
        // The floor is applied after the quarter cap and can exceed it: a balance of 20'000 caps
        // at 5'000 but pays 10'000.
        damage = ToThousands(std::clamp<std::int64_t>(damage, 10'000, 10'000'000));
        SetText(randomEventText.Get(), EventText("ecological_catastrophy_event.damage", {Money(damage)}));
        Pay(damage, "Random event");
    }
    // Each company keeps 90 to 100 percent of its price, drawn separately, so the prices do not
    // fall in step.
    for (int c = 0; c < Data::Companies; ++c) {
        const std::string key = store_keys::Join("CompanyPrice", c);
        Data::SetLong(key, numbers::ToLong(Rng().RangeFloat(0.9f, 1.0f) * static_cast<float>(Data::GetLong(key, 0))));
    }
    AudioController::PlaySound("fire");
    return true;
}

bool RandomEvents::DemandEvent() {
    if (Data::GetInt("DemandOffices", 0) == Variables::OfficesCount) return false;
    // Only the lines without a running change are drawn; with none, nothing happens.
    std::vector<int> free;
    for (int office = 0; office < Variables::OfficesCount; ++office)
        if (Data::GetInt(store_keys::Line(office, "DemandTimer"), 0) <= 0) free.push_back(office);
    if (free.empty()) return false;
    const int office = free[static_cast<size_t>(Rng().RangeExclusive(0, static_cast<int>(free.size())))];
    // The upper bound is excluded, so the draw of -5 to 6 gives -25 to 30 percent in steps of 5.
    // Zero would be no change and is refused before anything is written.
    const int p = Rng().RangeExclusive(-5, 7) * 5;
    if (p == 0) return false;
    // Stored as a signed fraction to add, not a factor: 30 percent is saved as 0.3 and -25 percent
    // as -0.25.
    Data::SetFloat(store_keys::Line(office, "DemandMultiplier"), static_cast<float>(p) / 100.0f);
    Data::SetInt(store_keys::Line(office, "DemandTimer"), Rng().RangeExclusive(15, 50));
    // The counter must stay in step with the running timers, because the check at the top refuses
    // the event once it equals the number of lines.
    Data::AddInt("DemandOffices", 1, 0);
    const std::string title = Variables::OfficeTitle(office, false);
    SetText(randomEventText.Get(), p > 0 ? EventText("high_demand_event", {title, std::to_string(p)})
                                         : EventText("low_demand_event", {title, std::to_string(-p)}));
    return true;
}

bool RandomEvents::DowntimeEvent() {
    if (Data::GetInt("DowntimeTimer", 0) > 0) return false;
    Data::SetInt("DowntimeTimer", Rng().RangeExclusive(3, 15));
    SetText(randomEventText.Get(), EventText("downtime_event"));
    return true;
}

// Takes unsold copies off one product by lowering CopiesMade; CopiesSold and the balance stay as
// they are.
bool RandomEvents::DefectEvent() {
    const int sellings = events_sales::Count();
    if (sellings == 0) return false;
    const auto sale = events_sales::At(Rng().RangeExclusive(0, sellings));
    if (!sale || sale->office == 3) return false;
    const int cost = Data::GetInt(sale->Key("ProductionCost"), 0);
    // The cost is the divisor below, so a product without one must be turned away here.
    if (cost <= 0) return false;
    const std::int64_t made = Data::GetLong(sale->Key("CopiesMade"), 0);
    const std::int64_t sold = Data::GetLong(sale->Key("CopiesSold"), 0);
    // The draw sets the value of the faulty batch, and the unit cost turns it into copies: a draw
    // of 100 at a cost of 200 gives 1'000'000 / 200 = 5'000 copies.
    std::int64_t n = static_cast<std::int64_t>(Rng().RangeExclusive(10, 250)) * 10'000 / cost;
    if (n >= made - sold) n = std::max<std::int64_t>(made - sold - 1, 0);  // one unsold copy always stays
    // A second cap, at a tenth of all copies made: with 30'000 made, those 5'000 become 3'000. It
    // only lowers the number, so the unsold limit above still holds.
    n = std::min(n, made / 10);
    SetText(randomEventText.Get(), EventCountText("defect_event", n, {Data::GetString(sale->Key("Name")), Money(n)}));
    Data::SetLong(sale->Key("CopiesMade"), made - n);
    return true;
}

bool RandomEvents::MicrowaveRebelEvent() {
    // Once per device: every save slot shares the settings' mark.
    if (Data::GetBoolSetting("MicrowaveRebel", false)) {
        // Another save slot may have set the mark while this slot still carries the weight, so it
        // is cleared here too.
        SetWeight(6, 0);
        WriteChances();
        return false;
    }
    const std::int64_t fans = Fans();
    if (fans < 50'000) return false;
    Data::SetBoolSetting("MicrowaveRebel", true);
    // With at least 50'000 fans a tenth already reaches the lower bound, so in practice the upper
    // one matters: 200'000 fans give 20'000, cut to 15'000.
    const std::int64_t lost = ToThousands(std::clamp<std::int64_t>(fans / 10, 5'000, 15'000));
    SetText(randomEventText.Get(), EventCountText("microwave_rebel_event", lost, {std::to_string(lost)}));
    FinanceController::AddFans(-lost);
    SetWeight(6, 0);
    WriteChances();
    AudioController::PlaySound("protest");
    return true;
}

bool RandomEvents::TaxDeductionEvent() {
    const std::int64_t balance = Balance();
    if (balance < 1'000'000) return false;
    // The divisor is 8 to 14. A balance of 1'000'000 divided by 14 is about 71'000 and is raised
    // to 100'000, while 20'000'000 divided by 10 gives 2'000'000.
    const std::int64_t gain = ToThousands(std::clamp<std::int64_t>(balance / Rng().RangeExclusive(8, 15), 100'000, 5'000'000));
    FinanceController::AddMoney(gain, "N", "Random event");
    SetText(randomEventText.Get(), EventText("tax_deduction_event", {Money(gain)}));
    AudioController::PlaySound("money");
    return true;
}

// Has no minimum balance: a tenth to a quarter of it is drawn, but even an empty account receives
// 5'000'000.
bool RandomEvents::BigInvestorEvent() {
    const std::int64_t balance = Balance();
    const std::int64_t gain = ToThousands(
        std::clamp<std::int64_t>(numbers::ToLong(Rng().RangeFloat(0.1f, 0.25f) * static_cast<float>(balance)), 5'000'000, 100'000'000));
    FinanceController::AddMoney(gain, "N", "Investor");
    SetText(randomEventText.Get(), EventText("big_investor_event", {Money(gain)}));
    AudioController::PlaySound("money");
    return true;
}

bool RandomEvents::HighLaborMarketCompetitionEvent() {
    // Gives 25 to 50 percent in steps of 5.
    const int p = Rng().RangeExclusive(5, 11) * 5;
    SetText(randomEventText.Get(), EventText("high_labor_market_competition_event", {std::to_string(p)}));
    // The lists are walked by pointer and reference so that the raise lands on the employees
    // themselves, hired or still in the search results, and not on copies.
    for (auto* list : {&Data::MyEmployees, &Data::FreeSearchEmployees, &Data::PayedSearchEmployees})
        for (Employee& e : *list) e.salary = RaisedSalary(e.salary, p);
    // Repeated events compound: a raise of 25 percent and then one of 40 percent take the
    // multiplier from 1.0 to 1.25 and then 1.75.
    Data::SetFloat("SalaryMultiplier", Data::GetFloat("SalaryMultiplier", 1.0f) * static_cast<float>(100 + p) / 100.0f);
    return true;
}

bool RandomEvents::SocialMediaEvent() {
    const int sellings = events_sales::Count();
    if (sellings == 0) return false;
    const auto sale = events_sales::At(Rng().RangeExclusive(0, sellings));
    if (!sale) return false;
    SetText(randomEventText.Get(), EventText("social_media_event", {Data::GetString(sale->Key("Name"))}));
    const int q = Data::GetInt(sale->Key("Popularity"), 1);
    // The gain is half the popularity but at least 20, capped at 100: 30 becomes 50, 60 becomes
    // 90, and 80 stops at 100.
    Data::SetInt(sale->Key("Popularity"), std::clamp(std::min(q + std::max(q / 2, 20), 100), 1, 100));
    return true;
}

bool RandomEvents::EmployeeMistakeEvent() {
    const int developments = Data::GetInt("Developments", 0);
    if (Data::MyEmployees.size() < 10 || developments <= 0) return false;
    // One draw picks the slot; if that development is finished or unusable the event is refused
    // instead of trying another.
    const std::string s = std::to_string(Rng().RangeExclusive(0, developments));
    if (Data::GetBool("DevelopmentFinished" + s, false)) return false;
    const int need = Data::GetInt("DevelopmentNeeded" + s, 0);
    // The share lost is taken of the need: a slot without one has nothing to lose.
    if (need <= 0) return false;
    const int office = Data::GetInt("DevelopmentOffice" + s, 0);
    if (office < 0 || office >= Variables::OfficesCount) return false;
    const int done = Data::GetInt("DevelopmentGenerated" + s, 0);
    // Progress never drops below zero, because the loss is limited to what is done: with 1'000
    // needed, a draw of 0.2 and 150 done, 150 is lost instead of 200.
    const int lost = numbers::ToInt(std::min(Rng().RangeFloat(0.1f, 0.25f) * static_cast<float>(need), static_cast<float>(done)));
    Data::SetInt("DevelopmentGenerated" + s, done - lost);
    const std::string name = Data::GetString(store_keys::Product(office, "Name", Data::GetInt("DevelopmentComponent" + s, 0)));
    // The percentage shown is a share of the need, not of the progress made: 150 of 1'000 reads as
    // 15.
    const int percent = numbers::ToInt(static_cast<float>(lost) / static_cast<float>(need) * 100.0f);
    SetText(randomEventText.Get(), EventText("employee_mistake_event", {name, std::to_string(percent)}));
    return true;
}
