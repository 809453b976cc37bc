// The four review texts of a player's release, built from the review phrases by weighted chance.
#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "core/StoredNames.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "platform/Analytics.h"
#include "core/Variables.h"
#include "design/Creation.h"
#include "core/CustomDebug.h"
#include "engine/Random.h"
#include "core/PhraseFormat.h"
#include "release/Rating.h"

namespace {

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// One phrase that may be drawn for a review, with its chance. A weight of 0 leaves it in the list
// but out of reach of the draw. Later reviews count `id` to see how often the phrase has already
// come up.
struct Candidate {
    std::string text;
    int weight = 0;
    int id = -1;
    std::string variant;  // the phrase text drawn, before formatting
};

// A phrase variant no earlier review of this product used, capitalised.
std::string Fresh(std::string_view key, std::string* variant = nullptr) {
    std::string drawn = Rating::GetFreshString(key, Rating::_phraseUsedVariants);
    // The text goes out before capitalising, in the form GetFreshString returned it. Drawing does
    // not mark it as used: the caller has to push it to `_phraseUsedVariants` once the phrase
    // really goes into a review.
    if (variant) *variant = drawn;
    return LanguageController::Capitalise(drawn, Data::Language);
}

// A candidate phrase formatted with `args`; `suffix` goes on before formatting.
Candidate Drawn(std::string_view key, const std::vector<std::string>& args, int weight, int id, std::string_view suffix = {}) {
    Candidate c;
    c.weight = weight;
    c.id = id;
    // The leading space lets the caller append the result straight onto the opening sentence. A
    // formatting error is not caught here; it passes through GetPhrase and ends the phrase loop in
    // GetRatingReviews.
    c.text = " " + PhraseFormat::Format(Fresh(key, &c.variant) + std::string(suffix), args);
    return c;
}

// A candidate phrase used as written.
Candidate Plain(std::string_view key, int weight, int id) {
    Candidate c;
    c.weight = weight;
    c.id = id;
    c.text = " " + Fresh(key, &c.variant);
    return c;
}

struct Rival {
    int company = -1;
    int number = -1;
    std::string name;
};

// The rival product to compare with: for `better` a rival rated no higher that costs at least as much per
// technology point; otherwise one rated higher that costs less per point. The best rating per price wins.
std::optional<Rival> FindRival(int officeID, int id, const std::string& key, float rating, float ownPerPoint,
                               int priceCategory, bool better) {
    const bool os = officeID == 3;
    // For office 3 the tablet flag has to agree on both sides, so a tablet system is never
    // measured against one that is not. For other offices it is neither read nor compared.
    const bool forTablets = os && Data::GetBool("OSForTablets" + std::to_string(id), false);
    const int line = Variables::OfficeId(key);
    std::optional<Rival> kept;
    float bestValue = 0;
    try {
        for (int company : Data::GetIntArray(key + "Companies")) {
            for (int number : Data::GetIntArray("Company" + std::to_string(company) + key + "OnSale")) {
                // Both kinds of comparison share this list, so a rival named in an earlier review
                // is not named again, whether it was praised or beaten there.
                const std::pair<int, int> pair{company, number};
                if (std::find(Rating::_phraseUsedComponents.begin(), Rating::_phraseUsedComponents.end(), pair) !=
                    Rating::_phraseUsedComponents.end())
                    continue;
                const auto& record = Data::GetNewComponent(line, company, number);
                if (os) {
                    const auto& add = record.addValuesArr.value;
                    if ((!add.empty() && add[0] == 1) != forTablets) continue;
                }
                if (better && record.rating > rating) continue;
                if (!better && (record.price == 0 || record.rating <= rating)) continue;
                // Prices below 2 count as 1 and the technology rate as at least 1, so neither
                // division meets a zero. A rival priced 300 with rate 60 costs 5 per point; rated
                // 8, its value is 8 / 5 = 1.6.
                const float price = record.price < 2 ? 1.0f : static_cast<float>(record.price);
                const float perPoint = price / static_cast<float>(std::max(record.technologyRate, 1));
                const float value = record.rating / perPoint;
                if (better ? perPoint < ownPerPoint : perPoint >= ownPerPoint) continue;
                if (!os && Variables::PriceCategory(line, record.price) != priceCategory) continue;
                // The comparison is strict and starts from 0: on a tie the rival met first stays,
                // and one rated 0 is never kept.
                if (value > bestValue) {
                    bestValue = value;
                    kept = Rival{company, number, record.name};
                }
            }
        }
    } catch (const std::exception& error) {
        // A failure part way through the lists costs only the rest of the search: the best rival
        // found up to then is still returned.
        CustomDebug::LogError(std::string("Review better competitor error: ") + error.what());
    }
    return kept;
}

// Among the slots not named yet: the best rated (at least 7.5) or the worst rated (above 0, at most 5).
int PickSlot(bool good) {
    int slot = -1;
    for (int s = 0; s < 2; ++s) {
        if (Rating::_phraseLaptopComponentsUsed[static_cast<size_t>(s)]) continue;
        const float rating = Rating::_componentRatings[static_cast<size_t>(s)];
        if (slot < 0) { slot = s; continue; }
        const float held = Rating::_componentRatings[static_cast<size_t>(slot)];
        // Strict comparisons leave a tie with the lower slot. The limit is tested only after the
        // choice: with ratings 8 and 7.6 the first call for a good slot gives 0, and once that
        // slot is named the next gives 1, as 7.6 still reaches 7.5.
        if (good ? rating > held : rating < held) slot = s;
    }
    if (slot < 0) return -1;
    const float rating = Rating::_componentRatings[static_cast<size_t>(slot)];
    if (good) return rating >= 7.5f ? slot : -1;
    return rating > 0 && rating <= 5 ? slot : -1;
}

}  // namespace

// Works in three steps: collect each phrase whose conditions hold, draw one by weight, then use up
// what that phrase spoke of. The lists passed by reference and the static `_phraseUsed...` members
// carry this from one review to the next, so calls for one product must run in order. A result
// without text means nothing was left to say.
Rating::Phrase Rating::GetPhrase(int officeID, int id, const std::string& key, float upgradesProgress, float rating,
                                 std::vector<int>& badChars, const std::vector<int>& addedPhrases,
                                 std::vector<int>& bestTechs, std::vector<int>& charsAdded,
                                 const std::vector<int>& values, const std::vector<int>& maxValues, int upgrades,
                                 int priceCategory) {
    const std::string n = std::to_string(id);
    const bool device = officeID == 0 || officeID == 1;
    const float price = static_cast<float>(Data::GetInt(key + "Price" + n, 0));
    const int technologyRate = Data::GetInt(key + "TechnologyRate" + n, 1);
    // The product's price per technology point, set against `m`, the figure stored for its price
    // category. A rate of 0 or less counts as 1 to keep the division valid.
    const float t = price / static_cast<float>(technologyRate <= 0 ? 1 : technologyRate);
    const float m = Data::GetFloat(key + "PriceToTech" + std::to_string(priceCategory), 1.0f);
    // Counts how often a phrase number went into earlier reviews of this product. Some phrases
    // demand 0; others divide their weight by the count plus one, so 20 falls to 10 and then 6 in
    // integer division.
    auto used = [&](int phrase) { return CountOccurrences(addedPhrases, phrase); };
    const auto& keys = Variables::ComponentKeys(officeID);
    auto name = [&](int k) { return LanguageController::GetString(keys[static_cast<size_t>(k)]); };
    auto level = [&](int k) { return Data::ComponentStringValue(officeID, k, values[static_cast<size_t>(k)]); };
    const std::string title = Variables::ComponentTitle(officeID, false);
    const std::string company = StoredNames::CompanyName();
    const int pop = Data::GetInt(key + "CategoryPopularity" + std::to_string(priceCategory), 0);
    const int comp = Data::GetInt(key + "CategoryCompetition" + std::to_string(priceCategory), 1);
    const int realAmount = Data::GetInt(key + "RealAmount", 0);
    const bool components = device && _componentsKnown;

    std::vector<Candidate> candidates;
    std::optional<Rival> betterRival, cheaperRival;
    int bestCompanyChar = -1, goodSlot = -1, badSlot = -1, badPosition = -1;

    // Only the front entry is offered. Drawing phrase 0 removes it, so a later review moves on to
    // the next characteristic.
    if (rating >= 7 && !bestTechs.empty() && static_cast<size_t>(bestTechs[0]) < keys.size()) {
        const int b = bestTechs[0];
        candidates.push_back(Drawn("review.best_tech_ever", {title, name(b), level(b)}, 20 / (used(0) + 1), 0));
    }
    // Asks for at least a tenth below the category's figure. Price 400 at rate 100 gives t = 4;
    // with m = 5 the ratio is 0.8, and the text is given 100 - 80 = 20 percent. The check on `m`
    // comes first to keep zero out of the division.
    if (rating >= 7 && m > 0 && t / m - 1.0f <= -0.1f && used(1) == 0)
        candidates.push_back(Drawn("review.cheaper_than_concurents",
                                     {std::to_string(numbers::ToInt(100.0f - 100.0f * t / m))}, 15, 1));
    if (rating >= 6) {
        betterRival = FindRival(officeID, id, key, rating, t, priceCategory, true);
        if (betterRival) candidates.push_back(Drawn("review.better_than_competitor", {betterRival->name}, 10 / (used(2) + 1), 2));
    }
    if (rating > 6) {
        const size_t limit = std::min({values.size(), maxValues.size(), keys.size()});
        for (size_t i = 0; i < limit; ++i) {
            // Takes the first level above the market's that no review has praised yet.
            // `charsAdded` is filled by phrases 0 and 4 alike, so a characteristic praised by one
            // is not repeated by this one.
            if (values[i] > maxValues[i] && !Contains(charsAdded, static_cast<int>(i))) {
                bestCompanyChar = static_cast<int>(i);
                break;
            }
        }
        if (bestCompanyChar >= 0)
            candidates.push_back(Drawn("review.best_tech_company",
                                         {company, title, name(bestCompanyChar), level(bestCompanyChar)},
                                  2 / (used(4) + 1), 4));
    }
    if (components && rating > 5) {
        // The good and bad component phrases overlap for ratings between 5 and 6, so a review in
        // that range can have both among its candidates.
        goodSlot = PickSlot(true);
        if (goodSlot >= 0)
            candidates.push_back(Drawn("review.good_component",
                                         {_componentNames[static_cast<size_t>(goodSlot)],
                                          Variables::ComponentTitle(Creation::SMARTPHONE_COMPONENT_OFFICE_IDS[static_cast<size_t>(goodSlot)], false)},
                                  4 / (used(10) + 1), 10));
    }
    // Slot 1 shares its used flag with phrases 10 and 11, so whichever of the three names it first
    // shuts out the others.
    if (components && rating > 6 && used(12) == 0 && !_phraseLaptopComponentsUsed[1] && _componentRatings[1] >= 6.5f &&
        _privateOS)
        candidates.push_back(Drawn("review.private_os", {_componentNames[1]}, 6, 12));
    // Progress is a ratio to 1: 1.25 becomes 25 percent in the text, and gains below 5 percent are
    // not mentioned.
    if (upgradesProgress >= 1.05f && upgrades >= 1 && used(13) == 0 && rating >= 6 && realAmount >= 1)
        candidates.push_back(Drawn("review.upgrades", {std::to_string(numbers::ToInt(100.0f * upgradesProgress - 100.0f)), company}, 5, 13));
    // Offered at any rating for product number 0, with the wording chosen by the rating.
    if (id == 0 && used(14) == 0)
        candidates.push_back(Drawn(rating >= 6 ? "review.new_manufacturer_good" : "review.new_manufacturer_bad", {company}, 5, 14));
    // With nothing stored for the category the defaults are 0 against 1, which rules this phrase
    // out and makes its counterpart, phrase 18, possible for low ratings.
    if (used(17) == 0 && rating >= 6 && pop >= comp)
        candidates.push_back(Drawn("review.good_price_category", {}, 3, 17));
    if (rating >= 6) {
        const auto& importance = Variables::CHAR_IMPORTANCE()[static_cast<size_t>(officeID)];
        // Walks the characteristics in the order of the importance list and stops at the first
        // worth praising. With a market best of 100, a rate of 85 is passed over and 95 is taken;
        // where no best is stored, the characteristic passes.
        for (int k : importance) {
            if (k < 0 || static_cast<size_t>(k) >= values.size() || values[static_cast<size_t>(k)] == 0) continue;
            const int best = Data::GetInt(key + "MaxTechRate" + std::to_string(k), 0);
            const int rate = Data::ComponentTechnologyRate(officeID, k, values[static_cast<size_t>(k)]);
            if (best != 0 && static_cast<float>(rate) / static_cast<float>(best) < 0.9f) continue;
            const std::string specific = "review.good_technology." + keys[static_cast<size_t>(k)];
            // Wording written for this very characteristic weighs twice as much as the general
            // sentence that only inserts its name.
            if (HasPhrase(specific)) candidates.push_back(Drawn(specific, {}, 4, 19));
            else candidates.push_back(Drawn("review.good_technology", {name(k)}, 2, 19));
            break;
        }
    }
    if (device && rating >= 6 && cameraPerformance > 1.0f && used(20) == 0)
        candidates.push_back(Plain("review.good_camera", 3, 20));
    // The mirror of phrase 1, with the share taken from the product's own figure: t = 5 against m
    // = 4 gives 100 - 80 = 20 percent. A free product has t = 0 and must be kept out of the
    // division.
    if (rating < 6 && t > 0 && m / t < 0.9f && used(5) == 0)
        candidates.push_back(Drawn("review.more_expensive_than_concurents", {std::to_string(numbers::ToInt(100.0f - 100.0f * m / t))},
                                   15, 5, "!"));
    if (rating < 6) {
        cheaperRival = FindRival(officeID, id, key, rating, t, priceCategory, false);
        if (cheaperRival) candidates.push_back(Drawn("review.worse_than_competitor", {cheaperRival->name}, 8 / (used(7) + 1), 7));
    }
    if (!badChars.empty()) {
        // There is no rating condition here, so even a high rating can bring a complaint. The
        // position is remembered because drawing phrase 8 erases exactly that entry.
        badPosition = engine::Random::Instance().RangeExclusive(0, static_cast<int>(badChars.size()));
        const int k = badChars[static_cast<size_t>(badPosition)];
        if (k >= 0 && static_cast<size_t>(k) < keys.size()) {
            const std::string specific = "review.bad_technology." + keys[static_cast<size_t>(k)];
            if (HasPhrase(specific)) candidates.push_back(Plain(specific, 2, 8));
            else candidates.push_back(Drawn("review.pay_more_attention", {LanguageController::GetCapString(keys[static_cast<size_t>(k)])}, 2, 8));
        }
    }
    if (upgrades == 0 && rating < 6 && used(9) == 0 && realAmount >= 1)
        candidates.push_back(Plain("review.no_upgrades", 4, 9));
    if (components && rating < 6) {
        badSlot = PickSlot(false);
        if (badSlot >= 0)
            candidates.push_back(Drawn("review.bad_component",
                                         {_componentNames[static_cast<size_t>(badSlot)],
                                          Variables::ComponentTitle(Creation::SMARTPHONE_COMPONENT_OFFICE_IDS[static_cast<size_t>(badSlot)], false)},
                                  4 / (used(11) + 1), 11));
    }
    if (used(18) == 0 && rating < 6 && pop < comp)
        candidates.push_back(Drawn("review.bad_price_category", {}, 4, 18));
    if (device && rating < 6 && cameraPerformance < 0.7f && used(21) == 0)
        candidates.push_back(Plain("review.bad_camera", 3, 21));

    if (candidates.empty()) return {};
    int total = 0;
    for (const auto& c : candidates) total += c.weight;
    // With weights 15, 10 and 2 the total is 27 and x runs from 0 to 26: 0 to 14 take the first,
    // 15 to 24 the second, 25 and 26 the third. If the weights add up to 0, the running sum never
    // passes x and no phrase is returned.
    const int x = total > 0 ? engine::Random::Instance().RangeExclusive(0, total) : 0;
    int running = 0;
    const Candidate* picked = nullptr;
    for (const auto& c : candidates) {
        running += c.weight;
        if (running > x) {
            picked = &c;
            break;
        }
    }
    if (picked == nullptr) return {};

    // Only the drawn wording is recorded; those of the losing candidates stay available for later
    // reviews.
    _phraseUsedVariants.push_back(picked->variant);
    // Each number here must match the one given to its candidate above. The optional rivals, slots
    // and positions can be used unchecked because a candidate with that number exists only when
    // they were found.
    switch (picked->id) {
        case 0:
            charsAdded.push_back(bestTechs[0]);
            bestTechs.erase(bestTechs.begin());
            break;
        case 2: _phraseUsedComponents.emplace_back(betterRival->company, betterRival->number); break;
        case 7: _phraseUsedComponents.emplace_back(cheaperRival->company, cheaperRival->number); break;
        case 4: charsAdded.push_back(bestCompanyChar); break;
        case 8: badChars.erase(badChars.begin() + badPosition); break;
        case 10: _phraseLaptopComponentsUsed[static_cast<size_t>(goodSlot)] = true; break;
        case 11: _phraseLaptopComponentsUsed[static_cast<size_t>(badSlot)] = true; break;
        case 12: _phraseLaptopComponentsUsed[1] = true; break;
        default: break;
    }
    return {picked->text, picked->id};
}

// Writes an opening for each review first, then adds a remark on record technology to the first
// one where it applies, and lets GetPhrase continue the others. `badChars` is the caller's own
// list and comes back shorter by each complaint used.
std::array<std::string, 4> Rating::GetRatingReviews(int officeID, int id, const std::string& key, int technologyRate,
                                                   float upgradesProgress, const std::array<float, 4>& ratings,
                                                   std::vector<int>& badChars) {
    std::array<std::string, 4> reviews;
    const std::string n = std::to_string(id);
    const int priceCategory = Variables::PriceCategory(officeID, Data::GetInt(key + "Price" + n, 0));
    const std::string company = StoredNames::CompanyName();
    // Reviewers of one product never open, remark or go on with the same words.
    _phraseUsedVariants.clear();
    for (size_t i = 0; i < 4; ++i) {
        // Openings exist under the keys 1 to 9, so a rating of 10 uses 9 and one of 0 uses 1.
        const int s = std::clamp(numbers::ToInt(ratings[i]), 1, 9);
        std::string variant;
        const std::string opening = Fresh("review_opinion." + std::to_string(s), &variant);
        // An opening is always used, so it is recorded at once, before the next one is drawn.
        _phraseUsedVariants.push_back(variant);
        try {
            reviews[i] = PhraseFormat::Format(opening, {company});
        } catch (const PhraseFormatError& error) {
            // A broken opening phrase still opens the review, as written.
            CustomDebug::LogError(std::string("Review opening unformattable: ") + error.what());
            reviews[i] = opening;
        }
    }
    size_t first = 0;
    // When the product beats the market's best rate, the first review gets this remark in place of
    // a drawn phrase. A rate of 120 against 100 gives 20 percent; the floor of 1 below keeps the
    // divisor off zero.
    if (ratings[0] >= 7.5f && Data::GetInt(key + "MaxTechRate", 0) < technologyRate) {
        const int best = std::max(Data::GetInt(key + "MaxTechRate", 1), 1);
        const int percent = numbers::ToInt(100.0f * static_cast<float>(technologyRate) / static_cast<float>(best) - 100.0f);
        try {
            reviews[0] += " " + PhraseFormat::Format(Fresh("review.technologically_advanced"), {std::to_string(percent)});
        } catch (const PhraseFormatError& error) {
            CustomDebug::LogError(std::string("Review remark unformattable: ") + error.what());
        }
        // Set even if the remark could not be formatted; the first review then consists of its
        // opening alone.
        first = 1;
    }
    const std::vector<int> values = Data::GetIntArray(key + "Values" + n);
    std::vector<int> maxValues = Data::GetIntArray(key + "MaxValues");
    // A market record shorter than the product's levels counts as zeros where it has no entry.
    if (maxValues.size() < values.size()) maxValues.resize(values.size(), 0);

    std::vector<int> bestTechs;
    int upgrades = 0;
    std::vector<float> strength(values.size(), 0);
    // Levels beyond the line's characteristics (a damaged record) have nothing to compare with.
    const size_t known = std::min(values.size(), Variables::ComponentKeys(officeID).size());
    for (size_t i = 0; i < known; ++i) {
        const int rate = Data::ComponentTechnologyRate(officeID, static_cast<int>(i), values[i]);
        strength[i] = static_cast<float>(rate);
        // A rate above the market's best makes the characteristic a candidate for phrase 0 and
        // counts as an upgrade. A higher level without a higher rate only counts as an upgrade, so
        // no characteristic is counted twice.
        if (rate > Data::GetInt(key + "MaxTechRate" + std::to_string(i), 0)) {
            bestTechs.push_back(static_cast<int>(i));
            ++upgrades;
        } else if (values[i] > maxValues[i]) {
            ++upgrades;
        }
    }
    {
        auto& random = engine::Random::Instance();
        std::vector<std::pair<float, int>> keyed;
        // Shuffles the order a little while strong ones still tend to lead: 100 spreads over 75 to
        // 125 and 80 over 60 to 100, so these two can swap, but 50 reaches at most 62.5 and stays
        // behind 100. Each factor is drawn once before sorting, which keeps the comparisons
        // consistent.
        for (int i : bestTechs) keyed.emplace_back(strength[static_cast<size_t>(i)] * random.RangeFloat(0.75f, 1.25f), i);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        bestTechs.clear();
        for (const auto& [weight, i] : keyed) bestTechs.push_back(i);
    }

    // These members are static and outlive the call, so they have to be reset before the first
    // GetPhrase or the previous product's rivals and components would be held back.
    _phraseUsedComponents.clear();
    _phraseLaptopComponentsUsed = {false, false};
    std::vector<int> addedPhrases;
    std::vector<int> charsAdded;
    try {
        for (size_t i = first; i < 4; ++i) {
            const Phrase phrase = GetPhrase(officeID, id, key, upgradesProgress, ratings[i], badChars, addedPhrases,
                                            bestTechs, charsAdded, values, maxValues, upgrades, priceCategory);
            // The first review left without a phrase ends the loop; those after it keep just their
            // openings.
            if (!phrase.text) break;
            reviews[i] += *phrase.text;
            addedPhrases.push_back(phrase.id);
        }
    } catch (const std::exception& error) {
        // Reviews extended before the failure keep their phrases and the rest keep their openings,
        // so the caller still gets usable texts.
        CustomDebug::LogError(std::string("Review phrases stopped: ") + error.what());
        platform::Analytics::Instance().RecordError(error.what());
    }
    _phraseUsedComponents.clear();
    _phraseUsedVariants.clear();
    return reviews;
}
