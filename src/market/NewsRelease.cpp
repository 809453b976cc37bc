// One rival product from its series row: levels, installed components, cameras, name, record, and the
// market references it moves.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "engine/Log.h"
#include "market/FinanceController.h"
#include "market/MarketRules.h"
#include "market/News.h"
#include "market/NewsComponentFactory.h"

namespace {

std::string OfficeKey(int office) { return std::string(Variables::OfficeKeys.at(static_cast<size_t>(office))); }
std::string C(int company) { return "Company" + std::to_string(company); }

// An index outside the array is skipped, so a fixed index list also works on a shorter level
// array.
void Scale(std::vector<int>& levels, int index, float factor) {
    if (index < 0 || index >= static_cast<int>(levels.size())) return;
    auto& level = levels[static_cast<size_t>(index)];
    level = numbers::ToInt(factor * static_cast<float>(level));
}

// Unlike Scale, throws on a bad index, for levels the release can't do without.
int At(const std::vector<int>& levels, int index) {
    if (index < 0 || index >= static_cast<int>(levels.size()))
        throw std::out_of_range("level " + std::to_string(index) + " of " + std::to_string(levels.size()));
    return levels[static_cast<size_t>(index)];
}

// Clears the dependants only if the flag level exists and is 0. Indices past the end are skipped;
// negative ones are not checked, so callers pass constants from 0 up.
void ZeroWhenOff(std::vector<int>& levels, int flag, std::initializer_list<int> dependants) {
    if (flag >= static_cast<int>(levels.size()) || levels[static_cast<size_t>(flag)] != 0) return;
    for (int d : dependants)
        if (d < static_cast<int>(levels.size())) levels[static_cast<size_t>(d)] = 0;
}

// Keeps a running maximum. A missing key counts as 0, so a value of 0 or less is never stored.
void RaiseInt(const std::string& key, int value) {
    if (value > Data::GetInt(key, 0)) Data::SetInt(key, value);
}

float Fraction(float value) { return value - std::trunc(value); }

}  // namespace

int News::SmartphoneType(float performanceMultiplier) {
    int type = static_cast<int>(std::trunc(performanceMultiplier));
    if (Fraction(performanceMultiplier) < 0.01f) type -= 1;
    return type;
}

// Takes the strength out of a multiplier that also carries a type: 0.75 stays 0.75, 2.5 gives 0.5,
// and 2 has no fraction and gives 1. Zero, negative and NaN results become 1 too, so the result
// can serve as a divisor.
float News::PerformanceFactor(float performanceMultiplier) {
    float factor = performanceMultiplier <= 1.0f ? performanceMultiplier : Fraction(performanceMultiplier);
    if (!(factor > 0.0f)) factor = 1.0f;
    return factor;
}

// Builds one to four rows of three levels from a camera level of 0 to 3, clamped. With r = 10, a =
// 6, z = 20 and level 3 the rows are {10, 6, 0}, {5, 3, 20}, {10, 6, 19} and {10, 6, 9}. The
// second row's last value is even and at least 18; those of the third and fourth are made odd by
// stepping down, except that 0 stays 0.
std::vector<std::vector<int>> News::CameraModules(int cameraLevel, int r, int a, int z) {
    const int modules = std::clamp(cameraLevel, 0, 3) + 1;
    std::vector<std::vector<int>> rows;
    rows.push_back({r, a, 0});
    if (modules >= 2) {
        const int zoom = std::max(z, 18);
        rows.push_back({r / 2, a / 2, zoom - zoom % 2});
    }
    if (modules >= 3) rows.push_back({r, a, z > 0 && z % 2 == 0 ? z - 1 : z});
    if (modules >= 4) {
        const int h = z / 2;
        rows.push_back({r, a, z >= 2 && h % 2 == 0 ? h - 1 : h});
    }
    return rows;
}

// The parameters are taken by value because the coroutine can suspend at InstallComponent, and
// references to a caller's temporaries could dangle by then. Later steps build on earlier ones:
// levels are final before the record is made, the record is stored before the benchmark reads it
// back, and the series counter grows last.
engine::Routine News::ReleaseComponent(ComponentRelease release, std::string releaseDate, float maxPerformanceMult,
                                       float maxSizeMult) {
    const int c = release.CompanyID;
    const int office = release.OfficeID;
    _curReleaseCompany = c;
    const std::string key = OfficeKey(office);
    engine::Log::Info("Component release: " + std::to_string(office));

    std::vector<int> levels = Data::GetIntArray(C(c) + key + "Values");

    // Runs once until _techUpgraded is cleared again, so several releases in a row don't each
    // raise the technology. With a best rate of 200, a present rate of 210 is under 1.1 times the
    // best and the upgrade gets 220 as its target; a rate of 230 is left alone. A best of 0 skips
    // the division.
    if ((office == 2 || office == 3) && !_techUpgraded) {
        const int best = Data::GetInt(C(c) + key + "MaxTechRate", 0);
        if (best >= 1) {
            const int rate = MarketRules::Get().getParametrs(levels, office, 1.0f).second;
            if (static_cast<float>(rate) / static_cast<float>(best) < 1.1f)
                levels = FinanceController::UpgradeCompaniesTechnologies(c, office, levels, best * 11 / 10);
        }
        // Measured before any scaling below, so a weaker model of the line doesn't lower the
        // company's stored rate.
        Data::SetInt(C(c) + key + "MaxTechRate", MarketRules::Get().getParametrs(levels, office, 1.0f).second);
        _techUpgraded = true;
    }

    // The number of existing products serves as the new one's index; Amount becomes number + 1 at
    // the end.
    const int number = Data::GetComponentsNumber(office, c);
    const int smartphoneType = SmartphoneType(release.PerformanceMultiplier);
    // Strength relative to the given maximum, with the type part removed from both: 0.75 against a
    // maximum of 2 gives 0.75 / 1 = 0.75.
    const float performance = PerformanceFactor(release.PerformanceMultiplier) / PerformanceFactor(maxPerformanceMult);
    const float size = release.SizeMultiplier / (maxSizeMult > 0.0f ? maxSizeMult : 1.0f);

    std::vector<int> companies{-1, -1};
    std::vector<int> ids{-1, -1};
    std::vector<float> mults{1.0f, 1.0f};
    std::vector<std::vector<int>> cameras;
    const bool device = office == 0 || office == 1;

    if (office == 2) {
        for (int index : {0, 1, 2, 9, 10, 11, 12, 15, 17, 18, 19, 21}) Scale(levels, index, performance);
        // Level 21 depends on level 20 and must not survive the scaling when that one is off.
        if (levels.size() > 21 && levels[20] == 0) levels[21] = 0;
    }

    if (device) {
        const bool phone = office == 0;
        for (size_t slot = 0; slot < 2; ++slot) {
            // The result arrives in the shared _componentData, which the next slot's installation
            // reuses, so it is copied out at once.
            co_await InstallComponent(Variables::SmartphoneComponentOfficeIds[slot], performance, c, office);
            companies[slot] = _componentData.company;
            ids[slot] = _componentData.id;
            mults[slot] = _componentData.mult;
        }
        // Tablet levels from the phone's index 12 on sit one place lower in these lists; a change
        // to one list usually needs its counterpart in the other.
        for (int index : phone ? std::vector<int>{0, 1, 5, 6, 52} : std::vector<int>{0, 1, 5, 6, 51})
            Scale(levels, index, size);
        for (int index : phone ? std::vector<int>{12, 13, 19, 35, 36, 37} : std::vector<int>{11, 12, 18, 34, 35, 36})
            Scale(levels, index, performance);

        // Cameras.
        const int cameraIndex = phone ? 19 : 18;
        const int styleIndex = phone ? 20 : 19;
        const int resolutionIndex = phone ? 28 : 27;
        // Read after the scaling above, which includes the camera level, so a weaker model can end
        // up with fewer modules.
        const int n = At(levels, cameraIndex);
        const auto& styles = phone ? NewsSeries::CompanyCameraDesignsSmartphone() : NewsSeries::CompanyCameraDesignsTablet();
        // Companies without a row, or with an empty one, keep the style already in their levels.
        if (c >= 0 && c < static_cast<int>(styles.size()) && n >= 0 && n < static_cast<int>(styles[static_cast<size_t>(c)].size()))
            levels.at(static_cast<size_t>(styleIndex)) = styles[static_cast<size_t>(c)][static_cast<size_t>(n)];
        cameras = CameraModules(n, At(levels, resolutionIndex), At(levels, resolutionIndex + 1),
                                At(levels, resolutionIndex + 2));

        // Contradictory options are switched off.
        if (phone) {
            ZeroWhenOff(levels, 31, {32, 33});
            ZeroWhenOff(levels, 56, {61});
            ZeroWhenOff(levels, 57, {58});
        } else {
            ZeroWhenOff(levels, 30, {31, 32});
            ZeroWhenOff(levels, 55, {61});
            // Index 62 is treated as a dependant only in arrays of exactly 63 levels.
            if (levels.size() == 63) ZeroWhenOff(levels, 56, {62});
            ZeroWhenOff(levels, 57, {58});
        }

        // The processor's levels bound the RAM.
        std::vector<int> cpu;
        // A negative company means the processor comes from the stored CpuValues tables; otherwise
        // its levels are taken from that company's own product.
        if (companies[0] < 0) {
            cpu = Data::GetIntArray("CpuValues" + std::to_string(ids[0]));
        } else {
            cpu = Data::GetNewComponent(2, companies[0], ids[0]).Values().value_or(std::vector<int>{});
        }
        // The RAM limits below read entries 6 to 8, so fewer than nine levels stop the release
        // before anything is stored for the product.
        if (cpu.size() < 9)
            throw std::runtime_error("No processor levels for the device (company " + std::to_string(companies[0]) +
                                     ", product " + std::to_string(ids[0]) + ")");
        const int ramType = phone ? 34 : 33;
        // The three maxima are raised before the processor's limit is applied, so they reflect the
        // RAM the company had chosen. At also proves the indices valid for the unchecked access in
        // the loop below.
        RaiseInt("MaxRamType", Data::ComponentValue(office, ramType, At(levels, ramType)));
        RaiseInt("MaxRamSize", Data::ComponentValue(office, ramType + 1, At(levels, ramType + 1)));
        RaiseInt("MaxRamClock", Data::ComponentValue(office, ramType + 2, At(levels, ramType + 2)));
        // Steps each RAM level down until its value fits the processor's limit. If levels 1, 2 and
        // 3 meant 4, 8 and 16 and the limit were 8, level 3 would become 2. Level 0 ends the
        // search even if its value is still above the limit.
        for (int k = 0; k < 3; ++k) {
            const int index = ramType + k;
            const int limit = Data::ComponentValue(2, 6 + k, cpu[static_cast<size_t>(6 + k)]);
            auto& level = levels[static_cast<size_t>(index)];
            while (level > 0 && Data::ComponentValue(office, index, level) > limit) --level;
        }
        engine::Log::Info("Component installed: " + std::to_string(office));
    }

    // Uses the scaled and limited levels, so only what the product really contains moves the
    // maxima.
    for (size_t k = 0; k < levels.size(); ++k)
        RaiseInt(key + "MaxTechRate" + std::to_string(k),
                 Data::ComponentTechnologyRate(office, static_cast<int>(k), levels[k]));

    const std::string name = GetComponentName(release);
    NewsComponent record;
    if (office == 0) {
        record = NewsComponentFactory::MakeSmartphone(smartphoneType, name, levels, cameras, c, releaseDate, companies,
                                                      ids, mults);
    } else if (office == 1) {
        record = NewsComponentFactory::MakeTablet(name, levels, cameras, c, releaseDate, companies, ids, mults);
    } else {
        record = NewsComponentFactory::MakeComponent(office, name, levels, c, releaseDate);
    }
    if (office == 3) {
        // Splits the whole part into two values: 2 gives {0, 2}, 3 gives {1, 0} and 5 gives {1,
        // 2}. Only a remainder of 2 keeps the price; the others become free, which the ratio code
        // below tests for.
        const int m = static_cast<int>(std::trunc(release.PerformanceMultiplier));
        record.addValuesArr.value = {m / 3, m % 3};
        if (m % 3 != 2) record.price = 0;
    }

    Data::SetNewComponent(office, c, number, record);
    engine::Log::Info("New component set: " + std::to_string(office) + ", " + std::to_string(c) + ", " +
                      std::to_string(number));

    std::vector<int> chronology = Data::GetIntArray(C(c) + "Chronology");
    chronology.insert(chronology.begin(), office);
    Data::SetIntArray(C(c) + "Chronology", chronology);
    std::vector<int> onSale = Data::GetIntArray(C(c) + key + "OnSale");
    onSale.insert(onSale.begin(), number);
    // New numbers go in at the front, so the entry dropped beyond MaxOnSale is the one added
    // longest ago.
    if (onSale.size() > static_cast<size_t>(MaxOnSale)) onSale.erase(onSale.begin() + MaxOnSale);
    Data::SetIntArray(C(c) + key + "OnSale", onSale);

    RaiseInt(key + "MaxTechRate", record.technologyRate);
    if (device) {
        const int resolutionIndex = office == 0 ? 28 : 27;
        // Adds up the rates of every module's three levels, so more modules can raise the maximum
        // even when no single one is better.
        int sum = 0;
        for (const auto& module : cameras)
            for (int k = 0; k < 3; ++k)
                sum += Data::ComponentTechnologyRate(office, resolutionIndex + k, module[static_cast<size_t>(k)]);
        RaiseInt(key + "MaxCameraTechRate", sum);
    }

    // The running price-to-technology ratios. A free operating system counts with the line's constant
    // ratio; a product without technology leaves the ratios as they are (its ratio would be infinite).
    constexpr float OSFreePriceToTech = 0.05f;
    bool hasRatio = true;
    float ratio = 0.0f;
    if (office == 3 && record.price == 0) {
        ratio = OSFreePriceToTech;
    } else if (record.technologyRate > 0) {
        ratio = static_cast<float>(record.price) / static_cast<float>(record.technologyRate);
    } else {
        hasRatio = false;
    }
    const int category = Variables::PriceCategory(office, record.price);
    if (hasRatio) {
        // Updates the overall ratio and that of the price category. A stored 0 means no ratio yet
        // and is replaced outright; after that the new product weighs a quarter: stored 2 and new
        // 4 give (4 + 6) / 4 = 2.5.
        for (const std::string& ratioKey : {key + "PriceToTech", key + "PriceToTech" + std::to_string(category)}) {
            const float stored = Data::GetFloat(ratioKey, 0.0f);
            Data::SetFloat(ratioKey, stored == 0.0f ? ratio : (ratio + 3.0f * stored) / 4.0f);
        }
    }
    Variables::UpdateMaxPrice(office, record.price);

    Data::SetInt(C(c) + key + "Amount", number + 1);
    // Holds the index of the product just stored, one less than the Amount written above.
    _amount = number;
    MarketRules::AddBenchmarkProduct(office, c, number, Data::GetNewComponent(office, c, number));
    // The same key GetComponentName reads for per-series schemes; adding before the name is built
    // would skip a number.
    Data::AddInt(C(c) + "ReleasesNumber" + key + release.SeriesName, 1, 0);
    CustomDebug::Log("Component released successfully: " + std::to_string(office));
}
