#include <gtest/gtest.h>

#include "core/Data.h"
#include "engine/Log.h"
#include "fixtures/market-db/MarketDb.h"
#include "release/BenchmarksController.h"
#include "support/StoreFixture.h"

// Scores worked on the fixture database (tests/fixtures/market-db/MarketDb.h).
class BenchmarksTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
    }
    using Product = BenchmarksController::BenchmarkProduct;
};

TEST_F(BenchmarksTest, LineScoresUseWeightsAndProcessorMultipliers) {
    // OS: 5 x 20 + 4 x 7 + 3 x 13 = 167; x 3 = 501; 501^1.05 = 683.
    EXPECT_EQ(BenchmarksController::GetBenchmarkPoints(3, market_db::Levels(3, {{0, 3}, {8, 1}, {16, 2}})), 683);
    // Processor: frequency terms x core weight 1.4929, graphics terms x 2.2795 (see the evaluation):
    // performance cores 5 x 7 = 35, base frequency int(2 x 13 x 1.4929) = 38, video frequency 2 x 13 = 26,
    // unified processors int(2 x 7 x 2.2795) = 31 -> 130 x 3 = 390 -> 390^1.05 = 525.
    EXPECT_EQ(BenchmarksController::GetBenchmarkPoints(2, market_db::Levels(2, {{0, 1}, {3, 2}, {16, 2}, {17, 1}})), 525);
    // A short array scores what it has; an empty one scores 0.
    EXPECT_EQ(BenchmarksController::GetBenchmarkPoints(3, {3}), BenchmarksController::GetBenchmarkPoints(3, market_db::Levels(3, {{0, 3}})));
    EXPECT_EQ(BenchmarksController::GetBenchmarkPoints(2, {}), 0);
}

TEST_F(BenchmarksTest, PhoneScoreCamerasChargerHomeButtonAndComponents) {
    const std::vector<std::vector<int>> cameras{{3, 3, 3}, {1, 0, 0}, {2, 2, 2}, {3, 3, 3}};
    // Screen technology 1 (3 x 10), home button 3 (weight 0), charger 0 with charger power 3 (ignored),
    // camera level 1 (3 x 10): the first camera through the levels (28: 3 x 30), the second from row 1
    // (28: 3 x 10); rows 2 and 3 and row 0 are not counted: 30 + 30 + 90 + 30 = 180 -> 180^1.05 = 233.
    const auto levels = market_db::Levels(0, {{10, 1}, {17, 3}, {19, 1}, {28, 3}, {58, 3}});
    EXPECT_EQ(BenchmarksController::GetSmartphoneBenchmarkPoints(levels, {}, {}, cameras), 233);
    // One camera: no row is read at all.
    EXPECT_EQ(BenchmarksController::GetSmartphoneBenchmarkPoints(market_db::Levels(0, {{28, 3}}), {}, {}, cameras), 112);  // 90^1.05

    // Components: the player's processor by its levels, a rival's system from its record at 15 %.
    Data::SetIntArray("CpuValues0", market_db::Levels(2, {{0, 1}, {3, 2}, {16, 2}, {17, 1}}));  // 525
    NewsComponent os;
    os.valuesArr.value = market_db::Levels(3, {{0, 3}, {8, 1}, {16, 2}});  // 683 -> int(0.15 x 683) = 102
    Data::SetNewComponent(3, 4, 0, os);
    EXPECT_EQ(BenchmarksController::GetSmartphoneBenchmarkPoints(levels, {-1, 4}, {0, 0}, cameras), 233 + 525 + 102);
    // A tablet counts its cameras from 18 and 27..29.
    const auto tablet = market_db::Levels(1, {{18, 1}, {27, 3}});
    EXPECT_EQ(BenchmarksController::GetTabletBenchmarkPoints(tablet, {}, {}, cameras), 192);  // 30 + 90 + 30 = 150
}

TEST_F(BenchmarksTest, StoredLevelsAndComponentsTheTablesDoNotHaveCountZero) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    const auto levels = market_db::Levels(0, {{10, 1}, {28, 3}});
    const int plain = BenchmarksController::GetSmartphoneBenchmarkPoints(levels, {}, {}, {});
    auto broken = levels;
    broken[5] = -1;  // a level no database has
    EXPECT_EQ(BenchmarksController::GetSmartphoneBenchmarkPoints(broken, {}, {}, {}), plain);
    // Camera rows with a bad level, and installed components that are not in the table.
    const std::vector<std::vector<int>> cameras{{0, 0, 0}, {-1, 2, -7}, {}, {1}};
    auto twoCameras = levels;
    twoCameras[19] = 1;
    EXPECT_NO_THROW(BenchmarksController::GetSmartphoneBenchmarkPoints(twoCameras, {}, {}, cameras));
    struct Components { std::vector<int> companies, ids; };
    for (const Components& c : {Components{{40, 40}, {0, 0}}, Components{{3, -12}, {-1, 999}}, Components{{11, 5}, {7, 2}},
                                Components{{-1, -1}, {-5, 123}}}) {
        EXPECT_EQ(BenchmarksController::GetSmartphoneBenchmarkPoints(levels, c.companies, c.ids, {}), plain);
        EXPECT_EQ(BenchmarksController::GetTabletBenchmarkPoints(market_db::Levels(1, {}), c.companies, c.ids, {}),
                  BenchmarksController::GetTabletBenchmarkPoints(market_db::Levels(1, {}), {}, {}, {}));
    }
    EXPECT_EQ(BenchmarksController::GetBenchmarkPoints(2, {-1, -1, -1}), BenchmarksController::GetBenchmarkPoints(2, {}));
    engine::Log::SetSink({});
}

TEST_F(BenchmarksTest, ListsRunBestFirstAndSaveAsCompactJson) {
    BenchmarksController benchmarks;
    benchmarks.Start();  // a new game: four empty lists
    EXPECT_TRUE(benchmarks.GetBenchmarksList(0).empty());
    benchmarks.AddBenchmarkProduct(2, 3, 0, 500);
    benchmarks.AddBenchmarkProduct(2, -1, 0, 900);
    benchmarks.AddBenchmarkProduct(2, 5, 1, 700);
    benchmarks.AddBenchmarkProduct(2, 6, 0, 700);
    const auto list = benchmarks.GetBenchmarksList(2);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], (Product{-1, 0, 900}));
    EXPECT_EQ(list[1].score, 700);
    EXPECT_EQ(list[2].score, 700);
    EXPECT_EQ(list[3], (Product{3, 0, 500}));

    Data::Save();  // the save event writes the lists
    EXPECT_EQ(Data::GetString("benchmarks_data"),
              "{\"lists\":[{\"value\":[]},{\"value\":[]},{\"value\":[{\"company\":-1,\"id\":0,\"score\":900},"
              "{\"company\":5,\"id\":1,\"score\":700},{\"company\":6,\"id\":0,\"score\":700},"
              "{\"company\":3,\"id\":0,\"score\":500}]},{\"value\":[]}]}");
}

TEST_F(BenchmarksTest, LoadingAppendsToEntriesAddedEarlierAndSurvivesADamagedText) {
    BenchmarksController benchmarks;
    benchmarks.AddBenchmarkProduct(0, 1, 4, 650);  // added before the screen's start
    Data::SetString("benchmarks_data",
                    "{\"lists\":[{\"value\":[{\"company\":-1,\"id\":0,\"score\":900},{\"company\":2,\"id\":0,\"score\":100}]},"
                    "{\"value\":[]},{\"value\":[]},{\"value\":[]}]}");
    benchmarks.Start();
    const auto list = benchmarks.GetBenchmarksList(0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], (Product{1, 4, 650}));

    BenchmarksController fresh;
    Data::SetString("benchmarks_data", "{\"lists\":[{\"value\":[{\"company\":");
    fresh.Start();
    EXPECT_TRUE(fresh.GetBenchmarksList(0).empty());
}

TEST_F(BenchmarksTest, PlayerAndRivalProductsAreScoredFromTheirRecords) {
    BenchmarksController benchmarks;
    Data::SetIntArray("OSValues2", market_db::Levels(3, {{0, 3}, {8, 1}, {16, 2}}));
    const auto [score, entry] = benchmarks.AddPlayerBenchmarkProduct(3, 2);
    EXPECT_EQ(score, 683);
    EXPECT_EQ(entry, (Product{-1, 2, 683}));

    NewsComponent cpu;
    cpu.valuesArr.value = market_db::Levels(2, {{0, 1}, {3, 2}, {16, 2}, {17, 1}});
    EXPECT_EQ(benchmarks.AddBenchmarkProduct(2, 7, 3, cpu), (Product{7, 3, 525}));

    benchmarks.addMinAndMaxValues = true;
    benchmarks.Start();
    const auto list = benchmarks.GetBenchmarksList(3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(benchmarks.ReferenceLabel(3, list.front()), "Max value");
    EXPECT_EQ(benchmarks.ReferenceLabel(3, list.back()), "Min value");
    EXPECT_EQ(list.back().score, 0);
    EXPECT_EQ(benchmarks.ReferenceLabel(3, list[1]), "");
    Data::Save();  // reference entries are never saved
    EXPECT_EQ(Data::GetString("benchmarks_data").find("\"score\":0"), std::string::npos);
}
