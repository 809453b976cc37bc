#include <gtest/gtest.h>

#include "core/Data.h"
#include "engine/Log.h"
#include "design/Creation.h"
#include "design/OSUtility.h"
#include "fixtures/market-db/MarketDb.h"
#include "support/StoreFixture.h"

// Figures worked by hand on the fixture database (tests/fixtures/market-db/MarketDb.h).
class EvaluationTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
        Creation::_osSelected = false;
    }

    // A rival processor: cost 40, price 100, technology 300, number 0 of rival 3.
    static void AddRivalProcessor() {
        NewsComponent cpu;
        cpu.name = "R1";
        cpu.productionCost = 40;
        cpu.price = 100;
        cpu.technologyRate = 300;
        Data::SetNewComponent(2, 3, 0, cpu);
    }
};

// Processor: performance cores at level 1 (2 cores), base frequency 2, video core frequency 2 (600 of
// 200..800), unified processors 1, ray-tracing units 3. Core weight 0.8 x 2^0.9 = 1.4929, graphics
// weight 3^0.75 = 2.2795. Terms: 7 + int(1.4929 x 13) = 19 + 13 + int(2.2795 x 7) = 15 -> 54. With
// ray-tracing support at level 1 the support adds 7 and the units int(2.2795 x 20) = 45 -> 106.
TEST_F(EvaluationTest, ProcessorWeightsCoresAndGraphicsAndSkipsRayTracingWithoutSupport) {
    struct Case { int support; float factory; int cost; int rate; };
    for (Case c : {Case{0, 1.0f, 54, 80}, Case{0, 0.5f, 27, 80}, Case{1, 1.0f, 106, 168}}) {
        const auto levels = market_db::Levels(2, {{0, 1}, {3, 2}, {16, 2}, {17, 1}, {20, c.support}, {21, 3}});
        EXPECT_EQ(Creation::GetParametrs(levels, 2, c.factory), std::make_pair(c.cost, c.rate))
            << c.support << " " << c.factory;
    }
}

// Saved levels the database does not have (-1) count 0 and installed components that are not in the
// table add nothing; nothing throws into the frame.
TEST_F(EvaluationTest, StoredLevelsAndComponentsTheTablesDoNotHaveCountZero) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    auto levels = market_db::Levels(2, {{0, 1}, {3, 2}, {16, 2}, {17, 1}});
    const auto plain = Creation::GetParametrs(levels, 2, 1.0f);
    auto broken = levels;
    broken[9] = -1;
    broken[10] = -100;
    EXPECT_EQ(Creation::GetParametrs(broken, 2, 1.0f), plain);
    EXPECT_EQ(Creation::GetParametrs({-1, -1, -1, -1}, 3, 1.0f), Creation::GetParametrs({}, 3, 1.0f));

    const auto phone = market_db::Levels(0, {{10, 2}});
    const auto base = Creation::GetSmartphoneParametrs(0, -1, phone, {}, {}, {}, 1.0f, false, {});
    auto phoneBroken = phone;
    phoneBroken[4] = -1;
    EXPECT_EQ(Creation::GetSmartphoneParametrs(0, -1, phoneBroken, {}, {}, {}, 1.0f, false, {}), base);
    for (const auto& [companies, ids] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
             {{40, 40}, {0, 0}}, {{3, 11}, {-1, 999}}, {{-2, -2}, {-1, -1}}}) {
        EXPECT_EQ(Creation::GetSmartphoneParametrs(0, -1, phone, companies, ids, {}, 1.0f, false, {}), base);
        EXPECT_NO_THROW(Creation::GetTabletParametrs(-1, market_db::Levels(1, {}), companies, ids, {{-1, -1, -1}}, 1.0f, false, {}));
    }
    engine::Log::SetSink({});
}

// Operating system: level 3 (20) and level 1 (7), unweighted: sums 27; factory 0.8 -> int(21.6) = 21.
TEST_F(EvaluationTest, OperatingSystemSumsItsCharacteristicsPlainly) {
    auto [cost, rate] = Creation::GetParametrs(market_db::Levels(3, {{0, 3}, {5, 1}}), 3, 0.8f);
    EXPECT_EQ(cost, 21);
    EXPECT_EQ(rate, 37);  // int(27^1.1)
}

// Flip phone, screen technology 2 (20), two cameras (camera level 1: 10), camera rows at resolution 1
// and 2 (10 + 20), charger 0 so charger power 3 is not counted, +50 cost and +100 rate for the flip:
// cost 110, rate sum 160 -> 265.
TEST_F(EvaluationTest, SmartphoneCamerasChargerFormFactorAndComponents) {
    AddRivalProcessor();
    Data::SetInt("OSTechnologyRate0", 50);
    Data::SetInt("OSPrice0", 7);
    const auto levels = market_db::Levels(0, {{10, 2}, {19, 1}, {28, 3}, {58, 3}});
    const std::vector<std::vector<int>> cameras{{1, 0, 0}, {2, 0, 0}, {3, 3, 3}, {3, 3, 3}};
    const std::vector<int> companies{3, -1};
    const std::vector<int> ids{0, 0};

    // Bare device, no components.
    EXPECT_EQ(Creation::GetSmartphoneParametrs(1, -1, levels, {}, {}, cameras, 1, false, {}), std::make_pair(110, 265));
    EXPECT_EQ(Creation::GetSmartphoneParametrs(1, -1, levels, {}, {}, cameras, 0.5f, false, {}), std::make_pair(55, 265));
    // A fold phone gets no form-factor terms: 60 and int(60^1.1) = 90.
    EXPECT_EQ(Creation::GetSmartphoneParametrs(2, -1, levels, {}, {}, cameras, 1, false, {}), std::make_pair(60, 90));

    // The player builds it: the rival processor costs its price x the contract (0.5), the player's own
    // operating system adds its rate and no cost.
    EXPECT_EQ(Creation::GetSmartphoneParametrs(1, -1, levels, companies, ids, cameras, 1, false, {0.5f, 1}),
              std::make_pair(110 + 50, 265 + 300 + 50));
    // Rival 3 builds it: its own processor at production cost, the player's system at price x multiplier.
    EXPECT_EQ(Creation::GetSmartphoneParametrs(1, 3, levels, companies, ids, cameras, 1, false, {1, 1}),
              std::make_pair(110 + 40 + 7, 265 + 300 + 50));
    // Another rival pays the full price without a contract (a missing multiplier counts as 1).
    EXPECT_EQ(Creation::GetSmartphoneParametrs(1, 5, levels, companies, ids, cameras, 1, false, {}),
              std::make_pair(110 + 100 + 7, 265 + 300 + 50));
}

TEST_F(EvaluationTest, WizardSkipsTheOperatingSystemUntilItsSlotWasOpenedAndRecordsTheDeviceRate) {
    Data::SetInt("CpuTechnologyRate0", 70);
    Data::SetInt("CpuProductionCost0", 12);
    Data::SetInt("OSTechnologyRate0", 50);
    const auto levels = market_db::Levels(0, {{10, 2}});  // one camera at level 0 rows: 20 / int(20^1.1)
    const std::vector<std::vector<int>> cameras(4, std::vector<int>{0, 0, 0});
    const std::vector<int> companies{-1, -1};
    const std::vector<int> ids{0, 0};

    const auto before = Creation::GetSmartphoneParametrs(0, -1, levels, companies, ids, cameras, 1, true, {1, 1});
    EXPECT_EQ(before.first, 20 + 12);  // the player's own processor adds its production cost
    EXPECT_EQ(before.second, Creation::_smartphoneTechRate + 70);
    Creation::_osSelected = true;
    const auto after = Creation::GetSmartphoneParametrs(0, -1, levels, companies, ids, cameras, 1, true, {1, 1});
    EXPECT_EQ(after.first, before.first);
    EXPECT_EQ(after.second, before.second + 50);

    // An empty slot (company -2, id -1) adds nothing.
    EXPECT_EQ(Creation::GetSmartphoneParametrs(0, -1, levels, {-2, -2}, {-1, -1}, cameras, 1, true, {1, 1}),
              std::make_pair(20, Creation::_smartphoneTechRate));
}

// Tablet: one camera (camera level 0) with rows on 27..29; its second row does not count. Charger 1
// (10) and charger power 2 (20) count; the level at 27 itself is priced only through the rows.
TEST_F(EvaluationTest, TabletCountsOneCameraRowPerCameraAndTheChargerPower) {
    const auto levels = market_db::Levels(1, {{27, 3}, {57, 1}, {58, 2}});
    const std::vector<std::vector<int>> cameras{{1, 1, 0}, {3, 3, 3}};
    EXPECT_EQ(Creation::GetTabletParametrs(-1, levels, {}, {}, cameras, 1, true, {}), std::make_pair(50, 73));
    EXPECT_EQ(Creation::_tabletTechRate, 73);
    // Four cameras at camera level 3, all rows at level 1: 30 + 4 x (10 + 10 + 10) = 150 with charger off.
    const auto four = market_db::Levels(1, {{18, 3}});
    const std::vector<std::vector<int>> rows(4, std::vector<int>{1, 1, 1});
    EXPECT_EQ(Creation::GetTabletParametrs(-1, four, {}, {}, rows, 1, false, {}).first, 150);
}

TEST_F(EvaluationTest, RecommendedOperatingSystemPrice) {
    struct Case { int best; int rate; int price; };
    for (Case c : {Case{100, 0, 1}, Case{100, 150, 23}, Case{100, 100, 16}, Case{1000, 1000, 25},
                   Case{100, 100000, 100}, Case{0, 5, 75} /* a stored 0 counts as 1 */}) {
        Data::SetInt("OSMaxTechRate", c.best);
        EXPECT_EQ(OSUtility::GetOSRecommendedPrice(c.rate), c.price) << c.best << " " << c.rate;
    }
}
