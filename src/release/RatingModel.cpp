// The rating model of Rating: the player's products at release and the rivals' products as they appear.
#include <algorithm>
#include <cmath>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "core/Numbers.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "core/CustomDebug.h"
#include "engine/Random.h"
#include "release/Rating.h"

Rating::~Rating() {}

void Rating::Awake() {
    ClaimScreenInstance();
    _randomValues.clear();
    FillRandomValues();
}

void Rating::Start() { LoadPhrases(Data::Language); }

// Tops the queue up at the back to exactly 100 values between -1 and 1. GetCompetitorRating takes
// them from the front, one per rival product.
void Rating::FillRandomValues() {
    auto& random = engine::Random::Instance();
    while (_randomValues.size() < 100) _randomValues.push_back(random.RangeFloat(-1.0f, 1.0f));
    while (_randomValues.size() > 100) _randomValues.pop_back();
}

namespace {

// Lower bound first, as the game's clamps go; a NaN lands on the lower bound.
float Clamp(float value, float low, float high) {
    if (std::isnan(value) || value < low) return low;
    if (value > high) return high;
    return value;
}

// Throws std::out_of_range for an unknown line, including a negative one, which the cast turns
// into a huge index.
std::string Key(int office) { return std::string(Variables::OfficeKeys.at(static_cast<size_t>(office))); }

// A stored best or count used as a divisor: 0 or less would divide by zero, so it counts as 1.
float Divisor(int stored) { return stored <= 0 ? 1.0f : static_cast<float>(stored); }

// (rate of characteristic j) / (market best of j), as the obsolescence test reads it. A market best of
// 0 makes any positive rate "infinitely" good, which the clamp turns into its top.
float CharacteristicShare(int rate, int best) {
    if (best <= 0) return rate > 0 ? 9.99f : 0.01f;
    return Clamp(static_cast<float>(rate) / static_cast<float>(best), 0.01f, 9.99f);
}

// The competitors' price per technology point: the category's when known, blended with the line's.
float CompetitorsPriceToTech(const std::string& k, int category, float ownPriceToTech) {
    // With nothing stored, the default of 1.5 times the own figure makes the product look cheap,
    // so PriceTerm reaches 6 with factor 6 and offset 3 and is clamped to the full 5. A category
    // figure of 2 and a line figure of 3 blend to 2.5.
    const float m0 = Data::GetFloat(k + "PriceToTech" + std::to_string(category), -1.0f);
    const float mA = Data::GetFloat(k + "PriceToTech", 1.5f * ownPriceToTech);
    return m0 < 0 ? mA : (m0 + mA) / 2.0f;
}

// 5 x (m / r - 1) + k, clamped; an own price per point of 0 makes the product as cheap as it gets.
float PriceTerm(float m, float r, float factor, float offset) {
    if (r <= 0) return 5.0f;
    // With factor 6 and offset 3, matching the competitors scores 3, being 25% cheaper reaches 5,
    // and costing twice as much gives 0, raised to 0.5.
    return Clamp(factor * (m / r - 1.0f) + offset, 0.5f, 5.0f);
}

// A rating of 0 with an empty name stands for a part whose record could not be read.
struct InstalledPart {
    float rating = 0;
    std::string name;
};

InstalledPart ReadComponent(int slot, int company, int number) {
    const int office = slot == 0 ? 2 : 3;
    const std::string key = slot == 0 ? "Cpu" : "OS";
    if (company < 0)
        return {Data::GetFloat(key + "Rating" + std::to_string(number), 5.0f),
                Data::GetString(key + "Name" + std::to_string(number), "")};
    try {
        const auto& record = Data::GetNewComponent(office, company, number);
        return {record.rating, record.name};
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Rating: installed component missing: ") + error.what());
        return {};
    }
}

std::string Number(float value) { return Rating::FormatNumber(CustomMath::Round(value, 2)); }

// Too-low characteristics: appended to `bad`; returns how many.
int FindObsolete(int office, const std::string& k, const std::vector<int>& values, float o, std::vector<int>& bad) {
    const auto& flags = Variables::CHARS_CAN_BE_OBSOLETE()[static_cast<size_t>(office)];
    int found = 0;
    const size_t count = std::min(values.size(), flags.size());
    for (size_t j = 0; j < count; ++j) {
        if (!flags[j]) continue;
        const int rate = Data::ComponentTechnologyRate(office, static_cast<int>(j), values[j]);
        const float t = CharacteristicShare(rate, Data::GetInt(k + "MaxTechRate" + std::to_string(j), 1));
        // Flags a characteristic whose share is under half the product's own. With o = 0.9, a
        // share of 0.4 gives 0.44 and is flagged, while 0.5 gives 0.56 and is not.
        if (t > 0 && t / o < 0.5f) {
            bad.push_back(static_cast<int>(j));
            ++found;
        }
    }
    return found;
}

}  // namespace

// Adds up point terms in G, turns them into the total L and draws the review scores around it.
// Calling it again is not neutral: it updates the stored LastRatings, adds experience, may
// progress a quest, uses random draws and replaces the current analysis. The order of terms
// matters too, since the component term compares with the total so far.
Rating::RatingResult Rating::GetRating(int officeID, int id) {
    RatingResult result;
    _curOfficeID = officeID;
    _curID = id;
    _ratingAnalysis.Clear();
    FillRandomValues();
    _privateOS = false;

    const std::string k = Key(officeID);
    const std::string n = std::to_string(id);
    const bool device = officeID == 0 || officeID == 1;
    const bool os = officeID == 3;
    const int price = Data::GetInt(k + "Price" + n, 0);
    const int technologyRate = Data::GetInt(k + "TechnologyRate" + n, 0);
    const float T = static_cast<float>(technologyRate);
    const int cost = Data::GetInt(k + "ProductionCost" + n, 0);
    const std::vector<int> values = Data::GetIntArray(k + "Values" + n);
    const int category = Variables::PriceCategory(officeID, price);
    const std::string cat = std::to_string(category);
    // A product without a technology rate would divide by zero: it counts as rate 1.
    const float r = static_cast<float>(std::max(price, 1)) / Divisor(technologyRate);
    const float m = CompetitorsPriceToTech(k, category, r);
    const float u = T / Divisor(Data::GetInt(k + "CompanyMaxTechRate", 1));
    const int marketBest = Data::GetInt(k + "MaxTechRate", 1);
    const float Tm = Divisor(marketBest);
    const std::int64_t fans = Data::GetLong("Fans", 0);
    const int pop = Data::GetInt(k + "CategoryPopularity" + cat, 0);
    const int comp = Data::GetInt(k + "CategoryCompetition" + cat, 1);
    const float average = Data::GetFloat(k + "CategoryAverageRating" + cat, 5.0f);
    const float lastRatings = Data::GetFloat(k + "LastRatings", 5.0f);
    const bool debug = Data::GetBoolSetting("debug", false);
    std::string& text = result.debug;
    if (debug) {
        text = "upgrades_progress: " + FormatNumber(u) + "\n\nprice_to_tech: " + FormatNumber(r) +
               "\ncompetitors_price_to_tech: " + FormatNumber(m) + "\nfans: " + std::to_string(fans) +
               "\nmax_tech_rate: " + FormatNumber(Tm) + "\n\nprice_category: " + cat +
               "\ncategory_popularity: " + std::to_string(pop) + "\ncategory_competition: " + std::to_string(comp) +
               "\ncategory_average_rating: " + FormatNumber(average);
    }
    auto line = [&](const std::string& start, float value, const std::string& end) {
        if (debug) text += start + Number(value) + end;
    };

    float G = 0;
    const bool freeOs = os && price == 0;
    const int licence = Data::GetInt("OSLicenseType" + n, 0);
    // A free system has no price to compare, so the licence decides: type 0 gives 4 points, type 1
    // gives 5. b is used again at the end as a ceiling on the total.
    const float b = freeOs ? static_cast<float>(licence + 4) : PriceTerm(m, r, 6.0f, 3.0f);
    _ratingAnalysis.Add("price_to_technology_rate", b, 5, 0.5f);
    G += b;
    line("\n\nprice_addition_points: ", b, "/5");

    // A price equal to the production cost gives 1, twice the cost gives 0, and three times or
    // more gives -1.
    const float extra = freeOs ? 1.0f
                               : Clamp(2.0f - static_cast<float>(price) / static_cast<float>(std::max(cost, 1)), -1, 1);
    _ratingAnalysis.Add("extra_charge", extra, 1, -1);
    G += extra;
    line("\nextra_charge_points: ", extra, "/1");

    // The small exponent flattens the curve: a million fans give about 0.51. With no fans the
    // power is 0, and the clamp lifts the resulting -1 to 0.
    const float fanBonus = Clamp(std::pow(static_cast<float>(fans), 0.03f) - 1.0f, 0, 1.5f);
    _ratingAnalysis.Add("fans_bonus", fanBonus, 1.5f, 0);
    G += fanBonus;
    line("\nfans_points: ", fanBonus, "/1.5");

    // u compares with the company's own best: 1.1 gives 0.25 points, 1.3 reaches the cap, and 1 or
    // less gives nothing.
    const float upgrades = Clamp(2.5f * (u - 1.0f), 0, 0.75f);
    _ratingAnalysis.Add("upgrades", upgrades, 0.75f, 0);
    G += upgrades;
    line("\nupgrades_points: ", upgrades, "/0.75");

    // Barely beating the market best still earns 0.1; a lead of 5% gives 1 and one of 20% reaches
    // the cap of 4. Without a lead the analysis gets no such row.
    if (T > Tm) {
        const float lead = Clamp(20.0f * (T / Tm - 1.0f), 0.1f, 4);
        _ratingAnalysis.Add("technology_rate", lead, 4, 0);
        G += lead;
        line("\ntechnology_rate_points: ", lead, "/4");
    }

    const float randomPoints = engine::Random::Instance().RangeFloat(-0.5f, 0.5f);
    _ratingAnalysis.Add("random_points", randomPoints, 0.5f, -0.5f);
    G += randomPoints;
    line("\nrandom_points: ", randomPoints, "/0.5");

    std::vector<int> badChars;
    const float step = device ? 0.025f : 0.05f;
    // Kept away from 0 because FindObsolete divides by it.
    const float o = Clamp(T / Tm, 0.01f, 9.99f);
    const int obsolete = FindObsolete(officeID, k, values, o, badChars);
    if (obsolete > 0) {
        G -= step * static_cast<float>(obsolete);
        _ratingAnalysis.Add("obsolete_technologies", static_cast<float>(obsolete) * -step, 0, 0);
        if (debug)
            for (int i = 0; i < obsolete; ++i) text += device ? "\ncharacteristic_too_low: -0.025" : "\ncharacteristic_too_low: -0.05";
    }

    if (device) {
        const std::vector<int> companies = Data::GetIntArray(k + "ComponentCompanies" + n);
        const std::vector<int> ids = Data::GetIntArray(k + "ComponentIDs" + n);
        _componentRatings = {0, 0};
        _componentNames = {"", ""};
        // Both lists need a processor and a system entry; otherwise the private system bonus and
        // the component term are skipped and the cleared fields stay empty.
        _componentsKnown = companies.size() >= 2 && ids.size() >= 2;
        if (_componentsKnown) {
            for (int s = 0; s < 2; ++s) {
                const InstalledPart part = ReadComponent(s, companies[static_cast<size_t>(s)], ids[static_cast<size_t>(s)]);
                _componentRatings[static_cast<size_t>(s)] = part.rating;
                _componentNames[static_cast<size_t>(s)] = part.name;
            }
            // Rewards a device that runs the player's own system under licence type 0. The bonus
            // enters G before the component term, which divides by G.
            if (companies[1] == -1 && Data::GetInt("OSLicenseType" + std::to_string(ids[1]), 0) == 0) {
                _privateOS = true;
                _ratingAnalysis.Add("private_os", 0.25f, 0, 0);
                G += 0.25f;
            }
            // The term is neutral when the mean rating of the parts is one point below the total:
            // with G = 6, a mean of 5 gives 0 and 5.5 gives about 0.42.
            const float q = (_componentRatings[0] + _componentRatings[1]) / 2.0f;
            // A running total of exactly 0 leaves nothing to compare the components with.
            const float components = G == 0 ? 0.0f : Clamp(5.0f * ((q + 1.0f) / G - 1.0f), -0.5f, 1);
            _ratingAnalysis.Add("components_rating", components, 1, -0.5f);
            G += components;
            line("\ncomponents_points: ", components, "/1");
        }

        const size_t cameraIndex = officeID == 0 ? 19 : 18;
        const int firstRow = officeID == 0 ? 28 : 27;
        // A list too short to hold the camera count gives no camera points and a performance of 1.
        // Otherwise the stored level 0 to 3 means one to four cameras.
        if (values.size() > cameraIndex) {
            const int count = std::clamp(values[cameraIndex], 0, 3) + 1;
            int S = 0;
            hasDefaultZoom = hasZoomIn = hasZoomOut = false;
            for (auto& camera : cameraValues) camera.clear();
            for (int i = 0; i < count; ++i) {
                std::vector<int> camera = Data::GetIntArray(k + "Camera" + std::to_string(i) + "Values" + n);
                camera.resize(3, 0);
                for (int j = 0; j < 3; ++j) S += Data::ComponentTechnologyRate(officeID, firstRow + j, camera[static_cast<size_t>(j)]);
                const int c = camera[0];
                // The first value of a camera sets its kind: 0 is the default zoom, even values
                // from 2 to 18 zoom out, odd ones and those above 18 zoom in.
                if (c % 2 != 0 || c > 18) hasZoomIn = true;
                else if (c >= 2) hasZoomOut = true;
                else if (c == 0) hasDefaultZoom = true;
                cameraValues[static_cast<size_t>(i)] = camera;
            }
            float p = static_cast<float>(S) / static_cast<float>(std::max(Data::GetInt(k + "MaxCameraTechRate", 0), 1));
            // Sets of two or more cameras lose 15% for each zoom direction they lack. The 0.1 per
            // kind is added afterwards, so it is not scaled down. With S equal to the best, a
            // default and a zoom-in camera give 0.85 + 0.2 = 1.05, worth 0.2 points.
            if (count >= 2) {
                if (!hasZoomIn) p *= 0.85f;
                if (!hasZoomOut) p *= 0.85f;
            }
            p += 0.1f * static_cast<float>(int(hasZoomIn) + int(hasZoomOut) + int(hasDefaultZoom));
            const float camera = CustomMath::Round(Clamp(2.0f * (p - 0.95f), -0.25f, 0.5f), 2);
            _ratingAnalysis.Add("camera", camera, 0.5f, -0.25f);
            G += camera;
            cameraPerformance = p;
        } else {
            cameraPerformance = 1;
        }
    }

    // Fades as ids grow: about 1.06 for id 0, 0.58 for id 1, 0.11 for id 7. From id 8 it is under
    // 0.1 and drops out of the analysis, but it still counts in L.
    const float B = 3.0f * std::pow(static_cast<float>(id + 2), -1.5f);
    if (B >= 0.1f) _ratingAnalysis.Add("beginner_bonus", B, 0, 0);
    line("\nnew_component_points: ", B, "");
    // Works against the trend of earlier ratings: a running mean of 10 costs 0.75, one of 5 adds
    // 0.5 and one of 1 adds 1.5.
    const float J = (7.0f - lastRatings) / 4.0f;
    _ratingAnalysis.Add("last_ratings", J, 1.5f, -0.75f);
    line("\nlast_ratings_points: ", J, "");
    // Twenty days since the line's last release is neutral; 18 or fewer give the full -0.3, 24 or
    // more the full 0.5.
    const int sinceRelease = TimeController::TotalDays - Data::GetInt(k + "LastReleaseDay", 0) - 20;
    const float R = Clamp(0.15f * static_cast<float>(sinceRelease), -0.3f, 0.5f);
    _ratingAnalysis.Add("last_release", R, 0.5f, -0.3f);
    line("\nlast_release_points: ", R, "");

    float L = G + B + J + R;
    if (!os) {
        const float share = std::pow(static_cast<float>(pop) / Divisor(comp), 0.6f);
        const float value = 5.0f * (share - 1.0f);
        // Enough demand or an above-average total can add up to 1 and costs nothing, as this clamp
        // starts at 0: popularity 120 against competition 100 gives about 0.58. The loss below
        // needs a product that is dearer than its competitors, little better than the company's
        // own best and behind the market.
        if (pop >= comp || L >= average) {
            const float row = Clamp(value, 0, 1);
            _ratingAnalysis.Add("price_category", row, 1, -0.5f);
            L += row;
        } else if (r > m && u < 1.1f && T < Tm) {
            const float row = Clamp(value, -0.5f, 0);
            _ratingAnalysis.Add("price_category", row, 1, -0.5f);
            L += row;
        }
    }
    if (Data::GetInt("GameMode", 0) == 2) {
        _ratingAnalysis.Add("hard_mode", -1, 0, 0);
        L -= 1;
    }
    // The price points limit the total: the lowest b of 0.5 allows 2.5 at most, however good the
    // other terms are.
    if (L < 0) L = 0;
    else if (L > 5.0f * b) L = 5.0f * b;

    auto& random = engine::Random::Instance();
    float sum = 0;
    // A total of 7 gives scores from 5.6 to 8.4. The mean below divides by a fixed 4, so it relies
    // on there being four ratings.
    for (auto& score : result.ratings) {
        score = CustomMath::Round(Clamp(L * random.RangeFloat(0.8f, 1.2f), 1, 10), 1);
        sum += score;
    }
    result.rating = CustomMath::Round(Clamp(sum / 4.0f, 1, 10), 1);
    // A running mean that gives the new rating a third of the weight: 5 followed by 8 stores 6.
    // The next release on this line reads it for its last_ratings term.
    Data::SetFloat(k + "LastRatings", (2.0f * lastRatings + result.rating) / 3.0f);

    result.reviews = GetRatingReviews(officeID, id, k, technologyRate, u, result.ratings, badChars);

    ProgressionHooks::AddXp(numbers::ToInt(result.rating * 3.0f));
    if (result.rating >= static_cast<float>(Data::GetIntSetting("quest_needed_value_10", 0)))
        ProgressionHooks::ProgressDailyQuest(10, 10, -1);
    Data::SetString(k + "RatingAnalysis" + n, RatingAnalysisToString(_ratingAnalysis));
    return result;
}

// A shorter model for rivals. It stores nothing through Data, but it uses up a value of the shared
// queue and overwrites _componentRatings. Unlike the player's rating, the result is not rounded.
float Rating::GetCompetitorRating(int officeID, const News::Component& record, int companyID) {
    const std::string k = Key(officeID);
    const bool device = officeID == 0 || officeID == 1;
    const float T = static_cast<float>(record.technologyRate);
    // No floor on the price here; a record without a technology rate counts as rate 1.
    const float r = static_cast<float>(record.price) / Divisor(record.technologyRate);
    const int category = Variables::PriceCategory(officeID, record.price);
    const std::string cat = std::to_string(category);
    const float m = CompetitorsPriceToTech(k, category, r);
    const int pop = Data::GetInt(k + "CategoryPopularity" + cat, 0);
    const int comp = Data::GetInt(k + "CategoryCompetition" + cat, 1);
    const float average = Data::GetFloat(k + "CategoryAverageRating" + cat, 5.0f);
    const float Tm = Divisor(Data::GetInt(k + "MaxTechRate", 1));
    // A rival without a stored fan count is taken to have ten million, worth about 1.24 points
    // below.
    const std::int64_t fans = Data::GetLong("Company" + std::to_string(companyID) + "Fans", 10'000'000);

    float g = PriceTerm(m, r, 5.0f, 3.0f) + Clamp(std::pow(static_cast<float>(fans), 0.05f) - 1.0f, 0, 2) + 1.5f;
    if (T > Tm) g += Clamp(5.0f * (T / Tm - 1.0f), 0.1f, 2.5f);
    // When the queue has run dry the rating simply gets no variation; FillRandomValues is what
    // refills it.
    if (!_randomValues.empty()) {
        g += _randomValues.front();
        _randomValues.pop_front();
    }
    const std::vector<int> values = record.Values().value_or(std::vector<int>{});
    std::vector<int> bad;
    const int obsolete = FindObsolete(officeID, k, values, Clamp(T / Tm, 0.01f, 9.99f), bad);
    g -= (device ? 0.025f : 0.05f) * static_cast<float>(obsolete);
    if (device) {
        const auto& companies = record.componentCompanies.value;
        const auto& ids = record.componentIDs.value;
        // Here the bonus for an own system does not depend on a licence type.
        if (companies.size() >= 2 && companies[1] == companyID) g += 0.25f;
        if (companies.size() >= 2 && ids.size() >= 2) {
            for (int s = 0; s < 2; ++s)
                _componentRatings[static_cast<size_t>(s)] =
                    ReadComponent(s, companies[static_cast<size_t>(s)], ids[static_cast<size_t>(s)]).rating;
            const float q = (_componentRatings[0] + _componentRatings[1]) / 2.0f;
            if (g != 0) g += Clamp(5.0f * ((q + 1.0f) / g - 1.0f), -0.5f, 1);
        }
    }
    const float x = std::pow(static_cast<float>(pop) / Divisor(comp), 0.75f);
    // Demand scales the rating instead of adding to it. A below-average product in a weak category
    // keeps at least 85%; in the other case the factor is 1.05 or more, even where x is lower.
    if (pop < comp && g < average) g *= Clamp(x, 0.85f, 1);
    else g *= Clamp(x, 1.05f, 1.25f);
    return Clamp(g, 1, 10);
}
