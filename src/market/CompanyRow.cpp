/*
 * Works out one company's figure for the ranking's current view and shows it as a name, a number
 * and a bar. A negative id means the player, whose figures come from the ledger's keys; a rival's
 * come from keys that carry its id. UpdateValue stores the figure in budjet, which both
 * UpdateProgressBar and the sort order read, so it must run first whenever the view changes.
 */
#include "market/CompanyRow.h"

#include <algorithm>

#include "core/Animations.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "market/CompaniesRating.h"
#include "market/FinanceController.h"

namespace {
std::string C(int company) { return "Company" + std::to_string(company); }
// The larger of the last two entries, or the only one.
std::int64_t LastMonths(const std::vector<std::int64_t>& history) {
    if (history.empty()) return 0;
    if (history.size() == 1) return history.back();
    // The last entry is the running month, which starts at 0, so just after a month end the
    // finished month still counts: [500, 900, 0] gives 900.
    return std::max(history[history.size() - 1], history[history.size() - 2]);
}
}  // namespace

bool CompanyRow::Bought(int companyId) {
    const auto bought = Data::GetIntArray("companies_bought");
    return std::find(bought.begin(), bought.end(), companyId) != bought.end();
}

std::int64_t CompanyRow::Value(int companyId, int type) {
    const bool player = companyId < 0;
    switch (type) {
        case 0:
            // The player's price is recomputed, and stored, on every call; a rival's is read as
            // stored.
            return player ? FinanceController::GetCompanyPrice() : Data::GetLong("CompanyPrice" + std::to_string(companyId), 0);
        case 1: {
            const auto history = Data::GetLongArray(player ? std::string("MonthlyRevenue") : "CompanyMonthlyRevenue" + std::to_string(companyId), {0});
            return CustomMath::Sum(history);
        }
        case 2: {
            const auto history = Data::GetLongArray(player ? std::string("MonthlyRevenue") : "CompanyMonthlyRevenue" + std::to_string(companyId), {0});
            if (player) return LastMonths(history);
            return history.empty() ? 0 : history.back();
        }
        case 3:
            return player ? Data::GetLong("Fans", 0) : Data::GetLong(C(companyId) + "Fans", 0);
        default:
            return 0;
    }
}

CompanyRow* CompanyRow::Initialize(int companyId) {
    id = companyId;
    UpdateValue(0);
    return this;
}

void CompanyRow::UpdateValue(int type) {
    if (type < 0 || type > 3) return;
    budjet = Value(id, type);
    if (auto* text = budjetText.Get()) text->SetText(CustomMath::FormatInt3Symbols(budjet) + (type == 3 ? "" : "$"));
    if (auto* name = title.Get()) {
        if (id < 0) {
            name->SetText(Data::GetString("CompanyName", ""));
        } else if (id < Data::Companies) {
            // An id past the name table leaves the title's text as it was.
            name->SetText(Data::COMPANY_NAMES[static_cast<size_t>(id)]);
        }
        name->SetColor(id < 0 || Bought(id) ? boughtColor : engine::Color{1, 1, 1, 1});
    }
}

void CompanyRow::UpdateProgressBar(std::int64_t maxValue, float time) {
    auto* bar = progressBar.Get();
    if (!bar) return;
    // A figure of 250 against a leader's 1000 fills 0.25 of the bar; a negative figure is clamped
    // to an empty one.
    const double ratio = maxValue > 0 ? static_cast<double>(budjet) / static_cast<double>(maxValue) : 0.0;
    const float fill = static_cast<float>(std::clamp(ratio, 0.0, 1.0));
    if (time <= 0) {
        bar->SetFillAmount(fill);
        return;
    }
    Animations::FillAmountAnimation(bar, fill, time, 0);
}

void CompanyRow::Click() {
    if (auto* ranking = CompaniesRating::Instance) ranking->OpenCompanyInfo(id);
}
