#pragma once
// Benchmark scores of every released product and one ranked list per product line, best first, kept in
// the save as "benchmarks_data".
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/HookToken.h"
#include "core/JsonRecord.h"
#include "core/SaveEvent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "market/News.h"

class BenchmarksController : public engine::Singleton<BenchmarksController> {
public:
    struct BenchmarkProduct {
        int company = -1;  // -1 the player, 0..11 a rival
        int id = 0;        // product number in its line (a rival's: in that rival's list)
        int score = 0;
        int CompareTo(const BenchmarkProduct& other) const { return score < other.score ? -1 : (score > other.score ? 1 : 0); }
        bool operator==(const BenchmarkProduct&) const = default;
        static constexpr auto Fields() {
            return std::tuple{Field{"company", &BenchmarkProduct::company}, Field{"id", &BenchmarkProduct::id},
                              Field{"score", &BenchmarkProduct::score}};
        }
    };
    struct BenchmarkProductList {
        std::vector<BenchmarkProduct> value;
        bool operator==(const BenchmarkProductList&) const = default;
        static constexpr auto Fields() { return std::tuple{Field{"value", &BenchmarkProductList::value}}; }
    };
    struct BenchmarksData {
        std::vector<BenchmarkProductList> lists;
        bool operator==(const BenchmarksData&) const = default;
        static constexpr auto Fields() { return std::tuple{Field{"lists", &BenchmarksData::lists}}; }
    };

    static constexpr const char* SaveKey = "benchmarks_data";
    static constexpr std::array<float, 4> OfficeWeights{1, 1, 3, 3};
    static constexpr std::array<float, 2> SmartphoneComponentWeights{1.0f, 0.15f};
    // Weight per characteristic index of each line (62, 63, 23, 36 entries).
    static const std::array<std::vector<float>, 4>& CharWeights();

    BenchmarksController() = default;
    ~BenchmarksController() override;

    // Claims the screen's instance and takes every rival product the market releases from then on.
    void Awake() override;
    // The screen's start: subscribes to the store's save event, then loads "benchmarks_data".
    void Start() override;

    // Score of a level array of one line, without cameras or components.
    static int GetBenchmarkPoints(int officeId, const std::vector<int>& levels);
    static int GetSmartphoneBenchmarkPoints(const std::vector<int>& levels, const std::vector<int>& componentCompanies,
                                            const std::vector<int>& componentIds,
                                            const std::vector<std::vector<int>>& cameraValues);
    static int GetTabletBenchmarkPoints(const std::vector<int>& levels, const std::vector<int>& componentCompanies,
                                        const std::vector<int>& componentIds,
                                        const std::vector<std::vector<int>>& cameraValues);

    BenchmarkProduct AddBenchmarkProduct(int officeId, int company, int productNumber, int score);
    BenchmarkProduct AddBenchmarkProduct(int officeId, int company, int productNumber, const News::Component& record);
    std::pair<int, BenchmarkProduct> AddPlayerBenchmarkProduct(int officeId, int productNumber);
    std::vector<BenchmarkProduct> GetBenchmarksList(int officeId) const;

    // Reading and writing the lists (the save event and the screen's start use these).
    void LoadFromText(std::string_view text);
    std::string ToText() const;
    void WriteToStore() const;

    // Developer option: reference entries scored from all-zero and all-maximum levels.
    bool addMinAndMaxValues = false;
    // The label of a reference entry ("Min value", "Max value"), empty for a real product.
    std::string ReferenceLabel(int officeId, const BenchmarkProduct& entry) const;

private:
    void AddReferenceEntries();
    static int DeviceScore(int officeId, const std::vector<int>& levels, const std::vector<int>& componentCompanies,
                           const std::vector<int>& componentIds, const std::vector<std::vector<int>>& cameraValues);

    std::array<std::vector<BenchmarkProduct>, 4> _products;
    std::array<std::vector<std::pair<BenchmarkProduct, std::string>>, 4> _references;
    SaveSubscription _saveSubscription;
    HookToken _releases;
};

