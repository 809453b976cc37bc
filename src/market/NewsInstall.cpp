// Choosing the processor and operating system of a rival device, with the player's bulk-deal offer.
#include <algorithm>
#include <cmath>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "engine/Log.h"
#include "market/News.h"
#include "market/PartnershipController.h"

namespace {

// One product that could be installed. The company is -1 for the player, and mult is the share of
// the list price to be paid.
struct Candidate {
    int company;
    int id;
    float score;
    float mult;
};

std::string C(int company) { return "Company" + std::to_string(company); }

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// Rating divided by cost per unit of technology, then scaled by how near the product's share of
// the market's best rate is to factor. Rating 60, cost 50, rate 100, best 200 and factor 0.5 give
// 60 / 0.5 * 1 = 120; with factor 1 the closeness drops to 0, and so does the score. A distance
// above 0.5 makes the score negative for a positive rating.
float News::InstallScore(float rating, float unitCost, float technologyRate, float marketBest, float factor) {
    // A rate or market best of 0 or less counts as 1 where it divides, as the rating model does.
    const float t = technologyRate > 0.0f ? technologyRate : 1.0f;
    const float m = marketBest > 0.0f ? marketBest : 1.0f;
    // The lower bound keeps a free product from dividing by zero.
    const float costPerTech = std::clamp(unitCost / t, 0.01f, 100.0f);
    return rating / costPerTech * (1.0f - 2.0f * std::fabs(technologyRate / m - factor));
}

// Ranks the rivals' products, then may offer the player a deal, and leaves the choice in
// _componentData. It suspends only while waiting for the player's answer.
engine::Routine News::InstallComponent(int officeID, float performanceMultiplier, int manufacturerCompany,
                                       int targetOfficeId) {
    const std::string key(Variables::OfficeKeys.at(static_cast<size_t>(officeID)));
    const float best = static_cast<float>(Data::GetInt(key + "MaxTechRate", 1));
    const std::vector<int> makers = Data::GetIntArray(key + "Companies");
    const int maker = manufacturerCompany;
    // A maker with products of its own in this line uses only those, and the player is not asked.
    const bool ownMade = Contains(makers, maker) && Data::GetComponentsNumber(officeID, maker) > 0;
    // Operating systems are measured against the best on the market, processors against the level
    // the device calls for.
    const float factor = officeID == 3 ? 1.0f : performanceMultiplier;

    std::vector<Candidate> list;
    for (int c : makers) {
        if (ownMade && c != maker) continue;
        for (int id : Data::GetIntArray(C(c) + key + "OnSale")) {
            const NewsComponent& record = Data::GetNewComponent(officeID, c, id);
            // The extra values hold the target device and then the licence; absent ones count as
            // 0. An operating system with licence 0 can go only into its maker's own devices.
            if (officeID == 3) {
                const std::vector<int>& add = record.addValuesArr.value;
                const int target = add.empty() ? 0 : add[0];
                const int licence = add.size() > 1 ? add[1] : 0;
                if (target != targetOfficeId) continue;
                if (!ownMade && licence == 0) continue;
            } else if (c >= 0 && c <= 2 && c != maker) {
                // Processors of companies 0, 1 and 2 are not sold to other makers.
                continue;
            }
            const float mult = std::clamp(GetContractValue(), 0.75f, 1.0f);
            // The maker pays production cost for its own product; another's costs the discounted
            // price, so 200 at 0.8 counts as 160.
            const float cost = c == maker ? static_cast<float>(record.productionCost)
                                          : static_cast<float>(numbers::ToInt(mult * static_cast<float>(record.price)));
            list.push_back({c, id,
                            InstallScore(record.rating, cost, static_cast<float>(record.technologyRate), best, factor),
                            mult});
        }
    }
    // Equal scores keep the order in which they were gathered. From here on the front is the best
    // rival offer.
    std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) { return a.score > b.score; });

    if (!ownMade) {
        const int n = Data::GetInt(key + "Amount", 0);
        int bestId = -1;
        float bestScore = 0.0f;
        // Looks at the player's ten latest products at most, newest first.
        for (int i = n - 1; i >= 0 && i >= n - 10; --i) {
            const std::string si = std::to_string(i);
            if (!Data::GetBool(key + "DevFinished" + si, false)) continue;
            if (officeID == 3) {
                if (Data::GetInt("OSLicenseType" + si, 0) == 0) continue;
                if (Data::GetBool("OSForTablets" + si, false) != (targetOfficeId == 1)) continue;
            }
            const float score = InstallScore(Data::GetFloat(key + "Rating" + si, 0.0f),
                                             static_cast<float>(Data::GetInt(key + "Price" + si, 0)),
                                             static_cast<float>(Data::GetInt(key + "TechnologyRate" + si, 0)), best,
                                             factor);
            // On equal scores the older product wins, as it is met later. A negative score is
            // never chosen, because bestScore starts at 0.
            if (score >= bestScore) {
                bestScore = score;
                bestId = i;
            }
        }
        if (bestId >= 0) {
            const std::string si = std::to_string(bestId);
            const float rating = Data::GetFloat(key + "Rating" + si, 0.0f);
            const std::int64_t q = numbers::ToInt(rating);
            const std::int64_t made = Data::GetLong(key + "CopiesMade" + si, 0);
            const std::vector<std::int64_t> history = Data::GetLongArray("MonthCopiesSold");
            const std::int64_t h = history.empty() ? 0 : *std::max_element(history.begin(), history.end());
            std::int64_t wanted = 0;
            // Saturates rather than wraps for an enormous production run.
            std::int64_t scaled = 0;
            if (__builtin_mul_overflow(made, q, &scaled)) scaled = CustomMath::OverflowMark;
            wanted = std::min<std::int64_t>(std::max<std::int64_t>(scaled / 200000 * 10000, q * 10000), 1'000'000);
            // With rating 60 and 250,000 copies made, wanted is 15,000,000 / 200000 * 10000 =
            // 750,000. If the best month sold 700,000, that is above the 600,000 from the rating,
            // so 700,000 copies are asked for. The cap of a million on wanted makes the result fit
            // an int.
            const int copies = static_cast<int>(std::min(wanted, std::max(q * 10000, h)));
            const int price = Data::GetInt(key + "Price" + si, 0);
            const int cost = Data::GetInt(key + "ProductionCost" + si, 0);
            const float rate = static_cast<float>(Data::GetInt(key + "TechnologyRate" + si, 0));
            bool ask = false;
            float wantedMult = 1.0f;
            float limit = 1.0f;
            // With a free product or no rival offer the full price stands, with both multipliers
            // at 1.
            if (price == 0 || list.empty()) {
                ask = true;
            } else if (static_cast<float>(price) / static_cast<float>(std::max(cost, 1)) > 3.0f) {
                // No deal is sought when the price is over three times the production cost.
                ask = false;
            } else if (bestScore > list.front().score) {
                ask = true;
                // The player's product already wins at full price, so 0.9 is only an opening wish
                // and the limit stays 1.
                wantedMult = 0.9f;
            } else {
                const float first = list.front().score;
                auto scoreAt = [&](float u) {
                    return InstallScore(rating, u * static_cast<float>(price), rate, best, factor);
                };
                // Lowers the price share in steps of 0.02 until the player's product beats the
                // best rival. If 0.94 is the first to win, the limit is 0.94 and the wish 0.84.
                float u = 1.0f;
                while (u > 0.7f && !(scoreAt(u) > first)) u -= 0.02f;
                // Checked again because the loop also ends at its floor of about 0.7 without a
                // win.
                if (scoreAt(u) > first) {
                    ask = true;
                    limit = std::min(u, 1.0f);
                    wantedMult = limit - 0.1f;
                }
            }
            if (ask) {
                const float answer = co_await PartnershipController::RequestPartnership(
                    _curReleaseCompany, officeID, bestId, copies, wantedMult, limit, targetOfficeId == 1);
                // An answer of 0 means no deal; any other is kept as the price share. The player's
                // product goes to the front whatever its score, which makes it the choice below.
                if (answer != 0.0f) list.insert(list.begin(), Candidate{-1, bestId, bestScore, answer});
            }
        }
    }

    if (!list.empty()) {
        _componentData = {list.front().company, list.front().id, list.front().mult};
    } else {
        // Cleared so that an earlier choice is not taken for this one.
        _componentData = {};
        engine::Log::Info("No components: " + std::to_string(officeID));
    }
}
