// The month end of FinanceController: demand drift, fixed expenses and bankruptcy, the loan warning,
// the company value, and the finance component's start on the game screen.
#include <algorithm>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Random.h"
#include "market/FinanceController.h"
#include "market/FinanceUi.h"
#include "market/MarketRules.h"
#include "platform/RewardedAdverts.h"
#include "core/PhraseFormat.h"
#include "shell/SceneController.h"

namespace {

std::int64_t Add(std::int64_t a, std::int64_t b) { return FinanceController::SaturatingAdd(a, b); }

// The staff's monthly salaries, as the staff count them.
std::int64_t TotalSalary() {
    const auto& salaries = MarketRules::Get().totalSalary;
    // The salaries come through an optional callback; while none is set they count as 0.
    return salaries ? salaries() : 0;
}

}  // namespace

int FinanceController::ReadGameMode() {
    const int mode = Data::GetInt("GameMode", 0);
    return mode < 0 || mode > 2 ? 0 : mode;
}

void FinanceController::Start() {
    _debug = Data::GetBoolSetting("debug", false);
    Difficulty = ReadGameMode();
    // The mode and pools are set before the hooks are subscribed, so the first day tick already
    // finds them.
    FillRandomPools();
    AddMoney(0, "N", "start");
    CheckGameLost();
    dailyHook_ = DayTickHooks::Instance().Subscribe(DayTickHook::FinanceDailyUpdate, [this] { DailyUpdate(); });
    weeklyHook_ = DayTickHooks::Instance().Subscribe(DayTickHook::FinanceWeeklyUpdate, [this] { WeeklyUpdate(); });
    monthlyHook_ = DayTickHooks::Instance().Subscribe(DayTickHook::FinanceMonthlyUpdate, [] { MonthlyFinancesUpdate(); });
}

std::int64_t FinanceController::MonthlyExpenses() {
    std::int64_t expenses = Data::GetLong("OfficeRent", 0);
    expenses = Add(expenses, TotalSalary());
    expenses = Add(expenses, Data::GetLong("FactoryService", 0));
    // Shop expenses are part of the monthly bill, but neither MinimumMoney nor CheckGameLost
    // counts them.
    return Add(expenses, Data::GetLong("ShopMonthlyExpenses", 0));
}

void FinanceController::MonthlyFinancesUpdate() {
    auto& random = engine::Random::Instance();
    for (std::string_view office : Variables::OfficeKeys) {
        const std::string k(office);
        const int p0 = Data::GetInt(k + "CategoryPopularity0", 0);
        const int p1 = Data::GetInt(k + "CategoryPopularity1", 0);
        // The lower bound pulls a share back towards 30: at 30 the step is -5 to 5, at 60 it is
        // -11 to 5, at 20 it is -3 to 5.
        const int u0 = random.RangeInclusive((p0 - 30) / -5 - 5, 5);
        const int new0 = std::clamp(p0 + u0, 20, 60);
        const int u1 = random.RangeInclusive((p1 - 30) / -5 - 5, 5);
        const int t = p1 + u1;
        // The three shares add up to 100 with at least 20 each. With new0 = 50 and t = 45, new1 is
        // cut to 30, which leaves 20 for the third.
        const int new1 = t < 20 ? 20 : std::min(t, 80 - new0);
        Data::SetInt(k + "CategoryPopularity0", new0);
        Data::SetInt(k + "CategoryPopularity1", new1);
        Data::SetInt(k + "CategoryPopularity2", 100 - new0 - new1);
    }
    const std::int64_t expenses = MonthlyExpenses();
    for (const char* key : {"MonthlyOfficeRevenue", "MonthlyOfficeCopiesSold"}) {
        Data::SetLongArray(std::string(key) + "Last", Data::GetLongArray(key));
        // The emptied list is rebuilt as four zeros by AddMonthlyOfficeFigure at the next sale.
        Data::SetLongArray(key, {});
    }
    // The expenses are paid before the month closes, so they count in the spending of the month
    // that ends and not in the new one.
    RemoveMonthlyMoney(expenses);
    CloseLedgerMonth();
    MonthlyCompaniesUpdate();
    Data::DeleteIntArray("MonthlyRPSpent");
    Data::DeleteInt("MonthlyRPEarned");
}

std::int64_t FinanceController::MinimumMoney(std::int64_t officeRent, std::int64_t factoryService) {
    std::int64_t m = std::min<std::int64_t>(-10'000'000, -Add(officeRent, factoryService));
    // Whole-number division drops the remainder: rent and service of 47,000,000 give -4 times
    // 5,000,000, a floor of -20,000,000. The clamp then holds the floor between -50,000,000 and
    // -10,000,000.
    m = m / 10'000'000 * 5'000'000;
    return std::clamp<std::int64_t>(m, -50'000'000, -10'000'000);
}

void FinanceController::RemoveMonthlyMoney(std::int64_t remove) {
    const std::int64_t b = Data::GetLong("Balance", 0);
    const std::int64_t m = MinimumMoney(Data::GetLong("OfficeRent", 0), Data::GetLong("FactoryService", 0));
    // Must be set before RemoveMoney runs, which checks an underZero payment against it.
    _minimumMoney = m;
    std::int64_t after = 0;
    // On bankruptcy the expenses are not taken and the balance stays as it was. The early return
    // also skips MonthBackUp, so no backup of the lost state is requested.
    if (__builtin_sub_overflow(b, remove, &after) || after < m) {
        LoseGame();
        TimeController::Save = true;
        return;
    }
    RemoveMoney(remove, "N", "Monthly expenses", false, true);
    if (_ui) _ui->ShowExpenses(LanguageController::GetCapString("monthly_expenses"), remove);
    // The balance has just gone below 0. The stored flag makes the loan panel appear only the
    // first time.
    if (b < remove && !Data::GetBool("NegativePanelShown", false)) {
        Data::SetBool("NegativePanelShown", true);
        std::string text = LanguageController::GetString("loan_text");
        // A phrase that cannot be formatted is shown as it stands, so the panel still opens.
        try {
            text = PhraseFormat::Format(text, {CustomMath::FormatInt(m)});
        } catch (const std::exception&) {
        }
        if (_monthUi) _monthUi->OpenLoanPanel(text);
        // CloseLoanPanel makes the matching Panel(false) call.
        if (TimeController::Instance()) TimeController::Instance()->Panel(true);
    }
    // A game still marked lost keeps the backup from before its bankruptcy: a plain save instead.
    if (Data::GetBool("GameLost", false))
        TimeController::Save = true;
    else
        TimeController::MonthBackUp = true;
}

void FinanceController::LoseGame() {
    Data::SetBool("GameLost", true);
    if (_monthUi) _monthUi->OpenBankruptPanel(Data::LastMonthBackupAvailable());
}

void FinanceController::CheckGameLost() {
    if (!Data::GetBool("GameLost", false)) return;
    std::int64_t fixed = Add(Data::GetLong("OfficeRent", 0), TotalSalary());
    fixed = Add(fixed, Data::GetLong("FactoryService", 0));
    // Checking against half the range first keeps the doubling from overflowing.
    const std::int64_t twice = fixed > LongMax / 2 ? LongMax : fixed * 2;
    // Fixed costs of 3,000,000 need a balance above 6,000,000 to lift the lost mark; otherwise the
    // bankruptcy panel opens again.
    if (Data::GetLong("Balance", 0) > twice)
        Data::SetBool("GameLost", false);
    else
        LoseGame();
}

void FinanceController::CloseLoanPanel() {
    if (_monthUi) _monthUi->CloseLoanPanel();
    if (TimeController::Instance()) TimeController::Instance()->Panel(false);
}

void FinanceController::LoadLastMonth() {
    // The backup is loaded from the advert's callback and not directly here.
    platform::RewardedAdverts::Instance().ShowRewardedAds([] { Data::LoadMonthBackup(); });
}

void FinanceController::FinishGame() { shell::SceneController::LoadScene("SampleScene"); }

// Each fan counts 100 and the shops ten months of their expenses. A balance of 1,000,000, the
// default office and factory prices and 5,000 fans make 12,500,000 before revenue and shops.
// Reading the price also stores it.
std::int64_t FinanceController::GetCompanyPrice() {
    std::int64_t value = Data::GetLong("Balance", 0);
    value = Add(value, Data::GetLong("OfficePrice", 1'000'000));
    value = Add(value, Data::GetLong("FactoryPrice", 10'000'000));
    std::int64_t fans = 0;
    if (__builtin_mul_overflow(Data::GetLong("Fans", 0), static_cast<std::int64_t>(100), &fans)) fans = LongMax;
    value = Add(value, fans);
    const std::vector<std::int64_t> revenue = Data::GetLongArray("MonthlyRevenue", {0});
    value = Add(value, CustomMath::Sum(revenue));
    std::int64_t shops = 0;
    if (__builtin_mul_overflow(Data::GetLong("ShopMonthlyExpenses", 0), static_cast<std::int64_t>(10), &shops))
        shops = LongMax;
    value = Add(value, shops);
    Data::SetLong("CompanyPrice", value);
    return value;
}
