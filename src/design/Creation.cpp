/*
 * Turns characteristic levels into a pair of production cost and technology rate. GetParametrs
 * handles a product without installed components and weights some processor entries by others;
 * DeviceParametrs handles phones and tablets, adding each camera and then the installed
 * components. Both sum prices and rates first, then apply the factory multiplier to the cost and a
 * power to the rate. Component costs and rates join after that step, so neither the factory
 * multiplier nor the power touches them.
 */
#include "design/Creation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Data.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "core/CustomDebug.h"

namespace {

constexpr int Cpu = 2;

// A list too short for the index reads as level 0, so the fixed indices used below need no length
// check of their own.
int LevelAt(const std::vector<int>& values, size_t index) { return index < values.size() ? values[index] : 0; }

float CpuValue(int index, int level) { return static_cast<float>(Data::ComponentValue(Cpu, index, level)); }

int Cut(float value) { return numbers::ToInt(value); }

// Levels beyond the line's characteristics (a damaged record) are not priced.
size_t Known(const std::vector<int>& values, int office) {
    // A processor has 23 characteristics, so a list of 25 levels has its last two ignored, and a
    // list of 10 is priced for those 10 only.
    return std::min(values.size(), Variables::ComponentKeys(office).size());
}

// The power rewards a high total: a sum of 100 gives about 158, while two separate sums of 50 give
// about 74 each. The whole sum therefore has to be raised once, not entry by entry.
int Rate(std::int64_t rateSum) { return numbers::ToInt(std::pow(static_cast<float>(rateSum), 1.1f)); }

// Levels come from saved records: one the database does not have (-1, a damaged save) is logged and
// counts 0, never an exception into the frame.
int TechnologyRate(int office, int index, int level) {
    try {
        return Data::ComponentTechnologyRate(office, index, level);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Evaluation: no technology rate for ") + error.what());
        return 0;
    }
}

int MaxLevel(int office, int index) {
    try {
        return Data::ComponentMaxLevel(office, index);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Evaluation: no maximum level for ") + error.what());
        return 0;
    }
}

}  // namespace

// Copies the camera levels into one row per camera, the form in which DeviceParametrs takes them.
std::vector<std::vector<int>> Creation::CameraRows() {
    std::vector<std::vector<int>> rows;
    for (const auto& camera : cameraValues) rows.emplace_back(camera.begin(), camera.end());
    return rows;
}

// Only processors get weights; for other lines core and graphics stay 1. The factory multiplier
// changes the cost and leaves the rate alone.
std::pair<int, int> Creation::GetParametrs(const std::vector<int>& values, int officeID, float factoryMultiplier) {
    float core = 1, graphics = 1;
    if (officeID == Cpu) {
        // Three values combine into one factor for entries 3 and 4. Values of 1, 1 and 1 give 0.8
        // + 0.5 + 0.85 = 2.15, so a price of 10 there counts as 21.5 before conversion.
        core = 0.8f * std::pow(CpuValue(0, LevelAt(values, 0)), 0.9f) +
               0.5f * std::pow(CpuValue(1, LevelAt(values, 1)), 0.9f) +
               0.85f * std::pow(CpuValue(2, LevelAt(values, 2)), 0.9f);
        const float f = CpuValue(16, LevelAt(values, 16));
        const float fmax = CpuValue(16, MaxLevel(Cpu, 16));
        const float f0 = CpuValue(16, 0);
        // A database without a frequency scale (a zero top or bottom value) leaves graphics unweighted.
        if (fmax != 0 && f0 != 0) {
            // The top value cancels out, leaving the chosen value over the lowest one. With 400
            // lowest, 1600 top and 800 chosen, 0.5 * 4 = 2, and 2 to the power 0.75 is about 1.68.
            const float toMax = f / fmax;
            const float maxToBase = fmax / f0;
            graphics = std::pow(toMax * maxToBase, 0.75f);
        }
    }
    // 64-bit sums, so that adding many int prices cannot overflow on the way.
    std::int64_t costSum = 0;
    std::int64_t rateSum = 0;
    for (size_t i = 0; i < Known(values, officeID); ++i) {
        const int level = values[i];
        const int index = static_cast<int>(i);
        // Entry 21 counts only when entry 20 is above level 0; its own stored level is ignored
        // otherwise.
        if (officeID == Cpu && i == 21 && LevelAt(values, 20) == 0) continue;
        const int price = Data::ComponentPrice(officeID, index, level);
        const int rate = TechnologyRate(officeID, index, level);
        if (officeID == Cpu && (i == 17 || i == 18 || i == 19 || i == 21)) {
            // Each weighted amount is converted to an integer before it is added, so fractions do
            // not build up across entries. Moving the conversion to the end could change totals.
            costSum += Cut(graphics * static_cast<float>(price));
            rateSum += Cut(graphics * static_cast<float>(rate));
        } else if (officeID == Cpu && (i == 3 || i == 4)) {
            costSum += Cut(core * static_cast<float>(price));
            rateSum += Cut(core * static_cast<float>(rate));
        } else {
            costSum += price;
            rateSum += rate;
        }
    }
    return {Cut(static_cast<float>(costSum) * factoryMultiplier), Rate(rateSum)};
}

std::pair<int, int> Creation::DeviceParametrs(int officeID, int smartphoneType, int manufacturer,
                                              const std::vector<int>& values,
                                              const std::vector<int>& componentCompanies,
                                              const std::vector<int>& componentIds,
                                              const std::vector<std::vector<int>>& cameras, float factoryMultiplier,
                                              bool inCreation, const std::vector<float>& contractMultipliers) {
    const bool phone = officeID == 0;
    // Tablet indices sit one lower than the phone's: the camera count is at 18 instead of 19, and
    // the three per-camera entries start at 27 instead of 28.
    const size_t cameraIndex = phone ? 19 : 18;
    const size_t firstCamera = phone ? 28 : 27;
    std::int64_t costSum = 0;
    std::int64_t rateSum = 0;
    for (size_t i = 0; i < Known(values, officeID); ++i) {
        if (i >= firstCamera && i < firstCamera + 3) continue;  // priced per camera below
        if (i == 58 && LevelAt(values, 57) == 0) continue;      // no charger, no charger power
        costSum += Data::ComponentPrice(officeID, static_cast<int>(i), values[i]);
        rateSum += TechnologyRate(officeID, static_cast<int>(i), values[i]);
    }
    // Level 0 means one camera, and levels above 3 still give four. Fewer rows than that price
    // only the cameras present.
    const int cameraCount = std::clamp(LevelAt(values, cameraIndex) + 1, 1, 4);
    for (int k = 0; k < cameraCount && static_cast<size_t>(k) < cameras.size(); ++k) {
        const auto& row = cameras[static_cast<size_t>(k)];
        for (size_t j = 0; j < 3 && j < row.size(); ++j) {
            // Column j of a row belongs to characteristic firstCamera + j, so a phone's row covers
            // 28, 29 and 30. Each camera adds its own three amounts.
            const int index = static_cast<int>(firstCamera + j);
            costSum += Data::ComponentPrice(officeID, index, row[j]);
            rateSum += TechnologyRate(officeID, index, row[j]);
        }
    }
    // A fixed addition for phones of type 1, made before the multiplier and the power. With a
    // factory multiplier of 0.5 it adds 25 to the cost, not 50.
    if (phone && smartphoneType == 1) {
        costSum += 50;
        rateSum += 100;
    }
    int cost = Cut(static_cast<float>(costSum) * factoryMultiplier);
    int rate = Rate(rateSum);
    // Keeps the device's own rate, taken before the components add theirs below. Calls outside
    // creation leave the stored rates untouched.
    if (inCreation) (phone ? _smartphoneTechRate : _tabletTechRate) = rate;

    // The shorter of the two lists sets the limit, and no more than two slots are read, since the
    // key and office tables are indexed by the same s.
    const size_t slots = std::min({componentCompanies.size(), componentIds.size(), size_t{2}});
    for (size_t s = 0; s < slots; ++s) {
        // During creation the second slot may hold an id before anything is chosen, so it waits
        // for _osSelected.
        if (s == 1 && inCreation && !_osSelected) continue;
        const int company = componentCompanies[s];
        const int id = componentIds[s];
        const std::string key(SMARTPHONE_COMPONENT_KEYS[s]);
        const int office = SMARTPHONE_COMPONENT_OFFICE_IDS[s];
        // A slot without a contract multiplier is charged at the full price.
        const float multiplier = s < contractMultipliers.size() ? contractMultipliers[s] : 1.0f;
        const std::string number = std::to_string(id);
        // A maker with nothing to offer leaves the slot without a product: nothing to add.
        if (id < 0) continue;
        if (company < 0) {
            // The player's own component; an empty slot (-2, -1) finds no keys and adds nothing.
            rate += Data::GetInt(key + "TechnologyRate" + number, 0);
            // Another maker pays the price times its contract multiplier. For a negative
            // manufacturer only a processor adds cost, at its production cost; the rate is added
            // in each case.
            if (manufacturer >= 0)
                cost += Cut(multiplier * static_cast<float>(Data::GetInt(key + "Price" + number, 0)));
            else if (office == Cpu)
                cost += Data::GetInt(key + "ProductionCost" + number, 0);
            continue;
        }
        try {
            const auto& record = Data::GetNewComponent(office, company, id);
            // A maker using its own component pays production cost, any other the contract price:
            // 200 at a multiplier of 0.75 adds 150.
            rate += record.technologyRate;
            cost += company == manufacturer ? record.productionCost
                                            : Cut(multiplier * static_cast<float>(record.price));
        } catch (const std::exception& error) {
            // A component that is not in the table adds nothing rather than stopping the design.
            CustomDebug::LogError(std::string("Evaluation: installed component missing: ") + error.what());
        }
    }
    return {cost, rate};
}

std::pair<int, int> Creation::GetSmartphoneParametrs(int smartphoneType, int smartphoneManufacturer,
                                                     const std::vector<int>& values,
                                                     const std::vector<int>& componentCompanies,
                                                     const std::vector<int>& componentIds,
                                                     const std::vector<std::vector<int>>& cameras,
                                                     float factoryMultiplier, bool inCreation,
                                                     const std::vector<float>& contractMultipliers) {
    return DeviceParametrs(0, smartphoneType, smartphoneManufacturer, values, componentCompanies, componentIds,
                           cameras, factoryMultiplier, inCreation, contractMultipliers);
}

std::pair<int, int> Creation::GetTabletParametrs(int tabletManufacturer, const std::vector<int>& values,
                                                 const std::vector<int>& componentCompanies,
                                                 const std::vector<int>& componentIds,
                                                 const std::vector<std::vector<int>>& cameras,
                                                 float factoryMultiplier, bool inCreation,
                                                 const std::vector<float>& contractMultipliers) {
    // The type is passed as 0 because the extra for type 1 applies to phones only.
    return DeviceParametrs(1, 0, tabletManufacturer, values, componentCompanies, componentIds, cameras,
                           factoryMultiplier, inCreation, contractMultipliers);
}
