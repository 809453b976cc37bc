/*
 * Turns the characteristic levels of a product into one score and keeps a ranked list for each of
 * the four lines. A score is a weighted sum of technology rates raised to a power; for phones and
 * tablets, further cameras and two installed components are added. Rival products arrive through
 * the market subscription made in Awake, the player's through AddPlayerBenchmarkProduct, and both
 * end in the same insert-and-sort step. Start joins the saved lists to what is already there, and
 * each save event writes them out again. Reference entries sit in a separate array and are merged
 * only into the copy that GetBenchmarksList returns.
 */
#include "release/BenchmarksController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/Data.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "core/CustomDebug.h"
#include "market/MarketRules.h"

namespace {

constexpr int Phone = 0;
constexpr int Tablet = 1;
constexpr int Cpu = 2;

// Expands runs of (count, weight) into one weight per index: {{10, 1}, {6, 3}} gives ten entries
// of 1 and then six of 3, so index 10 is the first with weight 3. Changing a count shifts the
// weight of every later index.
std::vector<float> Fill(std::initializer_list<std::pair<int, float>> runs) {
    std::vector<float> weights;
    for (const auto& [count, weight] : runs) weights.insert(weights.end(), static_cast<size_t>(count), weight);
    return weights;
}

int LevelAt(const std::vector<int>& levels, size_t index) { return index < levels.size() ? levels[index] : 0; }

// Levels and component ids come from saved records: a level the database does not have (-1) or a
// component that is not in the table (company 40) is logged and counts 0, never an exception into the frame.
int TechnologyRate(int office, int index, int level) {
    try {
        return Data::ComponentTechnologyRate(office, index, level);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Benchmark: no technology rate for ") + error.what());
        return 0;
    }
}

// A failed lookup gives level 0, so the "Max value" reference then uses the lowest level for that
// characteristic instead of stopping the screen's start.
int MaxLevel(int office, int index) {
    try {
        return Data::ComponentMaxLevel(office, index);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Benchmark: no maximum level for ") + error.what());
        return 0;
    }
}

// Value of a processor characteristic at a level; a missing level reads as level 0.
float CpuValue(int index, const std::vector<int>& levels) {
    return static_cast<float>(Data::ComponentValue(Cpu, index, LevelAt(levels, static_cast<size_t>(index))));
}

// Characteristics 0, 1 and 2 each add a share that grows slightly slower than the value itself,
// because of the power 0.9. If all three values are 1, the result is 0.8 + 0.5 + 0.85 = 2.15.
float CoreMultiplier(const std::vector<int>& levels) {
    return 0.8f * std::pow(CpuValue(0, levels), 0.9f) + 0.5f * std::pow(CpuValue(1, levels), 0.9f) +
           0.85f * std::pow(CpuValue(2, levels), 0.9f);
}

// (f / fmax) x (fmax / f0), to the power 0.75; a database without a usable frequency scale gives 1.
float GraphicsMultiplier(const std::vector<int>& levels) {
    const float f = CpuValue(16, levels);
    const float fmax = static_cast<float>(Data::ComponentValue(Cpu, 16, MaxLevel(Cpu, 16)));
    const float f0 = static_cast<float>(Data::ComponentValue(Cpu, 16, 0));
    if (fmax == 0 || f0 == 0) return 1.0f;
    // fmax cancels out, so the result depends on f / f0 alone: a frequency twice that of level 0
    // gives 2 to the power 0.75, about 1.68. The check above is still needed, because either zero
    // would be a divisor here.
    const float ratio = (f / fmax) * (fmax / f0);
    return std::pow(ratio, 0.75f);
}

int Term(float weight, int rate) { return numbers::ToInt(weight * static_cast<float>(rate)); }

// The sort is stable, so products with equal scores keep the order in which they were added and a
// newcomer ranks behind an older product it only ties with.
void SortBestFirst(std::vector<BenchmarksController::BenchmarkProduct>& list) {
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.CompareTo(b) > 0; });
}

}  // namespace

const std::array<std::vector<float>, 4>& BenchmarksController::CharWeights() {
    static const std::array<std::vector<float>, 4> weights = {
        Fill({{10, 1}, {6, 3}, {1, 2}, {1, 0}, {1, 2}, {12, 3}, {1, 2}, {1, 3}, {1, 2}, {4, 10}, {5, 5}, {4, 2},
              {5, 3}, {2, 5}, {3, 3}, {5, 1}}),
        Fill({{9, 1}, {6, 3}, {1, 2}, {1, 0}, {1, 2}, {12, 3}, {1, 2}, {1, 3}, {1, 2}, {4, 10}, {5, 5}, {4, 2},
              {5, 3}, {2, 5}, {3, 3}, {7, 1}}),
        std::vector<float>{5, 4, 7, 2, 2, 10, 1, 1, 1, 3, 3, 3, 4, 3, 3, 4, 2, 2, 2, 2, 5, 3, 1},
        Fill({{8, 5}, {8, 4}, {20, 3}}),
    };
    return weights;
}

BenchmarksController::~BenchmarksController() {}

// Shared by all four lines, and also used by DeviceScore for the processor and system inside a
// device. The range check comes first because officeId indexes both weight tables.
int BenchmarksController::GetBenchmarkPoints(int officeId, const std::vector<int>& levels) {
    if (officeId < 0 || officeId > 3) throw std::out_of_range("benchmark line " + std::to_string(officeId));
    const auto& weights = CharWeights()[static_cast<size_t>(officeId)];
    float cpu = 1, gpu = 1;
    if (officeId == Cpu) {
        cpu = CoreMultiplier(levels);
        gpu = GraphicsMultiplier(levels);
    }
    // Each term is made a whole number before it is added, and the 64-bit sum leaves room for
    // dozens of large int terms.
    std::int64_t sum = 0;
    // The shorter of the two arrays decides: levels past the weight table have no weight, and a
    // short or empty level array simply adds nothing for the rest.
    const size_t count = std::min(levels.size(), weights.size());
    for (size_t j = 0; j < count; ++j) {
        float term = weights[j] * static_cast<float>(TechnologyRate(officeId, static_cast<int>(j), levels[j]));
        if (officeId == Cpu) {
            // The multipliers change single terms, not the whole sum. With weight 2, rate 10 and a
            // core multiplier of 2.15, index 3 contributes 43 instead of 20.
            if (j == 3 || j == 4) term *= cpu;
            else if (j == 17 || j == 18 || j == 19 || j == 21) term *= gpu;
        }
        sum += numbers::ToInt(term);
    }
    // The line weight is applied before the power, so it counts for more than its face value. A
    // system (weight 3) with a sum of 50 gives 150, and 150 to the power 1.05 is about 192.7.
    const float weighted = OfficeWeights[static_cast<size_t>(officeId)] * static_cast<float>(sum);
    return numbers::ToInt(std::pow(weighted, 1.05f));
}

// Expects officeId to be 0 or 1, without checking it; the callers make sure of that. The two lines
// share the calculation, but the tablet's camera indexes are one lower than the phone's.
int BenchmarksController::DeviceScore(int officeId, const std::vector<int>& levels,
                                      const std::vector<int>& componentCompanies, const std::vector<int>& componentIds,
                                      const std::vector<std::vector<int>>& cameraValues) {
    const auto& weights = CharWeights()[static_cast<size_t>(officeId)];
    const size_t cameraIndex = officeId == Phone ? 19 : 18;
    const size_t firstCameraRow = officeId == Phone ? 28 : 27;
    std::int64_t sum = 0;
    const size_t count = std::min(levels.size(), weights.size());
    for (size_t j = 0; j < count; ++j) {
        // Characteristic 58 counts only when characteristic 57 is above level 0; otherwise its
        // level is ignored, whatever it holds.
        if (j == 58 && LevelAt(levels, 57) == 0) continue;
        sum += Term(weights[j], TechnologyRate(officeId, static_cast<int>(j), levels[j]));
    }
    // The first camera is counted through the levels; the further ones come from the camera rows.
    const int cameras = std::clamp(LevelAt(levels, cameraIndex), 0, 3);
    // The level at cameraIndex is the number of cameras beyond the first, so level 2 adds rows 1
    // and 2. Rows that are absent, or shorter than three values, are left out rather than read
    // past their end.
    for (int i = 1; i <= cameras && static_cast<size_t>(i) < cameraValues.size(); ++i) {
        const auto& row = cameraValues[static_cast<size_t>(i)];
        for (size_t k = 0; k < 3 && k < row.size(); ++k) {
            const size_t index = firstCameraRow + k;
            sum += Term(weights[index], TechnologyRate(officeId, static_cast<int>(index), row[k]));
        }
    }
    int score = numbers::ToInt(std::pow(1.0f * static_cast<float>(sum), 1.05f));
    if (componentCompanies.size() >= 2 && componentIds.size() >= 2) {
        for (size_t k = 0; k < 2; ++k) {
            const int line = k == 0 ? 2 : 3;
            std::vector<int> componentLevels;
            // A negative company means the player's own component, whose levels are read from the
            // store by id. Any other number is looked up in that company's records; if that fails,
            // the level array stays empty and the weighted sum is 0.
            if (componentCompanies[k] < 0) {
                componentLevels = Data::GetIntArray(std::string(Variables::OfficeKeys[static_cast<size_t>(line)]) + "Values" +
                                                    std::to_string(componentIds[k]));
            } else {
                try {
                    const auto& record = Data::GetNewComponent(line, componentCompanies[k], componentIds[k]);
                    componentLevels = record.Values().value_or(std::vector<int>{});
                } catch (const std::exception& error) {
                    CustomDebug::LogError(std::string("Benchmark: installed component missing: ") + error.what());
                }
            }
            // The processor's points count in full and the system's at 0.15: 2000 and 1000 points
            // add 2000 and 150. They are added after the device's own power step, so they are not
            // raised a second time.
            const float part = SmartphoneComponentWeights[k] * static_cast<float>(GetBenchmarkPoints(line, componentLevels));
            score += numbers::ToInt(part);
        }
    }
    return score;
}

int BenchmarksController::GetSmartphoneBenchmarkPoints(const std::vector<int>& levels,
                                                       const std::vector<int>& componentCompanies,
                                                       const std::vector<int>& componentIds,
                                                       const std::vector<std::vector<int>>& cameraValues) {
    return DeviceScore(Phone, levels, componentCompanies, componentIds, cameraValues);
}

int BenchmarksController::GetTabletBenchmarkPoints(const std::vector<int>& levels,
                                                   const std::vector<int>& componentCompanies,
                                                   const std::vector<int>& componentIds,
                                                   const std::vector<std::vector<int>>& cameraValues) {
    return DeviceScore(Tablet, levels, componentCompanies, componentIds, cameraValues);
}

// Both other ways of adding a product end here. The list is sorted again after each insertion, and
// the entry is returned by value, so later sorting can't invalidate it.
BenchmarksController::BenchmarkProduct BenchmarksController::AddBenchmarkProduct(int officeId, int company,
                                                                                 int productNumber, int score) {
    if (officeId < 0 || officeId > 3) throw std::out_of_range("benchmark line " + std::to_string(officeId));
    BenchmarkProduct entry{company, productNumber, score};
    auto& list = _products[static_cast<size_t>(officeId)];
    list.push_back(entry);
    SortBestFirst(list);
    return entry;
}

BenchmarksController::BenchmarkProduct BenchmarksController::AddBenchmarkProduct(int officeId, int company,
                                                                                 int productNumber,
                                                                                 const News::Component& record) {
    const std::vector<int> levels = record.Values().value_or(std::vector<int>{});
    int score = 0;
    // Only phones and tablets carry cameras and components. For the other lines those parts of the
    // record are ignored and the levels alone decide.
    if (officeId == Phone || officeId == Tablet)
        score = DeviceScore(officeId, levels, record.componentCompanies.value, record.componentIDs.value, record.CameraValues());
    else
        score = GetBenchmarkPoints(officeId, levels);
    return AddBenchmarkProduct(officeId, company, productNumber, score);
}

// Scores a product straight from its stored arrays and enters it under company -1. Each call adds
// another entry, so call it once per release. The returned entry lets the caller find the
// product's place in the ranked list.
std::pair<int, BenchmarksController::BenchmarkProduct> BenchmarksController::AddPlayerBenchmarkProduct(int officeId,
                                                                                                     int productNumber) {
    const std::string key(Variables::OfficeKeys.at(static_cast<size_t>(officeId)));
    const std::string id = std::to_string(productNumber);
    const std::vector<int> levels = Data::GetIntArray(key + "Values" + id);
    int score = 0;
    if (officeId == Phone || officeId == Tablet) {
        std::vector<std::vector<int>> cameras;
        // All four rows are read, although row 0 is not scored from here, so that a row's position
        // stays equal to its camera number.
        for (int i = 0; i < 4; ++i) cameras.push_back(Data::GetIntArray(key + "Camera" + std::to_string(i) + "Values" + id));
        score = DeviceScore(officeId, levels, Data::GetIntArray(key + "ComponentCompanies" + id),
                            Data::GetIntArray(key + "ComponentIDs" + id), cameras);
    } else {
        score = GetBenchmarkPoints(officeId, levels);
    }
    const BenchmarkProduct entry = AddBenchmarkProduct(officeId, -1, productNumber, score);
    return {score, entry};
}

std::vector<BenchmarksController::BenchmarkProduct> BenchmarksController::GetBenchmarksList(int officeId) const {
    if (officeId < 0 || officeId > 3) return {};
    std::vector<BenchmarkProduct> list = _products[static_cast<size_t>(officeId)];
    // Reference entries (developer option) are shown in their ranked places but never saved.
    for (const auto& [entry, label] : _references[static_cast<size_t>(officeId)]) list.push_back(entry);
    SortBestFirst(list);
    return list;
}

std::string BenchmarksController::ReferenceLabel(int officeId, const BenchmarkProduct& entry) const {
    if (officeId < 0 || officeId > 3) return {};
    // An entry matches only if company, id and score all agree.
    for (const auto& [reference, label] : _references[static_cast<size_t>(officeId)])
        if (reference == entry) return label;
    return {};
}

void BenchmarksController::LoadFromText(std::string_view text) {
    const bool blank = std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
    if (blank) return;  // a new game: the lists stay as they are (empty at a screen's start)
    BenchmarksData data;
    try {
        data = FromJsonText<BenchmarksData>(text);
    } catch (const std::exception& error) {
        // An unreadable list must not stop the game screen: the lists start again from the next release.
        CustomDebug::LogError(std::string("Benchmark lists unreadable, starting empty: ") + error.what());
        return;
    }
    for (size_t i = 0; i < 4 && i < data.lists.size(); ++i) {
        auto& list = _products[i];
        // Loaded entries are appended, not swapped in, so products released before the load are
        // kept. For the same reason, loading the same text twice into one instance would double
        // its entries.
        list.insert(list.end(), data.lists[i].value.begin(), data.lists[i].value.end());
        SortBestFirst(list);
    }
}

std::string BenchmarksController::ToText() const {
    BenchmarksData data;
    for (const auto& list : _products) data.lists.push_back(BenchmarkProductList{list});
    return ToJsonText(data);
}

void BenchmarksController::WriteToStore() const { Data::SetString(SaveKey, ToText()); }

void BenchmarksController::Awake() {
    ClaimScreenInstance();
    _releases = MarketRules::SubscribeBenchmarkProduct([this](int office, int company, int number, const NewsComponent& record) {
        // Only the current screen instance records releases, so an earlier one that is still
        // subscribed does not score them as well.
        if (Instance() == this) AddBenchmarkProduct(office, company, number, record);
    });
}

void BenchmarksController::Start() {
    _saveSubscription = Data::ON_SAVE_ACTION().Subscribe([this] { WriteToStore(); });
    LoadFromText(Data::GetString(SaveKey, ""));
    // The option is read here once, so it has to be set before Start runs.
    if (addMinAndMaxValues) AddReferenceEntries();
}

void BenchmarksController::AddReferenceEntries() {
    for (int office = 0; office < 4; ++office) {
        const size_t count = Variables::ComponentKeys(office).size();
        std::vector<int> lowest(count, 0);
        std::vector<int> highest(count, 0);
        for (size_t j = 0; j < count; ++j) highest[j] = MaxLevel(office, static_cast<int>(j));
        auto& refs = _references[static_cast<size_t>(office)];
        refs.clear();
        // References use the player's company number with ids 0 and 1. They are scored from levels
        // alone, so for phones and tablets they contain no further cameras and no installed
        // components.
        refs.emplace_back(BenchmarkProduct{-1, 0, GetBenchmarkPoints(office, lowest)}, "Min value");
        refs.emplace_back(BenchmarkProduct{-1, 1, GetBenchmarkPoints(office, highest)}, "Max value");
    }
}
