// The dilemmas: a question with up to four answers. An answer closes the panel, shows its result (only
// the close button stays) or, when a payment is refused, changes nothing and leaves the answers open.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/AudioController.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/Numbers.h"
#include "core/StoreKeys.h"
#include "core/TimeController.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "operations/RandomEvents.h"
#include "operations/RandomEventsSales.h"
#include "shell/UIController.h"

namespace {
engine::Random& Rng() { return engine::Random::Instance(); }
std::int64_t Balance() { return Data::GetLong("Balance", 0); }
std::int64_t Fans() { return Data::GetLong("Fans", 0); }
std::string Money(std::int64_t value) { return CustomMath::FormatInt(value); }
// False means the payment was refused. Answer handlers then return before they grant anything,
// which leaves the question open for another choice.
bool Pay(std::int64_t amount, const char* reason) { return FinanceController::RemoveMoney(amount, "N", reason, true, false); }
int StaffCount() { return static_cast<int>(Data::MyEmployees.size()); }
void RefreshDesktop() {
    // Without a desktop instance the refresh is simply skipped; the changed data is already stored
    // by then.
    if (auto* desktop = shell::UIController::Instance) desktop->DailyUpdate();
}
// Keeps a product's popularity between 1 and 100, however strong the gain or the loss.
int Popularity(int value) { return std::clamp(value, 1, 100); }
// Every product on sale gets popularity ceil(factor x popularity).
void ScalePopularities(float factor) {
    events_sales::ForEach([factor](const events_sales::Sale& sale) {
        const std::string key = sale.Key("Popularity");
        // Rounding goes up before the clamp: 41 x 1.5 = 61.5 becomes 62, and 60 x 2 = 120 ends at
        // 100. A product with no stored popularity counts as 1.
        Data::SetInt(key, Popularity(numbers::CeilToInt(factor * static_cast<float>(Data::GetInt(key, 1)))));
    });
}
}  // namespace

// ---- 8: economic crisis ---------------------------------------------------------------------------

bool RandomEvents::EconomicalCrysisEvent() {
    // A running crisis blocks a second one, which would otherwise overwrite its timer, stage and
    // multiplier.
    if (Data::GetInt("CrysisTimer", 0) > 0 || TimeController::Year < 2014) return false;
    // The upper bound is excluded, so the first stage lasts 20 to 39 daily ticks.
    // UpdateCrysisTimer then starts stage 2 with a negative multiplier for 120 to 179 more, and
    // only after that resets the stage and multiplier to 0.
    Data::SetInt("CrysisTimer", Rng().RangeExclusive(20, 40));
    Data::SetInt("CrysisStage", 1);
    Data::SetFloat("CrysisMultiplier", Rng().RangeFloat(0.25f, 0.75f));
    // This row serves both forms of the crisis, so each branch must set the number of variants.
    // Otherwise the value from an earlier crisis would remain: 4 with something on sale, 0 for a
    // plain announcement without a price question.
    Event& row = _events[8];
    if (Data::GetInt("Sellings", 0) != 0) {
        row.DilemmaVariants = 4;
        InitializeDilemma(EventText("economical_crysis_event_dilemma"),
                          {EventText("do_not_increase"), EventText("increase_by", {"20"}), EventText("increase_by", {"50"}),
                           EventText("increase_by", {"100"})},
                          [this](int id) { ClickCrysisDilemmaButton(id); });
    } else {
        row.DilemmaVariants = 0;
        SetText(dilemmaText.Get(), EventText("economical_crysis_event_default"));
    }
    return true;
}

void RandomEvents::ClickCrysisDilemmaButton(int id) {
    // This dilemma has no result text, so the panel closes first for every answer, and answer 0
    // then leaves prices and popularity alone.
    CloseDilemma();
    if (id < 1 || id > 3) return;
    // Percentages of the old price, matching the labels: answer 1 is 120 (plus 20), answer 2 is
    // 150, answer 3 is 200.
    static constexpr int percents[] = {120, 150, 200};
    const std::int64_t p = percents[id - 1];
    events_sales::ForEach([&](const events_sales::Sale& sale) {
        const std::string price = sale.Key("Price");
        // Up to 200 x a price: the product is taken in 64 bits.
        const std::int64_t raised = p * Data::GetInt(price, 0) / 100;
        // The clamp comes before the cast, so an extreme stored price stops at the limit of int
        // instead of wrapping. The division drops the fraction: 333 at 120 percent gives 39960 /
        // 100 = 399.
        Data::SetInt(price, static_cast<int>(std::clamp<std::int64_t>(raised, std::numeric_limits<int>::min(),
                                                                      std::numeric_limits<int>::max())));
        const std::string popularity = sale.Key("Popularity");
        // A steeper raise costs more popularity: 10, 20 or 30 points. A product at 25 with answer
        // 3 would reach -5 and is held at 1.
        Data::SetInt(popularity, Popularity(Data::GetInt(popularity, 1) - 10 * id));
    });
    RefreshDesktop();
}

// ---- 9: operating-system bug ----------------------------------------------------------------------

bool RandomEvents::OSBugEvent() {
    if (Data::GetInt("OSAmount", 0) == 0) return false;
    std::vector<int> systems;
    events_sales::ForEach([&](const events_sales::Sale& sale) {
        // Office 3 holds the operating systems, whose ids are the suffix of the OS keys used
        // below. Only those on sale now can be drawn; a system that exists but is not selling does
        // not qualify.
        if (sale.office == 3) systems.push_back(sale.id);
    });
    if (systems.empty()) return false;
    _osID = systems[static_cast<size_t>(Rng().RangeExclusive(0, static_cast<int>(systems.size())))];
    // The name is kept beside the id so that the answer can check it still concerns the same
    // system.
    _askedSystem = Data::GetString(store_keys::Join("OSName", _osID));
    InitializeDilemma(EventText("os_bug_event", {_askedSystem}), {EventText("no"), EventText("yes")},
                      [this](int id) { ClickOSBugDilemmaButton(id); });
    AudioController::PlaySound("virus");
    return true;
}

// True only when the id is still on sale and still carries the name shown in the question. The id
// alone would also match a different system stored under the same number.
bool RandomEvents::AskedSystemThere() const {
    bool onSale = false;
    events_sales::ForEach([&](const events_sales::Sale& sale) { onSale = onSale || (sale.office == 3 && sale.id == _osID); });
    return onSale && Data::GetString(store_keys::Join("OSName", _osID)) == _askedSystem;
}

void RandomEvents::ClickOSBugDilemmaButton(int id) {
    // If the system is gone, the panel closes without effect, so the answer cannot hit another
    // product's keys.
    if (!AskedSystemThere()) {
        CloseDilemma();
        return;
    }
    const std::string n = std::to_string(_osID);
    if (id == 1) {
        const int rate = Data::GetInt("OSTechnologyRate" + n, 0);
        // The patch work grows with the square root of the technology rate: a rate of 400 gives 10
        // x 20 = 200. The max keeps a negative rate from producing a NaN. While this key is above
        // 0, GovernmentalOrderEvent does not fire.
        Data::SetInt("OSPatchNeeded", numbers::ToInt(10.0f * std::sqrt(static_cast<float>(std::max(rate, 0)))));
    } else {
        const int p = Data::GetInt("OSPopularity" + n, 1);
        // Ignoring the bug costs half the popularity or 25 points, whichever is less: 80 falls to
        // 55, 30 falls to 15. The inner max keeps the result at 1 or more.
        Data::SetInt("OSPopularity" + n, std::max(std::min(p / 2, 100), std::max(p - 25, 1)));
        const float r = Data::GetFloat("OSRating" + n, 0.0f);
        // The same pattern for the rating: it is divided by 1.5 or loses 2 points, whichever
        // leaves more. A rating of 8 becomes 6, a rating of 3 becomes 2, and the result is never
        // below 1.
        Data::SetFloat("OSRating" + n, std::max(std::min(r / 1.5f, 10.0f), std::max(r - 2.0f, 1.0f)));
    }
    RefreshDesktop();
    CloseDilemma();
}

// ---- 10: an employee wants to quit ----------------------------------------------------------------

bool RandomEvents::EmployeeQuitEvent() {
    const int count = StaffCount();
    // With a single member the event does not happen, so a departure here cannot empty the staff
    // list.
    if (count < 2) return false;
    _employeeID = Rng().RangeExclusive(0, count);
    const Employee& e = Data::MyEmployees[static_cast<size_t>(_employeeID)];
    // A copy, not a reference: the list may change before the answer, and AskedMemberThere
    // compares against this snapshot.
    _askedMember = e;
    InitializeDilemma(EventText("employee_quit_event", {e.name, std::to_string(numbers::ToInt(e.development)),
                                                        std::to_string(numbers::ToInt(e.researching)), Money(e.salary)}),
                      {EventText("offer_salary_increase", {"10"}), EventText("offer_salary_increase", {"20"}),
                       EventText("offer_salary_increase", {"30"}), EventText("release_employee")},
                      [this](int id) { ClickEmployeeQuitDilemmaButton(id); });
    return true;
}

// The position is checked against the list's size before it is used as an index. The comparison
// then makes sure that the place still holds the person named in the question, since an earlier
// removal would shift the others.
bool RandomEvents::AskedMemberThere() const {
    return _askedMember && _employeeID >= 0 && _employeeID < StaffCount() &&
           Data::MyEmployees[static_cast<size_t>(_employeeID)] == *_askedMember;
}

void RandomEvents::ClickEmployeeQuitDilemmaButton(int id) {
    if (!AskedMemberThere()) {
        CloseDilemma();
        return;
    }
    auto position = Data::MyEmployees.begin() + _employeeID;
    // Releasing the member involves no roll and no result text, so the panel closes at once.
    if (id == 3) {
        Data::MyEmployees.erase(position);
        RefreshDesktop();
        CloseDilemma();
        return;
    }
    static constexpr int accept[] = {25, 40, 60};
    static constexpr float raise[] = {1.1f, 1.2f, 1.3f};
    const std::string name = position->name;
    // The roll is 0 to 99 and the offer is refused below 100 - accept. For the 10 percent raise
    // that means rolls 0 to 74, so 25 in 100 stay; the larger offers keep 40 and 60 in 100. A
    // refusal removes the member.
    if (Rng().RangeExclusive(0, 100) < 100 - accept[id]) {
        SetText(dilemmaText.Get(), EventText("employee_deny_salary_increase", {name}));
        Data::MyEmployees.erase(position);
        RefreshDesktop();
    } else {
        const int s = position->salary;
        const std::int64_t raised = ToThousands(numbers::ToLong(static_cast<float>(s) * raise[id]));
        // Rounding down to thousands can eat a small raise: 500 x 1.1 = 550 becomes 0. The check
        // keeps the old salary then instead of cutting it. A salary of 5,500 gives 6,050 and is
        // stored as 6,000.
        if (raised >= s) position->salary = static_cast<int>(std::min<std::int64_t>(raised, MaxSalary));
        SetText(dilemmaText.Get(), EventText("employee_agree_salary_increase", {name}));
    }
    CloseDilemmaButtons();
}

// ---- 11: charity ----------------------------------------------------------------------------------

bool RandomEvents::CharityEvent() {
    // The threshold is four times the largest donation, so on the balance seen here each of the
    // three gifts is affordable.
    if (Balance() < 10'000'000) return false;
    InitializeDilemma(EventText("charity_event"),
                      {EventText("donate_to_charity", {"500,000"}), EventText("donate_to_charity", {"1,000,000"}),
                       EventText("donate_to_charity", {"2,500,000"}), EventText("not_donate")},
                      [this](int id) { ClickCharityDilemmaButton(id); });
    return true;
}

void RandomEvents::ClickCharityDilemmaButton(int id) {
    if (id == 3) {
        CloseDilemma();
        return;
    }
    static constexpr std::int64_t price[] = {500'000, 1'000'000, 2'500'000};
    static constexpr std::int64_t least[] = {5'000, 7'500, 10'000};
    static constexpr std::int64_t most[] = {50'000, 75'000, 100'000};
    if (!Pay(price[id], "Charity")) return;
    // A tenth of the present fans is gained, held between the answer's bounds and then cut to
    // thousands. With 200,000 fans the smallest gift brings 20,000. With very few fans the middle
    // gift brings 7,000, because rounding follows the lower bound of 7,500.
    const std::int64_t fans = ToThousands(std::max(least[id], std::min(Fans() / 10, most[id])));
    FinanceController::AddFans(fans);
    // The number is passed twice: raw to choose the plural form, and formatted for display.
    SetText(dilemmaText.Get(), EventCountText("charity_effect", fans, {Money(fans)}));
    CloseDilemmaButtons();
}

// ---- 12: data leak --------------------------------------------------------------------------------

bool RandomEvents::DataLeakEvent() {
    const std::int64_t balance = Balance();
    if (balance < 1'000'000 || StaffCount() <= 3) return false;
    // The loss is 2 to 10 percent of the balance: 5,000,000 at 5 percent loses 250,000. The upper
    // bound of 100,000,000 matters only for balances above a billion.
    const std::int64_t loss = ToThousands(
        std::clamp<std::int64_t>(numbers::ToLong(Rng().RangeFloat(0.02f, 0.1f) * static_cast<float>(balance)), 10'000, 100'000'000));
    // The stolen sum is charged before the question appears. The answers decide only about the
    // aftermath and the weight of later leaks.
    Pay(loss, "Data leak");
    InitializeDilemma(EventText("data_leak_event", {Money(loss)}),
                      {EventText("leak_investigate"), EventText("leak_report_to_police"), EventText("leak_upgrade_security"),
                       EventText("do_nothing")},
                      [this](int id) { ClickDataLeakDilemmaButton(id); });
    AudioController::PlaySound("virus");
    return true;
}

void RandomEvents::ClickDataLeakDilemmaButton(int id) {
    // The event's present weight, taken as 0 when the table has no such row. It is held in 64 bits
    // so that the multiplications below cannot overflow.
    const std::int64_t w = chances.size() > 12 ? chances[12] : 0;
    // Repeated leaks multiply the weight again and again, so it is capped at the largest int
    // before narrowing. The weights are then written out together with the change.
    auto weight = [this](std::int64_t value) {
        SetWeight(12, static_cast<int>(std::min<std::int64_t>(value, std::numeric_limits<int>::max())));
        WriteChances();
    };
    switch (id) {
        case 0: {
            if (!Pay(1'000'000, "Data leak investigation")) return;
            // Rolls 0 to 3 of ten fail. An empty staff list also counts as a failure, because the
            // other branch needs somebody to name and remove.
            if (Rng().RangeExclusive(0, 10) < 4 || Data::MyEmployees.empty()) {
                SetText(dilemmaText.Get(), EventText("leak_investigation_fail"));
                // A failed investigation makes the next leak more likely: a weight of 10 becomes
                // 10 + 15 = 25.
                weight(w + numbers::CeilToLong(1.5f * static_cast<float>(w)));
            } else {
                // Between 100,000 and 900,000, so the compensation never covers the full cost of
                // the investigation.
                const std::int64_t compensation = static_cast<std::int64_t>(Rng().RangeExclusive(1, 10)) * 100'000;
                const auto culprit = Data::MyEmployees.begin() + Rng().RangeExclusive(0, StaffCount());
                // The name must be read before the erase below, which invalidates the iterator.
                SetText(dilemmaText.Get(), EventText("leak_investigation_success", {culprit->name, Money(compensation)}));
                FinanceController::AddMoney(compensation, "N", "Data leak compensation");
                Data::MyEmployees.erase(culprit);
                RefreshDesktop();
                WriteChances();
            }
            CloseDilemmaButtons();
            return;
        }
        case 1:
            SetText(dilemmaText.Get(), EventText("leak_police_investigation"));
            // Reporting costs nothing now but triples the weight, so 10 becomes 30.
            weight(3 * w);
            CloseDilemmaButtons();
            return;
        case 2:
            if (!FinanceController::RemoveMoney(10'000'000, "N", "Data leak investigation", false, false)) return;
            SetText(dilemmaText.Get(), EventText("leak_security_upgraded"));
            // Weight 0 takes the leak's share out of the total on which the roll is based. This is
            // the only answer that lowers the weight.
            weight(0);
            CloseDilemmaButtons();
            return;
        default:
            // Doing nothing has the worst outcome for the weight, four times the old one, and
            // shows no result text.
            weight(4 * w);
            CloseDilemma();
            return;
    }
}

// ---- 13: exhibition -------------------------------------------------------------------------------

bool RandomEvents::ExhibitionEvent() {
    // This covers the small stand only. The larger ones may be refused, and then the question
    // stays open.
    if (Balance() < 5'000'000) return false;
    InitializeDilemma(EventText("exhibition_event"),
                      {EventText("do_not_participate"), EventText("exhibition_small_stand"), EventText("exhibition_medium_stand"),
                       EventText("exhibition_big_stand")},
                      [this](int id) { ClickExhibitionDilemmaAction(id); });
    return true;
}

void RandomEvents::ClickExhibitionDilemmaAction(int id) {
    if (id == 0) {
        CloseDilemma();
        return;
    }
    // The three tables run in parallel and are read at id - 1, since answer 0 declines. The small
    // stand costs 5,000,000, brings 10,000 fans and multiplies each popularity on sale by 1.1.
    static constexpr std::int64_t price[] = {5'000'000, 10'000'000, 25'000'000};
    static constexpr std::int64_t fans[] = {10'000, 25'000, 50'000};
    static constexpr float factor[] = {1.1f, 1.15f, 1.2f};
    if (!Pay(price[id - 1], "Exhibition")) return;
    FinanceController::AddFans(fans[id - 1]);
    ScalePopularities(factor[id - 1]);
    SetText(dilemmaText.Get(), EventCountText("exhibition_results", fans[id - 1], {Money(fans[id - 1])}));
    CloseDilemmaButtons();
    AudioController::PlaySound("crowd");
}

// ---- 16: financial scandal ------------------------------------------------------------------------

bool RandomEvents::FinancialScandalEvent() {
    const std::int64_t balance = Balance();
    if (balance < 50'000'000) return false;
    // The balance is divided by 8 to 14, cut to thousands and then clamped. A balance of
    // 200,000,000 divided by 10 gives 20,000,000; one of 50,000,000 divided by 14 is lifted to the
    // minimum of 5,000,000.
    _compensationPrice = std::clamp<std::int64_t>(ToThousands(balance / Rng().RangeExclusive(8, 15)), 5'000'000, 50'000'000);
    // The labels show what the answers charge.
    _hushUpPrice = ToThousands(std::min(2 * _compensationPrice, balance));
    _investigationPrice = _compensationPrice;
    InitializeDilemma(EventText("financial_scandal_event"),
                      {EventText("financial_scandal_deny_allegations"),
                       EventText("financial_scandal_pay_compensation", {Money(_compensationPrice)}),
                       EventText("financial_scandal_try_to_hush_up", {Money(_hushUpPrice)}),
                       EventText("financial_scandal_investigate", {Money(_investigationPrice)})},
                      [this](int id) { ClickFinancialScandalDilemmaButton(id); });
    return true;
}

void RandomEvents::ClickFinancialScandalDilemmaButton(int id) {
    if (id == 3) {
        // An even chance: a successful investigation costs nothing, a failed one charges the
        // compensation.
        if (Rng().RangeExclusive(0, 2) == 1) {
            SetText(dilemmaText.Get(), EventText("financial_scandal_investigation_success"));
        } else {
            if (!Pay(_compensationPrice, "Financial scandal compensation")) return;
            SetText(dilemmaText.Get(), EventText("financial_scandal_investigation_fail", {Money(_compensationPrice)}));
        }
        CloseDilemmaButtons();
        return;
    }
    // The fans are divided by a random number from a up to but not including b, and the quotient
    // is held between lo and hi. With 1,000,000 fans and a divisor of 16, the first row loses
    // 62,500; the second row with 50 would lose 20,000 and stops at 10,000.
    struct Answer {
        int a, b;
        std::int64_t lo, hi;
        const char* result;
    };
    static constexpr Answer answers[] = {{15, 20, 5'000, 100'000, "financial_scandal_ignore_result"},
                                         {50, 100, 500, 10'000, "financial_scandal_pay_result"},
                                         {5, 10, 10'000, 250'000, "financial_scandal_hush_up_result"}};
    // Answer 3 has returned above, so id is 0 to 2 here and stays inside the table.
    const Answer& answer = answers[id];
    // Only computed here. The fans are removed after the payment has gone through, so a refusal
    // costs none.
    const std::int64_t fans = std::clamp<std::int64_t>(Fans() / Rng().RangeExclusive(answer.a, answer.b), answer.lo, answer.hi);
    std::int64_t money = _compensationPrice;
    // The sum is worked out again from the balance at the time of the answer, so hushing up never
    // asks for more than there is.
    if (id == 2) money = ToThousands(std::min(2 * _compensationPrice, Balance()));
    if (!Pay(money, "Financial scandal compensation")) return;
    // The result text reads this field, so it must hold the sum actually paid, not the single
    // compensation.
    if (id == 2) _compensationPrice = money;
    FinanceController::RemoveFans(fans);
    SetText(dilemmaText.Get(), EventCountText(answer.result, fans, {Money(_compensationPrice), Money(fans)}));
    CloseDilemmaButtons();
}

// ---- 17: ecological certificate -------------------------------------------------------------------

bool RandomEvents::EcologicalCertificationEvent() {
    if (Balance() < 50'000'000) return false;
    InitializeDilemma(EventText("ecological_certification_event"), {EventText("no"), EventText("yes")},
                      [this](int id) { ClickEcologicalCertificationDilemmaButton(id); });
    AudioController::PlaySound("nature");
    return true;
}

void RandomEvents::ClickEcologicalCertificationDilemmaButton(int id) {
    if (id == 0) {
        CloseDilemma();
        return;
    }
    // The price equals the event's threshold. If it is refused, the fans, the multiplier and the
    // weight all stay as they were.
    if (!Pay(50'000'000, "Ecological certification")) return;
    // Between a seventh and a tenth of the fans is gained, at least 10,000: 1,000,000 divided by 8
    // gives 125,000. Unlike the charity gain, it is not rounded to thousands.
    const std::int64_t fans = std::clamp<std::int64_t>(Fans() / Rng().RangeExclusive(7, 11), 10'000, 10'000'000);
    SetText(dilemmaText.Get(), EventCountText("ecological_certification_finished", fans, {Money(fans)}));
    FinanceController::AddFans(fans);
    Data::SetFloat("EcologyMultiplier", 0.05f);
    // A certificate already held needs no second offer, so the event gives up its share of the
    // total weight.
    SetWeight(17, 0);
    WriteChances();
    CloseDilemmaButtons();
}

// ---- 18: staff strike -----------------------------------------------------------------------------

bool RandomEvents::EmployeesStrikeEvent() {
    if (StaffCount() < 30 || Balance() < 10'000'000) return false;
    // The demand is 30, 40 or 50 percent. Halving any of these is exact, so the label and the
    // later raise agree.
    _wantedSalariesIncrease = Rng().RangeExclusive(3, 6) * 10;
    const int p = _wantedSalariesIncrease;
    InitializeDilemma(EventText("employees_strike_event", {std::to_string(p)}),
                      {EventText("do_nothing"), EventText("employees_strike_increase_salaries"),
                       EventText("employees_strike_offer_50_percent", {std::to_string(p / 2)}),
                       EventText("employees_strike_threaten_with_dismissal")},
                      [this](int id) { ClickEmployeesStrikeDilemmaButton(id); });
    AudioController::PlaySound("protest");
    return true;
}

void RandomEvents::ClickEmployeesStrikeDilemmaButton(int id) {
    auto raise = [](int percent) {
        for (Employee& e : Data::MyEmployees) e.salary = RaisedSalary(e.salary, percent);
    };
    // A reference to the member, so halving it in case 2 changes both the raise and the figure in
    // the result text.
    int& p = _wantedSalariesIncrease;
    switch (id) {
        case 0:
            SetText(dilemmaText.Get(), EventText("employees_strike_continuing"));
            // The strike runs for 10 to 19 daily ticks. UpdateEmployeesStrikeTimer counts them
            // down and announces the end.
            Data::SetInt("EmployeesStrikeTimer", Rng().RangeExclusive(10, 20));
            break;
        case 1:
            raise(p);
            SetText(dilemmaText.Get(), EventText("employees_strike_finished", {std::to_string(p)}));
            break;
        case 2:
            // Half the time the staff accept half the raise. Otherwise salaries stay and the
            // strike lasts 7 to 14 ticks, on average shorter than after doing nothing.
            if (Rng().RangeExclusive(0, 2) == 1) {
                p /= 2;
                raise(p);
                SetText(dilemmaText.Get(), EventText("employees_strike_finished", {std::to_string(p)}));
            } else {
                SetText(dilemmaText.Get(), EventText("employees_strike_offer_rejected", {std::to_string(p)}));
                Data::SetInt("EmployeesStrikeTimer", Rng().RangeExclusive(7, 15));
            }
            break;
        default: {
            // The first member of the list (the founder's first hire) is never drawn.
            const int count = StaffCount();
            // One to four people, but no more than there are besides the first. Without that limit
            // the loop below would search forever for distinct positions; with one member or none,
            // n is 0 and no draw takes place.
            const int n = std::min(Rng().RangeExclusive(1, 5), std::max(count - 1, 0));
            std::vector<int> positions;
            while (static_cast<int>(positions.size()) < n) {
                const int k = Rng().RangeExclusive(1, count);
                if (std::find(positions.begin(), positions.end(), k) == positions.end()) positions.push_back(k);
            }
            std::sort(positions.begin(), positions.end());
            std::string names;
            // The names are collected before the erasing, while the positions still point at the
            // drawn people.
            for (int k : positions) names += (names.empty() ? "" : ", ") + Data::MyEmployees[static_cast<size_t>(k)].name;
            // Erasing runs from the highest position down, because each removal shifts those
            // behind it. With 2 and 5 drawn, removing 2 first would leave the second person at 4,
            // and the wrong one would go.
            for (auto k = positions.rbegin(); k != positions.rend(); ++k) Data::MyEmployees.erase(Data::MyEmployees.begin() + *k);
            if (!positions.empty()) RefreshDesktop();
            SetText(dilemmaText.Get(), EventText("employees_strike_threatened_result", {names}));
            break;
        }
    }
    CloseDilemmaButtons();
}

// ---- 19: conference -------------------------------------------------------------------------------

bool RandomEvents::OrganizeConferenceEvent() {
    // The balance needed covers the small and the medium conference. The big one costs 250,000,000
    // and can still be refused.
    if (Fans() < 1'000'000 || Balance() < 100'000'000) return false;
    InitializeDilemma(EventText("organize_conference_event"),
                      {EventText("do_not_organize"), EventText("small_conference"), EventText("medium_conference"),
                       EventText("big_conference")},
                      [this](int id) { ClickOrganizeConferenceDilemmaButton(id); });
    return true;
}

void RandomEvents::ClickOrganizeConferenceDilemmaButton(int id) {
    if (id == 0) {
        CloseDilemma();
        return;
    }
    // Read at id - 1 as for the exhibition: the small conference costs 50,000,000, brings 100,000
    // fans and lifts a popularity of 40 to 60.
    static constexpr std::int64_t price[] = {50'000'000, 100'000'000, 250'000'000};
    static constexpr std::int64_t fans[] = {100'000, 250'000, 500'000};
    static constexpr float factor[] = {1.5f, 0.75f, 2.0f};
    if (!Pay(price[id - 1], "Conference")) return;
    FinanceController::AddFans(fans[id - 1]);
    ScalePopularities(factor[id - 1]);
    SetText(dilemmaText.Get(), EventCountText("conference_results", fans[id - 1], {Money(fans[id - 1])}));
    CloseDilemmaButtons();
    AudioController::PlaySound("crowd");
}

// ---- 20: start-up ---------------------------------------------------------------------------------

bool RandomEvents::InvestStartupEvent() {
    const std::int64_t balance = Balance();
    if (balance < 100'000'000) return false;
    // The smallest stake is 5 percent of the balance, at most 100,000,000, cut to a multiple of
    // 100,000: a balance of 250,123,456 gives 12,506,172 and then 12,500,000. The cap makes it fit
    // an int, and five times the stake is at most a quarter of the balance.
    _startupMinInvestment = static_cast<int>(std::clamp<std::int64_t>(balance / 20, 5'000'000, 100'000'000) / 100'000 * 100'000);
    const std::int64_t m = _startupMinInvestment;
    InitializeDilemma(EventText("invest_in_startup_event"),
                      {EventText("do_not_invest"), EventText("startup_invest", {Money(m)}), EventText("startup_invest", {Money(2 * m)}),
                       EventText("startup_invest", {Money(5 * m)})},
                      [this](int id) { ClickStartupDilemmaButton(id); });
    return true;
}

void RandomEvents::ClickStartupDilemmaButton(int id) {
    if (id == 0) {
        CloseDilemma();
        return;
    }
    // The same multiples as on the labels, so the charge equals the figure shown.
    static constexpr std::int64_t times[] = {1, 2, 5};
    const std::int64_t amount = static_cast<std::int64_t>(_startupMinInvestment) * times[id - 1];
    // The stake is paid before the roll and does not come back when the start-up fails.
    if (!Pay(amount, "Startup investment")) return;
    if (Rng().RangeExclusive(0, 2) == 0) {
        SetText(dilemmaText.Get(), EventText("startup_failed"));
    } else {
        // The payout includes the stake: 10,000,000 at a factor of 2.5 returns 25,000,000, a gain
        // of 15,000,000.
        const std::int64_t payout = ToThousands(numbers::ToLong(Rng().RangeFloat(1.25f, 4.0f) * static_cast<float>(amount)));
        SetText(dilemmaText.Get(), EventText("startup_succeded", {Money(payout)}));
        FinanceController::AddMoney(payout, "N", "Startup");
    }
    CloseDilemmaButtons();
}

// ---- 22: governmental order -----------------------------------------------------------------------

bool RandomEvents::GovernmentalOrderEvent() {
    // An operating-system patch still to be done blocks a new order.
    if (StaffCount() < 30 || Fans() < 100'000 || Data::GetInt("OSPatchNeeded", 0) > 0) return false;
    std::int64_t reward = static_cast<std::int64_t>(Rng().RangeExclusive(1, 11)) * 5'000'000;
    const std::int64_t balance = Balance();
    // The reward starts as 5 to 50 million in steps of five. A poorer company gets its balance cut
    // to such a step: 23,000,000 turns an offer of 40 million into 20 million. Below one step the
    // minimum of 5,000,000 applies.
    if (balance < reward) reward = std::max<std::int64_t>(balance / 5'000'000 * 5'000'000, 5'000'000);
    _governmentalReward = reward;
    InitializeDilemma(EventText("governmental_order_event", {Money(reward)}), {EventText("no"), EventText("yes")},
                      [this](int id) { ClickGovernmentalOrderDilemmaButton(id); });
    return true;
}

void RandomEvents::ClickGovernmentalOrderDilemmaButton(int id) {
    CloseDilemma();
    if (id != 1) return;
    // Accepting stores the size of the order, 3000 to 4999, together with the reward shown in the
    // question. No money is paid here.
    Data::SetInt("GovernmentalOrderNeeded", Rng().RangeExclusive(3000, 5000));
    Data::SetLong("GovernmentalOrderReward", _governmentalReward);
    RefreshDesktop();
}

// ---- 23: team building ----------------------------------------------------------------------------

bool RandomEvents::TeambuildingEvent() {
    const int count = StaffCount();
    if (count < 10) return false;
    // The price is 100,000 per member, so 25 people cost 2,500,000.
    InitializeDilemma(EventText("teambuilding_event", {Money(static_cast<std::int64_t>(count) * 100'000)}),
                      {EventText("no"), EventText("yes")}, [this](int id) { ClickTeambuildingDilemmaButton(id); });
    return true;
}

void RandomEvents::ClickTeambuildingDilemmaButton(int id) {
    if (id == 1) {
        if (!Pay(static_cast<std::int64_t>(StaffCount()) * 100'000, "Teambuilding event")) return;
        // After 14 daily ticks UpdateEmployeesTeambuildingTimer raises both skills by a fifth, up
        // to each member's potential: 60 becomes 72, or 70 when that is the limit.
        Data::SetInt("TeambuildingTimer", 14);
    }
    // Reached after a refusal of the offer and after a paid event alike. A refused payment returns
    // earlier and keeps the panel open.
    CloseDilemma();
}
