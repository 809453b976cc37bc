/*
 * Checks two kinds of lookup in Data: the component database, addressed by line, characteristic
 * and level, and the table of released products, addressed by line, company and position. Database
 * reads pull a level above the top down to the top one, while other bad indexes either log and
 * give zero or throw, depending on the accessor. Products are added at the end or replaced in
 * place, and a reference to one has to stay valid while others are added.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "support/StoreFixture.h"

// The fixture database (tests/fixtures/database): Cpu characteristic 0 prices 100, 101, 150 and technology
// rates 100, 101, 30; OS characteristic 0 prices 3, 8 and research money 0, 1,234,567; Cpu characteristic 1
// claims maxLevel 3 but has one entry per table.
class DatabaseAccessorsTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
    }
};

TEST_F(DatabaseAccessorsTest, WorkedExamplesOfPricesRatesAndResearchMoney) {
    EXPECT_EQ(Data::ComponentPrice(2, 0, 0), 65);   // 0.65 x 100
    EXPECT_EQ(Data::ComponentPrice(2, 0, 1), 66);   // 65.65 rounded up
    EXPECT_EQ(Data::ComponentPrice(3, 0, 0), 2);    // 1.95 rounded up
    EXPECT_EQ(Data::ComponentPrice(0, 0, 2), 15);   // phones are not scaled
    EXPECT_EQ(Data::ComponentTechnologyRate(2, 0, 0), 65);
    EXPECT_EQ(Data::ComponentTechnologyRate(2, 0, 1), 66);
    // The table's 1,234,567 comes back as the rounder 1,230,000, and the 0.65 that scales this
    // line's prices is not applied.
    EXPECT_EQ(Data::ComponentResearchMoney(3, 0, 1), 1'230'000);
    EXPECT_EQ(Data::ComponentResearchMoney(0, 0, 2), 70 * 4 * 100);
    EXPECT_EQ(Data::ComponentResearchPrice(2, 0, 2), 250);
    EXPECT_EQ(Data::ComponentStringValue(0, 0, 1), "70 mm");
    // The top level is an index and not a count: levels 0, 1 and 2 exist.
    EXPECT_EQ(Data::ComponentMaxLevel(0, 0), 2);
}

TEST_F(DatabaseAccessorsTest, LevelsAboveTheTopReadAsTheTopLevel) {
    EXPECT_EQ(Data::ComponentValue(0, 0, 2), 80);
    EXPECT_EQ(Data::ComponentValue(0, 0, 3), 80);
    EXPECT_EQ(Data::ComponentValue(0, 0, 1000), 80);
    EXPECT_EQ(Data::ComponentPrice(2, 0, 99), Data::ComponentPrice(2, 0, 2));
    EXPECT_EQ(Data::ComponentStringValue(0, 0, 7), "80 mm");
    EXPECT_EQ(Data::ComponentResearchMoney(3, 0, 5), 1'230'000);
}

TEST_F(DatabaseAccessorsTest, ValueAndPriceLogFailedLookupsAndReturnZeroTheOthersThrow) {
    struct Case { int office, id, level; const char* line; };
    // The cases are a negative level, an unknown line, an unknown characteristic and a table
    // shorter than its claimed top level. In the last one level 2 is within the claimed 3, so it
    // is not pulled down and runs past the single entry.
    for (Case c : {Case{2, 0, -1, "Tried to get value 2.0: -1"}, Case{7, 0, 1, "Tried to get value 7.0: 1"},
                   Case{0, 40, 1, "Tried to get value 0.40: 1"},
                   Case{2, 1, 2, "Tried to get value 2.1: 2"}}) {  // table shorter than maxLevel
        ClearLog();
        EXPECT_EQ(Data::ComponentValue(c.office, c.id, c.level), 0);
        EXPECT_EQ(Data::ComponentPrice(c.office, c.id, c.level), 0);
        // Two lines are expected, one from each call, because a failed price lookup logs the same
        // text as a failed value lookup.
        EXPECT_EQ(LoggedCount(c.line), 2) << c.line;
    }
    EXPECT_THROW(Data::ComponentResearchPrice(2, 0, -1), std::out_of_range);
    // Level 3 equals the claimed top level, so it is looked up as it is and misses the table of
    // one entry.
    EXPECT_THROW(Data::ComponentTechnologyRate(2, 1, 3), std::out_of_range);
    EXPECT_THROW(Data::ComponentStringValue(4, 0, 0), std::out_of_range);
    EXPECT_THROW(Data::ComponentMaxLevel(1, 5), std::out_of_range);
    EXPECT_THROW(Data::ComponentResearchMoney(-1, 0, 0), std::out_of_range);
}

TEST_F(DatabaseAccessorsTest, ReleasedProductsAppendReplaceAndReportTheirBounds) {
    for (int line = 0; line < Data::LineSlots; ++line)
        for (int company = 0; company < Data::Companies; ++company) ASSERT_EQ(Data::GetComponentsNumber(line, company), 0);

    NewsComponent first;
    first.name = "Nova 1";
    Data::SetNewComponent(2, 4, 0, first);
    // This reference is held across 49 appends, so the products need a container that does not
    // move its elements when it grows, unlike a std::vector.
    NewsComponent& held = Data::GetNewComponent(2, 4, 0);
    for (int i = 1; i < 50; ++i) Data::SetNewComponent(2, 4, i, NewsComponent{});  // appends keep `held` valid
    EXPECT_EQ(held.name, "Nova 1");
    NewsComponent replacement;
    replacement.name = "Nova 1 Pro";
    // Position 0 is taken, so the product is overwritten where it stands. The held reference sees
    // the new name and the count stays at 50.
    Data::SetNewComponent(2, 4, 0, replacement);
    EXPECT_EQ(held.name, "Nova 1 Pro");
    EXPECT_EQ(Data::GetComponentsNumber(2, 4), 50);

    Data::SetInt("Company4CpuAmount", 50);
    try {
        // With 50 products position 50 would be the next append. Position 51 would leave a gap and
        // is refused.
        Data::SetNewComponent(2, 4, 51, NewsComponent{});
        FAIL() << "expected the set error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Tried to set component: 2.4.51, components number: 50, components length: 50");
    }
    try {
        Data::GetNewComponent(1, 0, 0);
        FAIL() << "expected the get error";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Tried to get component: 1.0.0, components number: 0, components length: 0");
    }
    EXPECT_THROW(Data::GetNewComponent(2, 12, 0), std::out_of_range);
    EXPECT_THROW(Data::GetComponentsNumber(10, 0), std::out_of_range);
}

TEST_F(DatabaseAccessorsTest, OperatingSystemsCountedByDeviceAndLicence) {
    auto os = [](int device, int licence) {
        NewsComponent c;
        c.addValuesArr = IntArray({device, licence});
        return c;
    };
    // Each product goes to the position equal to the current count, which appends it. The last one
    // has no device or licence values and must not upset the counts by device.
    for (NewsComponent c : {os(0, 0), os(0, 1), os(0, 2), os(1, 1), os(1, 0), NewsComponent{}})
        Data::SetNewComponent(3, 7, Data::GetComponentsNumber(3, 7), c);
    EXPECT_EQ(Data::GetComponentsNumber(3, 7), 6);
    // Three entries have device 0 and two have device 1, yet 2 and 1 are expected: the licence
    // rules out one entry of each device.
    EXPECT_EQ(Data::GetComponentsNumber(3, 7, 0), 2);
    EXPECT_EQ(Data::GetComponentsNumber(3, 7, 1), 1);
    Data::SetNewComponent(2, 7, 0, os(0, 1));
    EXPECT_EQ(Data::GetComponentsNumber(2, 7, 1), 1);  // other lines: the plain length
}
