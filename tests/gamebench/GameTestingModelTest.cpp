// The frame-rate model, the device adapter and the results store, on the shipped component database.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/NewsComponent.h"
#include "gamebench/GameTesting.h"
#include "gamebench/GameTestingUtility.h"
#include "support/StoreFixture.h"

namespace {

using Utility = GameTestingUtility;

// Checks how component levels become a target frame rate, how a stored device is turned into those
// levels, and how the best results are kept. Levels and Ram build lists clamped to the shipped
// tables, which is why the database is loaded before a test body runs; Run feeds them with a
// built-in game's requirements to GetAverageFps. DeviceAdapter extends the fixture: it stores
// products through Data, lets SetDeviceAssembly gather their parts into the static deviceAssembly,
// and compares or scores what it finds. Teardown clears that static state.
class GameTestingModel : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::LoadDatabase();
    }
    void TearDown() override {
        GameTesting::deviceAssembly.reset();
        // SetDeviceAssembly switches recording on for a stored device and off for explicit values;
        // the flag is static, so it is put back here.
        GameTesting::_recordResults = false;
        StoreFixture::TearDown();
    }
    // Every characteristic of a line at `level` (clamped to its maximum).
    static std::vector<int> Levels(int office, int level) {
        std::vector<int> levels;
        const auto& line = Data::DatabaseLine(office);
        // The clamp is per characteristic, so level 99 means the best of each and level 0 the
        // weakest.
        for (size_t i = 0; i < line.size(); ++i) levels.push_back(std::min(level, Data::ComponentMaxLevel(office, static_cast<int>(i))));
        return levels;
    }
    static std::vector<int> Ram(int level) {
        return {std::min(level, Data::ComponentMaxLevel(0, 34)), std::min(level, Data::ComponentMaxLevel(0, 35)),
                std::min(level, Data::ComponentMaxLevel(0, 36))};
    }
    // `graphics` picks one of a game's four requirements, and the same office 2 levels serve as
    // processor and graphics. The closing numbers are one memory unit, heat limits of 100 for both
    // and one graphics unit.
    static Utility::Targets Run(int game, int graphics, int resolution, int level) {
        const auto g = GameTesting::ReadGames("")[static_cast<size_t>(game)];
        return Utility::GetAverageFps(g.cpuRequirements[static_cast<size_t>(graphics)], g.gpuRequirements[static_cast<size_t>(graphics)],
                                      resolution, Levels(2, level), Levels(2, level), Ram(level), Levels(3, level), 1, 100, 100, 1);
    }
};

struct PointsCase {
    const char* name;
    int cpuReq, gpuReq, resolution, cpu, gpu, ram, os;
    float fps;
    int cpuUsage, gpuUsage;
};

TEST_F(GameTestingModel, TargetsFromPoints) {
    // The usages follow from the ratios of points to requirement, the smallest one setting the
    // pace. In the first row these are 2.4, 3.6 and memory's 2, so usage is 2 / 2.4 = 83 % and 2 /
    // 3.6 = 55 %. A refused row has 0 fps and usages of 1.
    const PointsCase cases[] = {
        {"memory limits", 5000, 12500, 1, 10000, 20000, 5000, 48, 115.9f, 83, 55},
        {"graphics limits", 5000, 12500, 1, 20000, 8000, 20000, 98, 93.3f, 30, 100},
        {"resolution 5 counts as 4K", 5000, 12500, 5, 10000, 20000, 5000, 48, 93.8f, 80, 100},
        {"resolution -1 counts as 4K", 5000, 12500, -1, 10000, 20000, 5000, 48, 93.8f, 80, 100},
        {"requirement 0 refuses", 0, 12500, 1, 10000, 20000, 5000, 48, 0, 1, 1},
        {"no points refuse", 5000, 12500, 1, 0, 20000, 5000, 48, 0, 1, 1},
        {"negative points refuse", 5000, 12500, 1, 10000, -5, 5000, 48, 0, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto t = Utility::GetAverageFps(c.cpuReq, c.gpuReq, c.resolution, c.cpu, c.gpu, c.ram, c.os);
        EXPECT_NEAR(t.fps, c.fps, 0.06f);
        EXPECT_EQ(t.cpu, c.cpuUsage);
        EXPECT_EQ(t.gpu, c.gpuUsage);
    }
    // One log entry holds several lines and other cases log too, hence the search. Its points are
    // scaled: 12000 / 5000 gives the ratio 2.4 and 45000 / 12500 gives 3.6.
    const auto& lines = LogLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.rfind("Target fps: 115.9", 0) == 0 &&
               line.find("\nCpu, gpu, ram, os points: 12000, 45000, 5000, 48\nCpu, gpu, ram ratio: 2.4, 3.6, 2") != std::string::npos;
    })) << "the first case's log line";
}

TEST_F(GameTestingModel, HeatUnitsAndPoints) {
    const auto cpu = Levels(2, 6);
    const int full = Utility::CpuPoints(cpu, 100);
    // Guards the cases below: with points near 0 the cut at limit 80 would truncate away and prove
    // nothing.
    ASSERT_GT(full, 1000);
    struct Heat { int limit; int expected; };
    // At 80 the points lose 0.2 to the power 1.5 of themselves, about 0.089, so 1000 points would
    // drop by 89 to 911. Above 100 nothing is gained, and at 0 or below nothing is left.
    const Heat heats[] = {{80, full - static_cast<int>(std::pow(0.2f, 1.5f) * static_cast<float>(full))}, {100, full}, {150, full}, {-50, 0}, {0, 0}};
    for (const auto& h : heats) {
        SCOPED_TRACE(h.limit);
        EXPECT_EQ(Utility::CpuPoints(cpu, h.limit), h.expected);
    }
    // The graphics limit cuts the graphics points whatever the processor's is.
    const int gpu = Utility::GpuPoints(cpu, 100, 1);
    EXPECT_EQ(Utility::GpuPoints(cpu, 80, 1), gpu - static_cast<int>(std::pow(0.2f, 1.5f) * static_cast<float>(gpu)));
    const auto hot = Utility::GetAverageFps(800, 2000, 1, cpu, cpu, Ram(6), Levels(3, 6), 1, 100, 80, 1);
    const auto cool = Utility::GetAverageFps(800, 2000, 1, cpu, cpu, Ram(6), Levels(3, 6), 1, 100, 100, 1);
    // Not strictly less, since the graphics need not be what limits this game.
    EXPECT_LE(hot.fps, cool.fps);
    // A second graphics unit adds about 57 %, not another 100 %.
    EXPECT_NEAR(static_cast<float>(Utility::GpuPoints(cpu, 100, 2)) / static_cast<float>(gpu), 1.569f, 0.01f);
    EXPECT_EQ(Utility::OsPoints({}), 48);
    std::vector<int> os(36, 0);
    os[8] = 3;
    os[10] = 2;
    EXPECT_EQ(Utility::OsPoints(os), 60);  // 48 + 2.5 x 5, truncated
    EXPECT_EQ(Utility::GetAverageFps(800, 2000, 1, cpu, cpu, Ram(6), Levels(3, 6), 1, -50, 100, 1).fps, 0.0f) << "heat -50 gives target 0";
}

// The shipped database against the built-in games at FHD.
TEST_F(GameTestingModel, CalibrationOnTheShippedDatabase) {
    EXPECT_GE(Run(0, 0, 1, 0).fps, 30.0f) << "the first year's device runs Half-Life 2 on Low";
    EXPECT_GE(Run(15, 3, 1, 99).fps, 30.0f) << "the best device runs Grand Theft Auto VI on Ultra";
    EXPECT_LT(Run(15, 3, 4, 99).fps, 30.0f) << "but not at 8K";
    const float middle = Run(15, 3, 1, 5).fps;
    EXPECT_GE(middle, 10.0f);
    EXPECT_LE(middle, 40.0f);
}

class DeviceAdapter : public GameTestingModel {
protected:
    // Builds a rival's component or product. `companies` and `ids` run in parallel and matter to a
    // product, whose processor and system they point to.
    static NewsComponent Record(std::vector<int> values, std::vector<int> companies = {}, std::vector<int> ids = {}) {
        NewsComponent record;
        record.name = "Rival part";
        record.valuesArr.value = std::move(values);
        record.componentCompanies.value = std::move(companies);
        record.componentIDs.value = std::move(ids);
        return record;
    }
};

TEST_F(DeviceAdapter, ReadsProcessorSystemAndMemoryOfEachKindOfDevice) {
    // Different levels for the two parts, and 5, 6, 7 for the memory, so a swapped part or order
    // cannot pass.
    const auto cpu = Levels(2, 4), os = Levels(3, 2);
    auto phone = Levels(0, 1);
    phone[34] = 5;
    phone[35] = 6;
    phone[36] = 7;
    Data::SetIntArray("CpuValues3", cpu);
    Data::SetIntArray("OSValues1", os);
    Data::SetIntArray("SmartphoneValues0", phone);
    // The two lists are read in pairs, processor first and system second. Company -1 is the
    // player, so {-1, 3} leads to CpuValues3 and {-1, 1} to OSValues1.
    Data::SetIntArray("SmartphoneComponentCompanies0", {-1, -1});
    Data::SetIntArray("SmartphoneComponentIDs0", {3, 1});
    GameTesting::SetDeviceAssembly(0, 0);
    ASSERT_TRUE(GameTesting::deviceAssembly);
    EXPECT_EQ(GameTesting::deviceAssembly->cpuValues, cpu);
    EXPECT_EQ(GameTesting::deviceAssembly->gpuValues, cpu);
    EXPECT_EQ(GameTesting::deviceAssembly->osValues, os);
    EXPECT_EQ(GameTesting::deviceAssembly->ramValues, (std::vector<int>{5, 6, 7}));
    EXPECT_EQ(GameTesting::deviceAssembly->ramAmount, 1);
    EXPECT_EQ(GameTesting::deviceAssembly->cpuMaxHeatRelease, 100);
    EXPECT_TRUE(GameTesting::_recordResults);
    EXPECT_EQ(GameTesting::_company, -1);

    // A tablet's memory sits one characteristic earlier; its processor here is rival 4's second.
    const auto rivalCpu = Levels(2, 7);
    // Number 0 is a decoy with other levels: id 1 must reach the second record.
    Data::SetNewComponent(2, 4, 0, Record(Levels(2, 1)));
    Data::SetNewComponent(2, 4, 1, Record(rivalCpu));
    auto tablet = Levels(1, 0);
    tablet[33] = 2;
    tablet[34] = 3;
    tablet[35] = 4;
    Data::SetIntArray("TabletValues2", tablet);
    Data::SetIntArray("TabletComponentCompanies2", {4, -1});
    Data::SetIntArray("TabletComponentIDs2", {1, 1});
    GameTesting::SetDeviceAssembly(1, 2);
    EXPECT_EQ(GameTesting::deviceAssembly->cpuValues, rivalCpu);
    EXPECT_EQ(GameTesting::deviceAssembly->ramValues, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(GameTesting::deviceAssembly->ramOffice, 1);

    // A rival's own phone.
    Data::SetNewComponent(0, 2, 0, Record(phone, {-1, 4}, {3, 0}));
    Data::SetNewComponent(3, 4, 0, Record(os));
    // With three arguments the second is the company and the third the id; with two, as above, the
    // second is the id and the company becomes -1.
    GameTesting::SetDeviceAssembly(0, 2, 0);
    EXPECT_EQ(GameTesting::_company, 2);
    EXPECT_EQ(GameTesting::deviceAssembly->cpuValues, cpu);
    EXPECT_EQ(GameTesting::deviceAssembly->osValues, os);

    // Explicit values record nothing.
    GameTesting::SetDeviceAssembly(cpu, cpu, {1, 1, 1}, os, 1, 100, 100, 1);
    EXPECT_FALSE(GameTesting::_recordResults);
}

TEST_F(DeviceAdapter, AMissingComponentScoresNothing) {
    Data::SetIntArray("SmartphoneValues0", Levels(0, 3));
    const struct {
        const char* name;
        std::vector<int> companies, ids;
    } cases[] = {{"no components", {}, {}}, {"company -2", {-2, -1}, {0, 0}}, {"past the rival's list", {7, -1}, {40, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data::SetIntArray("SmartphoneComponentCompanies0", c.companies);
        Data::SetIntArray("SmartphoneComponentIDs0", c.ids);
        GameTesting::SetDeviceAssembly(0, 0);
        ASSERT_TRUE(GameTesting::deviceAssembly);
        const auto& d = *GameTesting::deviceAssembly;
        // The assembly exists even so; empty processor values carry the failure on to
        // GetAverageFps, which answers 0 fps.
        EXPECT_TRUE(d.cpuValues.empty());
        EXPECT_EQ(Utility::GetAverageFps(350, 1250, 1, d.cpuValues, d.gpuValues, d.ramValues, d.osValues, d.ramAmount,
                                         d.cpuMaxHeatRelease, d.gpuMaxHeatRelease, d.gpuNumber, d.ramOffice).fps, 0.0f);
    }
    GameTesting::SetDeviceAssembly(0, 9, 99);  // no such rival record
    EXPECT_TRUE(GameTesting::deviceAssembly->cpuValues.empty());
}

TEST_F(GameTestingModel, ResultsKeepEachBestPerGameLevelAndResolution) {
    EXPECT_FALSE(Utility::GetGameTestResults(0, -1, 3));
    // The 50.2 at the same settings is dropped and the later 61.5 takes the place of 55, while
    // resolution 2 gets an entry of its own.
    Utility::AddGameTestData(0, -1, 3, 2, 1, 1, 55.0f);
    Utility::AddGameTestData(0, -1, 3, 2, 1, 1, 50.2f);
    Utility::AddGameTestData(0, -1, 3, 2, 1, 2, 50.2f);
    Utility::AddGameTestData(0, -1, 3, 2, 1, 1, 61.5f);
    // The key holds the company plus one, then the id: player -1 gives 0.3, rival 0 gives 1.3.
    EXPECT_EQ(Data::GetString("SmartphoneGameTestsResult0.3"),
              R"({"results":[{"gameId":2,"graphicsLevel":1,"resolution":1,"fps":61.5},{"gameId":2,"graphicsLevel":1,"resolution":2,"fps":50.2}]})");
    // The player's products and rival 0's never share a key; phone 3 and tablet 3 neither.
    Utility::AddGameTestData(0, 0, 3, 0, 0, 0, 30.0f);
    Utility::AddGameTestData(1, -1, 3, 0, 0, 0, 20.0f);
    EXPECT_EQ(Utility::GetGameTestResults(0, -1, 3)->results.size(), 2u);
    EXPECT_EQ(Utility::GetGameTestResults(0, 0, 3)->results.at(0).fps, 30.0f);
    EXPECT_EQ(Utility::GetGameTestResults(1, -1, 3)->results.at(0).fps, 20.0f);
    EXPECT_TRUE(Data::GetString("SmartphoneGameTestsResult1.3").size() > 0);
    EXPECT_TRUE(Data::GetString("TabletGameTestsResult0.3").size() > 0);

    // Corrupt text reads as none, logged, and the next run writes a clean list.
    Data::SetString("SmartphoneGameTestsResult0.4", "{\"results\":[{\"gameId\":");
    EXPECT_FALSE(Utility::GetGameTestResults(0, -1, 4));
    Utility::AddGameTestData(0, -1, 4, 1, 3, 4, 12.5f);
    EXPECT_EQ(Utility::GetGameTestResults(0, -1, 4)->results.size(), 1u);
}

}  // namespace
