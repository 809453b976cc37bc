// The shipped component database against what the rest of the game assumes of its levels and values.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Data.h"
#include "core/Variables.h"

namespace {

constexpr int Phone = 0, Tablet = 1, Cpu = 2, Os = 3;

class ShippedDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { Data::LoadDatabaseFrom(std::filesystem::path(PF_SOURCE_DIR) / "resources/Database"); }

    static int Id(int office, std::string_view key) {
        const int id = Variables::CharIndex(office, key);
        EXPECT_GE(id, 0) << key;
        return id;
    }
    static const Data::Characteristic& Ch(int office, std::string_view key) {
        return Data::DatabaseLine(office).at(static_cast<size_t>(Id(office, key)));
    }
    static int Max(int office, std::string_view key) { return Data::ComponentMaxLevel(office, Id(office, key)); }
    static int Value(int office, std::string_view key, int level) {
        return Data::ComponentValue(office, Id(office, key), level);
    }
};

TEST_F(ShippedDatabase, EveryLineHoldsItsKeyListInOrderWithFullArrays) {
    for (int office = 0; office < Variables::OfficesCount; ++office) {
        const auto& line = Data::DatabaseLine(office);
        const auto& keys = Variables::CHAR_KEYS()[static_cast<size_t>(office)];
        ASSERT_EQ(line.size(), keys.size()) << office;
        for (size_t i = 0; i < keys.size(); ++i) {
            const Data::Characteristic& c = line[i];
            EXPECT_EQ(c.key, keys[i]) << office << "." << i;
            ASSERT_GE(c.maxLevel, 1) << c.key;  // every characteristic can be researched
            const size_t n = static_cast<size_t>(c.maxLevel) + 1;
            EXPECT_EQ(c.stringValues.size(), n) << c.key;
            EXPECT_EQ(c.values.size(), n) << c.key;
            EXPECT_EQ(c.prices.size(), n) << c.key;
            EXPECT_EQ(c.researchPrices.size(), n) << c.key;
            EXPECT_EQ(c.technologyRate.size(), n) << c.key;
            EXPECT_EQ(c.researchMoney.size(), n) << c.key;
        }
    }
}

TEST_F(ShippedDatabase, OnOffFeaturesAreXAndVWithOneLevel) {
    const std::vector<std::pair<int, std::string_view>> toggles = {
        {Phone, "curved_screen"},  {Phone, "always_on_display"}, {Phone, "optic_id"},    {Phone, "spatial_audio"},
        {Phone, "mini_jack"},      {Phone, "stylus_support"},    {Phone, "charger"},     {Phone, "case"},
        {Phone, "screen_protector"}, {Phone, "stylus"},          {Tablet, "keyboard_support"}, {Tablet, "keyboard"},
        {Tablet, "charger"},       {Cpu, "ray_tracing_support"}, {Os, "dark_mode"},
    };
    for (const auto& [office, key] : toggles) {
        const Data::Characteristic& c = Ch(office, key);
        EXPECT_EQ(c.stringValues, (std::vector<std::string>{"X", "V"})) << key;
        EXPECT_EQ(c.values, (std::vector<int>{0, 1})) << key;
    }
    // Whatever reads as a switch (level 0 "X", level 1 "V") has exactly those two levels.
    for (int office = 0; office < Variables::OfficesCount; ++office)
        for (const auto& c : Data::DatabaseLine(office)) {
            if (c.stringValues[0] == "X" && c.stringValues[1] == "V") {
                EXPECT_EQ(c.maxLevel, 1) << c.key;
            }
        }
}

TEST_F(ShippedDatabase, LevelCountsFitTheDrawingsAndTheRivals) {
    struct Case {
        int office;
        std::string_view key;
        int atLeast, atMost;
    };
    const std::vector<Case> cases = {
        {Phone, "camera", 3, 3},           {Tablet, "camera", 3, 3},          // one to four rear cameras
        {Phone, "front_camera", 2, 2},     {Tablet, "front_camera", 2, 2},    // none, single, double
        {Phone, "front_camera_style", 3, 3}, {Tablet, "front_camera_style", 3, 3},  // bezel, then 1..3 in the screen
        {Phone, "home_button", 2, 99},     {Tablet, "home_button", 2, 99},    // physical, sensor, none
        {Phone, "screen_border", 2, 99},   {Tablet, "screen_border", 2, 99},  // the inset divides by max - 1
        {Phone, "camera_style", 6, 99},    {Tablet, "camera_style", 9, 99},   // the rivals' camera-block tables
        {Phone, "camera_zoom", 28, 99},    {Tablet, "camera_zoom", 28, 99},   // rivals' extra modules use 18 and up
        {Os, "animations", 2, 2},          {Os, "dark_mode", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_GE(Max(c.office, c.key), c.atLeast) << c.office << " " << c.key;
        EXPECT_LE(Max(c.office, c.key), c.atMost) << c.office << " " << c.key;
    }
    for (int office : {Phone, Tablet}) {
        EXPECT_EQ(Value(office, "back_cover_screen", 0), 0);
        EXPECT_EQ(Ch(office, "back_cover_screen").stringValues[0], "X");
        EXPECT_EQ(Value(office, "camera", 0), 1);
        EXPECT_EQ(Value(office, "camera", 3), 4);
    }
}

TEST_F(ShippedDatabase, DeviceMemoryAndProcessorLimitsShareOneScale) {
    const Data::Characteristic& memoryType = Ch(Cpu, "memory_type");
    const int maxSize = Max(Cpu, "max_memory_size"), maxClock = Max(Cpu, "max_memory_clock");
    for (int office : {Phone, Tablet}) {
        // Types compare by level, so both lists are the same list.
        const Data::Characteristic& ramType = Ch(office, "ram_type");
        EXPECT_EQ(ramType.stringValues, memoryType.stringValues);
        EXPECT_EQ(ramType.values, memoryType.values);
        // A level-0 device fits a level-0 processor, and the best processor takes the best device.
        EXPECT_LE(Value(office, "ram_size", 0), Value(Cpu, "max_memory_size", 0));
        EXPECT_LE(Value(office, "memory_clock", 0), Value(Cpu, "max_memory_clock", 0));
        EXPECT_LE(Value(office, "ram_size", Max(office, "ram_size")), Value(Cpu, "max_memory_size", maxSize));
        EXPECT_LE(Value(office, "memory_clock", Max(office, "memory_clock")), Value(Cpu, "max_memory_clock", maxClock));
        // Same units: the processor's limits are device values.
        const auto& sizes = Ch(office, "ram_size").values;
        for (int v : Ch(Cpu, "max_memory_size").values)
            EXPECT_NE(std::find(sizes.begin(), sizes.end(), v), sizes.end()) << v;
    }
}

TEST_F(ShippedDatabase, ProcessorClocksAreUsableByEveryStartingProcessor) {
    // Base and maximum frequency in one unit; the rivals start with base level 0 and maximum levels 2 to 4,
    // and a new design starts at level 0 of both.
    for (int maxLevel : {0, 2, 3, 4}) EXPECT_GE(Value(Cpu, "max_frequency", maxLevel), Value(Cpu, "base_frequency", 0));
    EXPECT_GE(Value(Cpu, "max_frequency", Max(Cpu, "max_frequency")), Value(Cpu, "base_frequency", Max(Cpu, "base_frequency")));
    // The graphics weight divides by the level-0 clock and must grow with it.
    const auto& gpu = Ch(Cpu, "video_core_frequency").values;
    EXPECT_GT(gpu[0], 0);
    for (size_t i = 1; i < gpu.size(); ++i) EXPECT_GT(gpu[i], gpu[i - 1]);
    // Core counts feed a power: none may be negative, and a processor always has a performance core.
    EXPECT_GE(Value(Cpu, "performance_cores", 0), 1);
}

TEST_F(ShippedDatabase, OperatingSystemValuesMeanWhatThePreviewsRead) {
    const auto& walls = Ch(Os, "integrated_wallpapers").values;
    EXPECT_GE(walls[0], 1);  // the wallpaper choice is 0 .. value - 1
    for (size_t i = 1; i < walls.size(); ++i) EXPECT_GT(walls[i], walls[i - 1]);
    EXPECT_GE(walls.back(), 21);  // the rivals' designs use wallpapers up to index 20
    // Apps 16..35 are present when their value is above 0: researching one always makes it present,
    // and every system, even at level 0, can call and be configured.
    for (int id = 16; id < 36; ++id) {
        const auto& c = Data::DatabaseLine(Os)[static_cast<size_t>(id)];
        for (int level = 1; level <= c.maxLevel; ++level) EXPECT_GT(c.values[static_cast<size_t>(level)], 0) << c.key;
    }
    EXPECT_GT(Value(Os, "phone_app", 0), 0);
    EXPECT_GT(Value(Os, "settings", 0), 0);
    EXPECT_EQ(Value(Os, "translator", 0), 0);
}

TEST_F(ShippedDatabase, ResearchCostsAndTechnologyRiseWithLevel) {
    for (int office = 0; office < Variables::OfficesCount; ++office)
        for (int id = 0; id < static_cast<int>(Data::DatabaseLine(office).size()); ++id) {
            const auto& c = Data::DatabaseLine(office)[static_cast<size_t>(id)];
            for (int level = 1; level <= c.maxLevel; ++level) {
                EXPECT_GE(c.technologyRate[static_cast<size_t>(level)], c.technologyRate[static_cast<size_t>(level) - 1])
                    << c.key << " " << level;
                // Every level costs something, in points and in money after the line's scaling.
                EXPECT_GT(Data::ComponentResearchPrice(office, id, level), 0) << c.key << " " << level;
                EXPECT_GT(Data::ComponentResearchMoney(office, id, level), 0) << c.key << " " << level;
            }
            EXPECT_GT(c.technologyRate.back(), c.technologyRate.front()) << c.key;
            EXPECT_GE(Data::ComponentResearchMoney(office, id, c.maxLevel), Data::ComponentResearchMoney(office, id, 1))
                << c.key;
            // A first level is within reach of a new company (15,000,000 at the founding).
            EXPECT_LE(Data::ComponentResearchMoney(office, id, 1), 1'500'000) << c.key;
        }
}

TEST_F(ShippedDatabase, LevelZeroProductsKeepTheFoundingPriceCapsMeaningful) {
    // A rival sells at twice its cost, and its factory pays 0.6 of the parts: a device made only of level-0
    // parts must come in under the line's founding cap, but not so far under that the cap means nothing.
    const std::vector<std::pair<int, int>> caps = {{Phone, 300}, {Tablet, 350}, {Cpu, 50}};
    for (const auto& [office, cap] : caps) {
        long sum = 0;
        for (int id = 0; id < static_cast<int>(Data::DatabaseLine(office).size()); ++id)
            sum += Data::ComponentPrice(office, id, 0);
        const long price = 2 * static_cast<long>(0.6 * static_cast<double>(sum));
        EXPECT_LE(price, cap) << office;
        EXPECT_GE(price, cap / 3) << office;
    }
}

}  // namespace
