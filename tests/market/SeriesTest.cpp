/*
 * Pins the fixed tables behind the rivals' products: which series a presentation brings and from
 * which year, how a product's name is built, and the design strings of the houses. The table tests
 * need no store, since they work on what NewsSeries returns. The name tests boot one, because
 * News::GetComponentName reads its counters and the rivals' names from Data. The design tests send
 * each house's string through DesignString and back, and take an empty log as the sign that
 * nothing had to be repaired.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/Variables.h"
#include "market/News.h"
#include "market/NewsSeries.h"
#include "core/DesignString.h"
#include "support/StoreFixture.h"

namespace {

// Products a year releases by offset: the leading due rows of every presentation.
int DueProducts(const std::vector<ComponentsPresentation>& schedule, int offset, int* presentations) {
    int products = 0;
    *presentations = 0;
    // Counting stops at the first row that is not yet due, so the result is right only while the
    // years ascend, which the first test below checks. With years {0, 0, 1}, offset 0 counts two
    // rows and offset 1 all three. A presentation with no due row is left out of the presentation
    // count.
    for (const auto& p : schedule) {
        int n = 0;
        while (n < static_cast<int>(p.Components.size()) && p.FirstYearsComponents[static_cast<size_t>(n)] <= offset) ++n;
        products += n;
        if (n > 0) ++*presentations;
    }
    return products;
}

}  // namespace

TEST(SeriesTable, TwentyThreePresentationsSortedByDayWithTheirRows) {
    const auto schedule = NewsSeries::BuildPresentations();
    ASSERT_EQ(schedule.size(), 23u);
    int rows = 0;
    for (size_t i = 0; i < schedule.size(); ++i) {
        const auto& p = schedule[i];
        rows += static_cast<int>(p.Components.size());
        // The two lists are parallel: row n of Components is due from year n of
        // FirstYearsComponents, so a missing entry would shift or overrun the years.
        ASSERT_EQ(p.Components.size(), p.FirstYearsComponents.size());
        EXPECT_TRUE(std::is_sorted(p.FirstYearsComponents.begin(), p.FirstYearsComponents.end())) << p.Date;
        for (const auto& row : p.Components) {
            EXPECT_EQ(row.CompanyID, p.CompanyID) << row.SeriesName;
            EXPECT_EQ(row.OfficeID, p.OfficeID()) << row.SeriesName;
        }
        if (i > 0) {
            // Asking for exactly -1 makes the order strict from one neighbour to the next. The
            // release pointer walks this list by position, so a misplaced date would be reached at
            // the wrong time of year.
            EXPECT_EQ(schedule[i - 1].CompareTo(p), -1) << p.Date;
        }
    }
    // The same 57 is the ceiling in the test below: by offset 4 each row is due, and later years
    // add none.
    EXPECT_EQ(rows, 57);
    EXPECT_EQ(schedule.front().Date, "31.01");
    EXPECT_EQ(schedule[6].Date, "04.04");  // Xiaomi systems
    EXPECT_EQ(schedule[10].Components.front().SeriesName, "Tensor G");
    EXPECT_EQ(schedule.back().Date, "25.12");
    EXPECT_EQ(schedule[4].Components[2].SeriesName, "Galaxy Flip");
    EXPECT_FLOAT_EQ(schedule[4].Components[2].PerformanceMultiplier, 2.0f);
}

TEST(SeriesTable, ProductsPerYearByOffset) {
    const auto schedule = NewsSeries::BuildPresentations();
    struct Case { int offset; int products; int presentations; };
    // Offset 0 has 20 presentations rather than 23, because the three at positions 6, 8 and 10
    // have no row due yet. Offset 30 shows that the yearly output stays level long after the last
    // new series.
    for (Case c : {Case{0, 26, 20}, Case{1, 44, 23}, Case{2, 55, 23}, Case{3, 56, 23}, Case{4, 57, 23},
                   Case{30, 57, 23}}) {
        int presentations = 0;
        EXPECT_EQ(DueProducts(schedule, c.offset, &presentations), c.products) << c.offset;
        EXPECT_EQ(presentations, c.presentations) << c.offset;
    }
    // Positions 6, 8 and 10 start a year late.
    for (int position : {6, 8, 10}) EXPECT_EQ(schedule[static_cast<size_t>(position)].FirstYearsComponents[0], 1);
}

TEST(SeriesTable, LookTablesHoldTwelveEntriesALineAndEveryReleasingHouseHasADesign) {
    const auto& designs = NewsSeries::CompanyDesigns();
    // Expected entries in the last section of a design, by office. The 0 for office 2 switches
    // that check off, so processors are tested for their number of sections only.
    const std::array<size_t, 4> levels{62, 63, 0, 36};
    const std::array<size_t, 4> sections{5, 5, 4, 5};
    for (int office = 0; office < 4; ++office) {
        for (int c = 0; c < 12; ++c) {
            const std::string& design = designs[static_cast<size_t>(office)][static_cast<size_t>(c)];
            if (!NewsSeries::HasDesign(office, c)) continue;
            // Starts at one because a string with n separators has n + 1 sections; the entry count
            // of the last section adds one for the same reason.
            size_t parts = 1;
            for (char ch : design) parts += ch == '|';
            EXPECT_EQ(parts, sections[static_cast<size_t>(office)]) << office << "/" << c;
            if (levels[static_cast<size_t>(office)] > 0) {
                const std::string last = design.substr(design.rfind('|') + 1);
                EXPECT_EQ(static_cast<size_t>(std::count(last.begin(), last.end(), ';')) + 1,
                          levels[static_cast<size_t>(office)]);
            }
        }
    }
    // Every rival that presents a line has its design; the first sections as the houses' looks.
    for (const auto& p : NewsSeries::BuildPresentations())
        EXPECT_TRUE(NewsSeries::HasDesign(p.OfficeID(), p.CompanyID)) << p.Date;
    EXPECT_EQ(designs[0][0].substr(0, designs[0][0].find('|')), "0;0;0;1;17;0;0;1;0;0;0;15");
    EXPECT_EQ(designs[2][10].substr(0, designs[2][10].find('|')), "2;5");
    EXPECT_EQ(designs[3][11].substr(0, designs[3][11].find('|')), "0;11;0;0;50;312;1;8");
    EXPECT_EQ(NewsSeries::CompanyCameraDesignsSmartphone().size(), 8u);
    EXPECT_EQ(NewsSeries::CompanyCameraDesignsTablet()[8], (std::vector<int>{8, 8, 7, 9}));
}

class NamesTest : public StoreFixture {};

TEST_F(NamesTest, SchemesWithTheirCountersReadBeforeRaising) {
    Boot();
    // Names are put back to the defaults because the expected texts contain them and a player can
    // rename a rival.
    for (int c = 0; c < 12; ++c) Data::COMPANY_NAMES[static_cast<size_t>(c)] = std::string(Data::DEFAULT_COMPANY_NAMES[static_cast<size_t>(c)]);
    struct Case { int office; int company; const char* series; int scheme; int n; const char* name; };
    // n is the counter before this release, so the number shown is n + 1: n = 2 gives "iPhone 3".
    // Some schemes scale it, as in "P30" or "Dimensity 300", and some leave it out for the first
    // product, as in plain "iPhone". Where the number goes also depends on the scheme: after the
    // first word in "iPhone 3 Pro Max", before the last in "Appel A3 Pro", joined to the last
    // letter in "Pad 3S". Scheme 17, the last row, yields an empty name.
    const Case cases[] = {
        {0, 0, "iPhone", 0, 0, "iPhone"},
        {0, 0, "iPhone", 0, 2, "iPhone 3"},
        {3, 2, "Android", 0, 2, "Android 3"},
        {0, 0, "iPhone Pro Max", 1, 0, "iPhone Pro Max"},
        {0, 0, "iPhone Pro Max", 1, 2, "iPhone 3 Pro Max"},
        {0, 1, "Galaxy S", 2, 0, "Samsung Galaxy S1"},
        {0, 1, "Galaxy S Ultra", 3, 0, "Samsung Galaxy S1 Ultra"},
        {2, 0, "A Pro", 3, 2, "Appel A3 Pro"},
        {2, 0, "X", 3, 0, "Appel 1 X"},  // a one-word series: empty head
        {0, 2, "Pixel", 4, 0, "Goagle Pixel"},
        {0, 2, "Pixel", 4, 2, "Goagle Pixel 3"},
        {0, 2, "Pixel a", 5, 0, "Goagle Pixel 1a"},
        {1, 4, "Pad S", 5, 2, "Xiaomi Pad 3S"},
        {0, 3, "P", 6, 2, "Huawey P30"},
        {0, 3, "P Pro+", 7, 2, "Huawey P30 Pro+"},
        {0, 4, "X", 8, 1, "Xiaomi 2"},
        {0, 5, "X", 13, 1, "Oppo X2"},
        {0, 6, "X", 14, 1, "Vivo X20"},
        {0, 2, "Pixel Pro", 9, 2, "Goagle 3 Pixel Pro"},
        {2, 9, "Dimensity", 10, 2, "MediaRek Dimensity 300"},
        {2, 9, "Dimensity +", 11, 0, "MediaRek Dimensity 100+"},
        {0, 7, "Spark", 12, 2, "Tecno Spark 3"},
        {1, 1, "Galaxy Tab S +", 15, 2, "Samsung Galaxy Tab S3+"},
        {1, 0, "iPad Air", 16, 2, "iPad Air 3"},
        {0, 0, "iPhone", 17, 0, ""},
    };
    for (const Case& c : cases) {
        const ComponentRelease row(c.office, c.company, c.series, c.scheme, 1, 1);
        // The line's counter has a key such as "Company0ReleasesNumberSmartphone"; the counter of
        // one series adds the series name to the end of it.
        const std::string prefix = "Company" + std::to_string(c.company) + "ReleasesNumber" +
                                   std::string(Variables::OfficeKeys[static_cast<size_t>(c.office)]);
        const bool perSeries = c.scheme == 12 || c.scheme == 13 || c.scheme == 14 || c.scheme == 16;
        // Cases share keys, so the counters left by an earlier row are removed first.
        Data::DeleteKey(prefix);
        Data::DeleteKey(prefix + c.series);
        // The other counter holds a decoy, so a scheme reading the wrong one shows.
        Data::SetInt(perSeries ? prefix + c.series : prefix, c.n);
        // With 7 in the wrong counter, "iPhone" at n = 0 would come out with a number, so even the
        // first-product rows tell the two counters apart.
        Data::SetInt(perSeries ? prefix : prefix + c.series, 7);
        EXPECT_EQ(News::GetComponentName(row), c.name) << c.series << " scheme " << c.scheme;
    }
    // Shared per-line counter: both Appel processors of 2014 carry N = 3.
    Data::SetInt("Company0ReleasesNumberCpu", 3);
    // Building a name leaves the counter alone: both calls read 3 and both give 4.
    EXPECT_EQ(News::GetComponentName(ComponentRelease(2, 0, "A", 2, 1, 1)), "Appel A4");
    EXPECT_EQ(News::GetComponentName(ComponentRelease(2, 0, "A Pro", 3, 1, 1)), "Appel A4 Pro");
    // A renamed rival's later products carry the new name.
    Data::COMPANY_NAMES[7] = "Nova";
    // The table above left this counter at 2, which would give "Nova Spark 3"; without the key the
    // series starts over and has no number.
    Data::DeleteKey("Company7ReleasesNumberSmartphoneSpark");
    EXPECT_EQ(News::GetComponentName(ComponentRelease(0, 7, "Spark", 12, 1, 1)), "Nova Spark");
}

// Every house design reads back with the design string reader without a repair and writes back the same.
class HouseDesignsTest : public StoreFixture {};

TEST_F(HouseDesignsTest, EveryHouseDesignDecodesWholeAndWritesBackTheSame) {
    Boot();
    int designs = 0;
    for (int office = 0; office < 4; ++office)
        for (int c = 0; c < 12; ++c) {
            if (!NewsSeries::HasDesign(office, c)) continue;
            ++designs;
            const std::string& text = NewsSeries::CompanyDesigns()[static_cast<size_t>(office)][static_cast<size_t>(c)];
            // The log is emptied for each house, so a line found after the read belongs to this
            // design.
            ClearLog();
            const DesignArrays arrays = DesignString::Read(office, text);
            EXPECT_TRUE(LogLines().empty()) << office << "/" << c << ": " << (LogLines().empty() ? "" : LogLines()[0]);
            const auto counts = DesignString::CountsOf(office);
            // Sizes are checked apart from the round trip, so a reader and writer that drop the
            // same entries cannot agree with each other unnoticed.
            EXPECT_EQ(static_cast<int>(arrays.designValues.size()), counts.designValues);
            EXPECT_EQ(static_cast<int>(arrays.colors.size()), counts.colors);
            EXPECT_EQ(DesignString::Write(office, arrays), text) << office << "/" << c;
        }
    EXPECT_EQ(designs, 23);  // 8 phone, 5 tablet, 5 processor and 5 system houses
}
