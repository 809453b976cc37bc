#pragma once
// Marketing (desktop slot 8): a weekly budget for each of six world regions and level upgrades of five
// advertising channels, kept in one record the finance step reads every week.
//
// The rules live in the statics and work on `marketingData` alone, so the week runs headless and the
// staff's paid search can size itself without the window; the app's rows only show the record and
// hand the player's changes to the statics.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/HookToken.h"
#include "core/JsonRecord.h"
#include "core/SaveEvent.h"
#include "engine/Object.h"
#include "market/MarketingBudget.h"
#include "shell/App.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

class MapVisualization;
class MarketingRegionRow;
class MarketingUpgradeRow;

struct MarketingData {
    int totalEffectiveness = 0;
    std::int64_t totalExpenses = 0;
    std::vector<int> upgradeLevels;
    std::vector<int> regionExpenses;
    std::vector<int> regionEffectiveness;

    MarketingData() = default;
    MarketingData(std::vector<int> levels, std::vector<int> expenses, std::vector<int> effectiveness, int total)
        : totalEffectiveness(total), upgradeLevels(std::move(levels)), regionExpenses(std::move(expenses)),
          regionEffectiveness(std::move(effectiveness)) {}
    // Every element and both totals 0: five channels, six regions.
    static MarketingData Zero();

    static constexpr auto Fields() {
        return std::tuple{Field{"totalEffectiveness", &MarketingData::totalEffectiveness},
                          Field{"totalExpenses", &MarketingData::totalExpenses},
                          Field{"upgradeLevels", &MarketingData::upgradeLevels},
                          Field{"regionExpenses", &MarketingData::regionExpenses},
                          Field{"regionEffectiveness", &MarketingData::regionEffectiveness}};
    }
};

class Marketing : public shell::App, public MarketingBudget {
public:
    static constexpr int AppSlot = 8;
    static constexpr int Regions = 6;
    static constexpr int Channels = 5;
    static constexpr int MaxLevel = 8;
    static constexpr std::array<std::string_view, Regions> REGION_KEYS = {"north_america", "europe", "asia",
                                                                          "south_america", "africa", "australia"};
    static constexpr std::array<int, Regions> REGION_IMPORTANCE = {25, 20, 15, 15, 15, 10};
    static constexpr std::array<int, MaxLevel + 1> UPGRADE_EFFECTIVENESS_BONUS = {5, 10, 25, 50, 75, 100, 150, 200, 250};

    static inline Marketing* Instance = nullptr;
    // The record of the running game (the zero record until one is loaded).
    static inline MarketingData marketingData = MarketingData::Zero();

    // ---- the rules, on the record ------------------------------------------------------------------
    // The total maximum weekly budget: 5 % of the smaller of a third of the best month's revenue and the
    // average month, in whole thousands, 1,000,000..15,000,000 (doubled in the hard mode).
    static std::int64_t GetMaxExpenses();
    // One region's share of it by its importance.
    static std::int64_t GetMaxExpenses(int region);
    // The sum of the channels' bonuses (25 with every channel at level 0).
    static int GetMarketingBonus();
    // A region's effectiveness 0..100 for a budget fraction (1 is the region's maximum; above 1 the
    // result is still capped at 100).
    static int GetRegionEffectiveness(float expensesRatio);
    static void UpdateEffectiveness();
    static int GetEffectiveness() { return marketingData.totalEffectiveness; }
    // Sets region r's budget to v percent of its maximum (v may pass 100 in the weekly step).
    static void SetRegionBudget(int region, int v);
    // The budget of region r as a percentage of its present maximum.
    static int RegionPercent(int region);
    // The weekly step: every region keeps its money budget against the new maximum and is re-rated
    // with the channels' bonus; the window shows the result.
    static void WeeklyUpdate();
    // Pays for channel c's next level (research points and money) and raises it; false when the
    // balances fall short or the channel is at the top.
    static bool UpgradeChannel(int channel);

    // Reads "marketing_data"; a record of the wrong shape, or one that does not read, gives the zero
    // record (logged). Levels beyond 0..8 and negative budgets are brought into range (logged).
    static void LoadMarketingData();
    static void SaveMarketingData();

    // ---- MarketingBudget (what finance's weekly step sees) -------------------------------------------
    int TotalEffectiveness() const override { return marketingData.totalEffectiveness; }
    std::int64_t TotalExpenses() const override { return marketingData.totalExpenses; }
    void StopForLackOfMoney() override;

    // ---- the app ------------------------------------------------------------------------------------
    static Marketing* BuildApp(engine::GameObject* holder, engine::GameObject* body);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override {}
    void OpenInfo() override;

    void SelectSection(int section);
    void UpdateOverview();
    void UpdateRegionsMap();
    // Every row shows the record again (after the week or a channel upgrade).
    void Refresh();
    int SelectedSection() const { return _selectedSection; }

    // ---- set up by BuildApp -------------------------------------------------------------------------
    struct Tab {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Graphic> fill;
        engine::Ref<engine::Image> icon;
    };
    std::array<Tab, 2> tabs;
    std::array<engine::Ref<engine::CanvasGroup>, 2> sections;
    engine::Ref<engine::GameObject> regionRowsParent;
    std::vector<engine::Ref<MarketingRegionRow>> regionRows;
    std::vector<engine::Ref<MarketingUpgradeRow>> upgradeRows;
    engine::Ref<MapVisualization> map;
    engine::Ref<engine::Text> totalText, averageText, infoText;
    engine::Ref<engine::Image> averageBar;

private:
    void SetTab(int section, bool selected);

    int _selectedSection = -1;
    SaveSubscription _saveHook;
    HookToken _weeklyHook;
};
