#pragma once
// The finance component: every change of the player's balance and fans goes through its ledger, which
// keeps the running totals and the weekly, monthly and yearly period figures. It also sets the starting
// popularity of new products, recomputes the price categories' competition and runs the weekly step.
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "core/HookToken.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

class FinanceUi;
class FinanceMonthUi;
class MarketingBudget;

class FinanceController : public engine::Singleton<FinanceController> {
public:
    static constexpr std::int64_t LongMax = std::numeric_limits<std::int64_t>::max();
    static constexpr std::int64_t DefaultMinimumMoney = -10'000'000;
    static constexpr int WeeklyHistory = 10;
    static constexpr int MonthlyHistory = 12;

    FinanceController();
    ~FinanceController() override;
    // The game screen's wake: the single instance and the debug switch of the income list.
    void Awake() override;
    // The game screen's start: the debug switch, the game mode, fresh random pools, the ledger's start
    // entry, the review of a lost game, and the weekly and monthly steps on the day tick for as long as
    // this component lives.
    void Start() override;

    // ---- tables -----------------------------------------------------------------------------------
    bool monthlyCompaniesDebug = false;
    const std::array<float, 4>& OfficeMultipliers() const { return _officeMultipliers; }
    const std::array<int, 3> _difficultyCopiesPercents{100, 150, 75};
    const std::array<float, 3> _difficultyFanMultipliers{1.0f, 1.25f, 0.9f};
    static constexpr std::array<int, 3> _startPopularityDifficulty{0, 5, -5};
    static constexpr std::array<float, 8> _sellingWeeksMults{0.85f, 1, 1, 0.95f, 0.9f, 0.85f, 0.8f, 0.7f};
    static constexpr std::array<float, 6> _minPopularityMults{0.95f, 1, 1.2f, 1.4f, 1.75f, 2};
    static constexpr std::array<float, 11> _concurentPopularityMults{1.2f, 1.3f, 1.25f, 1.2f, 1.15f, 1.1f,
                                                                     1.05f, 1,    1,     1,    0.95f};

    // ---- class-level state ------------------------------------------------------------------------
    static inline std::int64_t _minimumMoney = DefaultMinimumMoney;
    static inline bool _debug = false;
    static inline int Difficulty = 0;  // 0 normal, 1 easier, 2 hard
    static inline std::deque<int> _randomInts;
    static inline std::deque<float> _randomFloats;

    // The desktop's panels and the marketing budget; none in headless runs (nothing is shown, no budget).
    static void SetUi(FinanceUi* ui) { _ui = ui; }
    static FinanceUi* Ui() { return _ui; }
    static void SetMonthUi(FinanceMonthUi* ui) { _monthUi = ui; }
    static void SetMarketing(MarketingBudget* marketing) { _marketing = marketing; }
    static MarketingBudget* Marketing() { return _marketing; }

    // ---- the ledger -------------------------------------------------------------------------------
    // Income in whole $ (not negative) under a category (an office key or "N"); the reason feeds the debug list.
    static void AddMoney(std::int64_t add, std::string_view office, std::string_view reason);
    // A payment; false (and nothing changed) when refused. Only underZero may go below 0, down to _minimumMoney.
    static bool RemoveMoney(std::int64_t remove, std::string_view office, std::string_view reason, bool showPanel,
                            bool underZero);
    static void AddFans(std::int64_t add);
    static void RemoveFans(std::int64_t remove);

    // Saturating addition of the ledger: an overflow stores the largest (or, going down, the smallest) value.
    static std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b);
    // A period history: drops the oldest entry when the history holds `maxEntries` or more, then appends
    // the new running period's 0. An absent or empty history counts as [0].
    static void ClosePeriod(const std::string& key, int maxEntries);
    // The ledger's week and month ends ("WeeklyRevenue"/"WeeklySpent", "MonthlyRevenue"/"MonthlySpent").
    static void CloseLedgerWeek();
    static void CloseLedgerMonth();
    // Draws the two start-popularity pools afresh (when the game screen starts).
    static void FillRandomPools();

    // ---- popularity and price categories ----------------------------------------------------------
    static void StartPopularity(int officeID, int id, int presentation);
    static int StartConcurentPopularity(int officeID, float rating, int price, int companyID);
    static void UpdatePriceCategories(int officeID);
    void WeeklyUpdate();
    void UpdatePlayerPopularities();
    void UpdateCompetitorsPopularity();

    // ---- the day's sales ---------------------------------------------------------------------------
    // Sells every product on sale once (the day tick's finance slot).
    void DailyUpdate();
    // The market factor of a product of `office` on sale for `sellingWeeks` whole weeks.
    static double GetMultipliers(int office, int sellingWeeks);
    static float GetFansMultipliers();
    // Books one day's sale of a product in its own, its line's and the company's figures.
    static void UpdateVariables(const std::string& key, int id, std::int64_t copies, std::int64_t revenue);
    // Adds to an office's entry of a month's per-office figure ("MonthlyOfficeRevenue", "MonthlyOfficeCopiesSold");
    // a list of fewer than four entries starts again as four zeros.
    static void AddMonthlyOfficeFigure(const std::string& key, int officeID, std::int64_t amount);

    // ---- the month ---------------------------------------------------------------------------------
    // The month end: demand drift, the fixed expenses (or bankruptcy), the month's figures, the rivals.
    static void MonthlyFinancesUpdate();
    static void RemoveMonthlyMoney(std::int64_t remove);
    // The minimum money the balance may fall to at a month end, from the rent and factory service.
    static std::int64_t MinimumMoney(std::int64_t officeRent, std::int64_t factoryService);
    static std::int64_t MonthlyExpenses();
    static void LoseGame();
    static void CheckGameLost();
    static void CloseLoanPanel();
    static void LoadLastMonth();
    static void FinishGame();
    static std::int64_t GetCompanyPrice();
    // The save's "GameMode"; anything outside 0..2 reads as 0.
    static int ReadGameMode();

    // ---- the rivals' month ------------------------------------------------------------------------
    static void MonthlyCompaniesUpdate();
    // Raises a rival's levels of a line until their technology rate reaches the target or every
    // characteristic is at its maximum; stores the levels and the remaining points and returns them.
    static std::vector<int> UpgradeCompaniesTechnologies(int company, int office, std::vector<int> spl,
                                                         int targetTechnologyRate);
    // One rival's growth ratio from its revenue score against last month's.
    static float GrowthRatio(int value, int last, float random, int crisisStage);

private:
    static void ShowBalance();
    static inline FinanceUi* _ui = nullptr;
    static inline FinanceMonthUi* _monthUi = nullptr;
    static inline MarketingBudget* _marketing = nullptr;
    HookToken dailyHook_;
    HookToken weeklyHook_;
    HookToken monthlyHook_;
    const std::array<float, 4> _officeMultipliers{1.25f, 1.25f, 3.0f, 15.0f};
};
