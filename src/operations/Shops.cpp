// The retail shops' rules: the figures of the next shop, unlocking, opening and closing.
#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "core/Numbers.h"
#include "market/FinanceController.h"
#include "operations/Upgrades.h"
#include "shell/UIController.h"

// Works out what the next shop costs and brings, and keeps the shop count, sales bonus and monthly
// expenses in step. The figures depend only on how many shops are open, so OpenNewShop and
// CloseShop can add and remove the same amounts without storing them per shop.
int Upgrades::GetShopOpenPrice(int n) {
    const float k = static_cast<float>(std::max(0, n) + 1);
    // Whole division cuts the price to a multiple of 100'000: the first shop costs 5'000'000, and
    // the second about 6'597'000, cut to 6'500'000.
    return numbers::ToInt(std::pow(k, 0.4f) * 5'000'000.0f) / 100'000 * 100'000;
}

int Upgrades::GetShopExpenses(int n) {
    const float k = static_cast<float>(std::max(0, n) + 1);
    return numbers::ToInt(std::pow(k, 0.3f) * 500'000.0f) / 50'000 * 50'000;
}

int Upgrades::GetShopAddSales(int n) {
    const float k = static_cast<float>(std::max(0, n) + 1);
    // Later shops add less: 20 for the first and 16 for the second.
    return numbers::ToInt(20.0f / std::pow(k, 0.3f));
}

int Upgrades::ShopsNumber() { return std::max(0, Data::GetInt("ShopsNumber", 0)); }

std::string Upgrades::Tenths(int tenths) {
    const int whole = tenths / 10, part = std::abs(tenths % 10);
    // A whole part of zero loses its sign, so it is put back by hand: -5 gives "-0.5", while -15
    // already gives "-1.5".
    return (tenths < 0 && whole == 0 ? "-" : "") + std::to_string(whole) + "." + std::to_string(part);
}

bool Upgrades::UnlockShops() {
    if (Data::GetBool("ShopsUnlocked", false)) return false;
    if (Data::GetLong("Balance", 0) < 100'000'000 || Data::GetInt("ResearchPoints", 0) < 100) return false;
    // Research points are taken only after the payment succeeds, so a failed payment costs
    // nothing.
    if (!FinanceController::RemoveMoney(100'000'000, "N", "Shops open", true, false)) return false;
    Data::AddInt("ResearchPoints", -100, 0);
    if (auto* desktop = shell::UIController::Instance) desktop->UpdateResearchPoints();
    Data::SetBool("ShopsUnlocked", true);
    return true;
}

bool Upgrades::OpenNewShop() {
    if (!Data::GetBool("ShopsUnlocked", false)) return false;
    const int n = ShopsNumber();
    if (!FinanceController::RemoveMoney(GetShopOpenPrice(n), "N", "Shop open", true, false)) return false;
    Data::SetInt("ShopsNumber", n + 1);
    Data::AddInt("ShopSalesMultiplier", GetShopAddSales(n), 0);
    Data::AddLong("ShopMonthlyExpenses", GetShopExpenses(n), 0);
    return true;
}

bool Upgrades::CloseShop() {
    const int n = ShopsNumber();
    if (n <= 0) return false;  // none open: nothing to close
    Data::SetInt("ShopsNumber", n - 1);
    // The last shop was opened with a count of n - 1, so the same argument undoes its bonus: with
    // two shops, 36 - 16 leaves 20.
    Data::SetInt("ShopSalesMultiplier", std::max(0, Data::GetInt("ShopSalesMultiplier", 0) - GetShopAddSales(n - 1)));
    Data::SetLong("ShopMonthlyExpenses", std::max<std::int64_t>(0, Data::GetLong("ShopMonthlyExpenses", 0) - GetShopExpenses(n - 1)));
    return true;
}
