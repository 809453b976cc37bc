// The money and fans ledger of FinanceController.
#include "market/FinanceController.h"

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/CustomDebug.h"
#include "engine/Random.h"
#include "market/FinanceUi.h"

FinanceController::FinanceController() { ClaimScreenInstance(); }

void FinanceController::Awake() {
    ClaimScreenInstance();
    _debug = Data::GetBoolSetting("debug", false);
}

FinanceController::~FinanceController() {}

namespace {

// The period histories count an absent or empty array as [0].
std::vector<std::int64_t> History(const std::string& key) {
    std::vector<std::int64_t> history = Data::GetLongArray(key, {0});
    // The callers use back() on the result, which needs at least one entry.
    if (history.empty()) history.push_back(0);
    return history;
}

// The last entry is the running period, so every booking lands there until ClosePeriod appends the
// next one.
void AddToLastEntry(const std::string& key, std::int64_t amount, bool saturating) {
    std::vector<std::int64_t> history = History(key);
    history.back() = saturating ? FinanceController::SaturatingAdd(history.back(), amount) : history.back() + amount;
    Data::SetLongArray(key, history);
}

void RaiseSaturating(const std::string& key, std::int64_t amount) {
    Data::SetLong(key, FinanceController::SaturatingAdd(Data::GetLong(key, 0), amount));
}

}  // namespace

std::int64_t FinanceController::SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t sum = 0;
    // A sum can only overflow when both operands have the same sign, so the sign of b alone tells
    // which end was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? LongMax : std::numeric_limits<std::int64_t>::min();
    return sum;
}

void FinanceController::ShowBalance() {
    // Reads the stored balance, so callers must write "Balance" before calling this.
    if (_ui) _ui->SetBalanceLabels(CustomMath::FormatInt(Data::GetLong("Balance", 0)) + "$");
}

// An add of 0 changes no figure but still writes the balance, the totals and the running periods
// and refreshes the view. Start relies on this for the ledger's start entry.
void FinanceController::AddMoney(std::int64_t add, std::string_view office, std::string_view reason) {
    const std::int64_t before = Data::GetLong("Balance", 0);
    Data::SetLong("Balance", SaturatingAdd(before, add));
    if (_ui) _ui->UpdateMoney();
    RaiseSaturating("TotalEarned", add);
    RaiseSaturating(std::string(office) + "TotalEarned", add);
    RaiseSaturating("YearRevenue", add);
    AddToLastEntry("MonthlyRevenue", add, true);
    AddToLastEntry("WeeklyRevenue", add, true);
    const std::int64_t week = History("WeeklyRevenue").back();
    ShowBalance();
    // Income of 0, such as a day without sales, is booked above but not listed.
    if (add >= 1 && _debug) {
        try {
            std::vector<std::string> list = Data::GetStringArray("finance_operations", {"start"});
            list.push_back(CustomMath::FormatInt(before) + "$  >  " + CustomMath::FormatInt(week) + "\nAdd: " +
                           CustomMath::FormatInt(add) + ", office: " + std::string(office) +
                           ", reason: " + std::string(reason));
            Data::SetStringArray("finance_operations", list);
        } catch (const std::exception& error) {
            // Only the debug list is lost; the income stays booked.
            CustomDebug::Log(std::string("finance_operations not written: ") + error.what());
        }
    }
}

bool FinanceController::RemoveMoney(std::int64_t remove, std::string_view /*office*/, std::string_view /*reason*/,
                                    bool showPanel, bool underZero) {
    const std::int64_t balance = Data::GetLong("Balance", 0);
    std::int64_t after = 0;
    // A payment that would pass the 64-bit range can never be afforded.
    const bool overflow = __builtin_sub_overflow(balance, remove, &after);
    // With a balance of 100, a payment of 150 leaves -50: refused normally, but paid with
    // underZero, as -50 is above the default floor of -10,000,000. Nothing has been written yet,
    // so a refusal has nothing to undo.
    const bool paid = !overflow && (after >= 0 || (underZero && after >= _minimumMoney));
    if (!paid) {
        if (showPanel && _ui) _ui->OpenNotEnoughMoneyPanel();
        return false;
    }
    Data::SetLong("Balance", after);
    if (_ui) _ui->UpdateMoney();
    Data::SetLong("TotalSpent", Data::GetLong("TotalSpent", 0) + remove);
    Data::SetLong("YearSpent", Data::GetLong("YearSpent", 0) + remove);
    AddToLastEntry("MonthlySpent", remove, false);
    AddToLastEntry("WeeklySpent", remove, false);
    ShowBalance();
    return true;
}

void FinanceController::AddFans(std::int64_t add) {
    const std::int64_t fans = Data::GetLong("Fans", 0);
    std::int64_t sum = 0;
    // Growth past the 64-bit range saturates at the top; taking away more fans than there are leaves none.
    if (__builtin_add_overflow(fans, add, &sum)) sum = add > 0 ? LongMax : 0;
    else if (sum < 0) sum = 0;
    Data::SetLong("Fans", sum);
    if (_ui) _ui->UpdateFans();
}

// Comparing before subtracting keeps the count from going negative: 30 fans less 50 stores 0.
void FinanceController::RemoveFans(std::int64_t remove) {
    const std::int64_t fans = Data::GetLong("Fans", 0);
    Data::SetLong("Fans", fans < remove ? 0 : fans - remove);
    if (_ui) _ui->UpdateFans();
}

void FinanceController::ClosePeriod(const std::string& key, int maxEntries) {
    std::vector<std::int64_t> history = History(key);
    // One entry at most goes per call, so a full list of 12 stays at 12, while a stored list
    // already longer than maxEntries keeps its length and does not shrink to the limit.
    if (static_cast<int>(history.size()) >= maxEntries) history.erase(history.begin());
    history.push_back(0);
    Data::SetLongArray(key, history);
}

// Revenue and spending close in the same call, so a booking made afterwards falls into the new
// week in both lists.
void FinanceController::CloseLedgerWeek() {
    ClosePeriod("WeeklyRevenue", WeeklyHistory);
    ClosePeriod("WeeklySpent", WeeklyHistory);
}

void FinanceController::CloseLedgerMonth() {
    ClosePeriod("MonthlyRevenue", MonthlyHistory);
    ClosePeriod("MonthlySpent", MonthlyHistory);
}

// The pools are class-level and outlive the screen, so they are cleared first; otherwise each new
// start would add another 100 draws behind the old ones. Both loops draw from the shared
// generator, so their order decides which values a given random sequence yields.
void FinanceController::FillRandomPools() {
    auto& random = engine::Random::Instance();
    _randomInts.clear();
    _randomFloats.clear();
    for (int i = 0; i < 100; ++i) _randomInts.push_back(random.RangeInclusive(10, 14));
    for (int i = 0; i < 100; ++i) _randomFloats.push_back(random.RangeFloat(1.25f, 1.5f));
}
