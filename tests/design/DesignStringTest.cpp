/*
 * Checks the text form in which a product's design is stored: sections split by bars, numbers
 * split by semicolons. Each office has its own counts of values, colours, sizes, positions and
 * levels, and its default design fills whatever a text lacks. The tests send arrays through Write
 * and Read and compare both the arrays and the exact text, then feed in damaged text and count the
 * log lines. The last test checks the font list that design values index into.
 */
#include <gtest/gtest.h>

#include <locale>

#include "ui/DesignFonts.h"
#include "core/DesignString.h"
#include "engine/FontLibrary.h"
#include "support/StoreFixture.h"

namespace {

// A locale whose numbers use a decimal comma and grouping dots.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // A group size of three digits, so under this locale an ordinary stream prints 1000000 as
    // 1.000.000.
    std::string do_grouping() const override { return "\3"; }
};

// One more than the number of bars, so an empty text counts as one section.
std::size_t Sections(const std::string& s) { return static_cast<std::size_t>(std::count(s.begin(), s.end(), '|')) + 1; }

}  // namespace

class DesignStringTest : public StoreFixture {};

// The global locale is what newly made streams pick up, so number formatting that relies on it
// would write decimal commas here. Both directions are checked, and the text must equal the
// default exactly, not just read back equal.
TEST_F(DesignStringTest, EveryDefaultRoundTripsUnderACommaDecimalLocale) {
    // The locale object takes over the facet and deletes it, so the new needs no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    for (int office = 0; office < 4; ++office) {
        const DesignArrays read = DesignString::Read(office, DesignString::DefaultDesign(office));
        const std::string written = DesignString::Write(office, read);
        EXPECT_EQ(DesignString::Read(office, written), read) << office;
        EXPECT_EQ(written.find(','), std::string::npos) << office;
        EXPECT_EQ(written.find(' '), std::string::npos) << office;
        EXPECT_EQ(written, DesignString::DefaultDesign(office)) << office;
    }
    // Reached even when a comparison above fails, because the EXPECT checks do not leave the test.
    // An ASSERT in the loop would leave the comma locale on for the tests that follow.
    std::locale::global(previous);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DesignStringTest, SectionsAndCountsPerLine) {
    const auto phone = DesignString::Write(0, DesignString::DefaultArrays(0));
    const auto cpu = DesignString::Write(2, DesignString::DefaultArrays(2));
    EXPECT_EQ(Sections(phone), 5u);
    EXPECT_EQ(Sections(cpu), 4u);
    EXPECT_EQ(cpu.back(), '9');  // nothing after the positions
    const auto levels = phone.substr(phone.rfind('|') + 1);
    // Separators stand between entries only, so 61 of them mean 62 levels.
    EXPECT_EQ(std::count(levels.begin(), levels.end(), ';'), 61);
    EXPECT_EQ(DesignString::DefaultArrays(1).addValues.size(), 63u);
    EXPECT_EQ(DesignString::DefaultArrays(3).addValues.size(), 36u);
}

// Colours are written with three decimals, sizes and positions with two: 279.506 becomes 279.51. A
// tiny negative number loses its sign, so -0.001 is written as 0.00, and a million has neither
// grouping nor exponent.
TEST_F(DesignStringTest, NumbersKeepThreeAndTwoDecimals) {
    DesignArrays d = DesignString::DefaultArrays(2);
    d.colors[0] = {0.12345f, 1.0f, 0.0f, 0.5f};
    d.sizes[0] = {279.506f, -0.001f};
    d.positions[1] = {-83.6449f, 1e6f};
    const auto s = DesignString::Write(2, d);
    EXPECT_EQ(s, "1;12|0.123;1.000;0.000;0.500;0.170;0.170;0.170;1.000|279.51;0.00;120.75;120.75|0.00;-83.64;-83.64;1000000.00");
}

// When the caller passes levels, they replace the whole last section. That section is then not
// parsed at all, which is why damage in it leaves no log line.
TEST_F(DesignStringTest, CallerLevelsWinOverTheStringsOwn) {
    const std::vector<int> mine(62, 3);
    const auto d = DesignString::Read(0, DesignString::DefaultDesign(0), mine);
    EXPECT_EQ(d.addValues, mine);
    // Even a damaged level section is then ignored without a word.
    auto damaged = DesignString::DefaultDesign(0);
    damaged.replace(damaged.rfind('|') + 1, 1, "x");
    EXPECT_EQ(DesignString::Read(0, damaged, mine).addValues, mine);
    EXPECT_TRUE(LogLines().empty());
}

TEST_F(DesignStringTest, ABadLevelReadsZeroAndIsLoggedWithItsIndex) {
    auto s = DesignString::DefaultDesign(0);
    const auto levels = s.rfind('|') + 1;
    // Seven characters are four one-digit levels and the three separators between them. The fifth
    // level is left alone, and the 9 checked below is the default's own.
    s.replace(levels, 7, "9;9;9;a");  // the fourth level
    const auto d = DesignString::Read(0, s);
    EXPECT_EQ(d.addValues[3], 0);
    EXPECT_EQ(d.addValues[4], 9);
    ASSERT_EQ(LogLines().size(), 1u);
    EXPECT_NE(LogLines()[0].find("Can't parse spl[3]: a"), std::string::npos) << LogLines()[0];
}

// Damaged strings never throw: what is missing comes from the line's default, a bad entry reads 0,
// extra entries are cut, and each string is reported in one line.
TEST_F(DesignStringTest, DamagedStringsReadFromTheDefaults) {
    const DesignArrays& phone = DesignString::DefaultArrays(0);
    struct Case { int office; std::string text; };
    const std::vector<Case> cases{
        {0, ""},
        {0, "garbage"},
        {0, "1;2|0.5;0.5"},                          // short values, a half colour
        {0, "0;0;0;1;16;0;0;1;0;0;0;0;7;7|||"},      // two values too many, empty sections
        {2, "1;nan|0.1;0.2;0.3;1.0|1;2;3|4"},        // odd pairs, NaN
        {3, "|||||||"},
        {1, "0;0;0;1;16;0;0;1;0;0;0;0|x"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count at the end of the loop belongs to this text alone.
        ClearLog();
        DesignArrays d;
        ASSERT_NO_THROW(d = DesignString::Read(c.office, c.text)) << c.text;
        const auto counts = DesignString::CountsOf(c.office);
        EXPECT_EQ(d.designValues.size(), static_cast<std::size_t>(counts.designValues)) << c.text;
        EXPECT_EQ(d.colors.size(), static_cast<std::size_t>(counts.colors)) << c.text;
        EXPECT_EQ(d.sizes.size(), static_cast<std::size_t>(counts.sizes)) << c.text;
        EXPECT_EQ(d.positions.size(), static_cast<std::size_t>(counts.positions)) << c.text;
        EXPECT_EQ(d.addValues.size(), static_cast<std::size_t>(counts.levels)) << c.text;
        // An entry that is not a finite number must not get through to the geometry, where it
        // would spread into positions and sizes.
        for (const auto& v : d.sizes) EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y)) << c.text;
        EXPECT_EQ(LogLines().size(), 1u) << c.text;
    }
    const auto shortOne = DesignString::Read(0, "1;2|0.5;0.5");
    EXPECT_EQ(shortOne.designValues[0], 1);
    EXPECT_EQ(shortOne.designValues[4], phone.designValues[4]);  // the default's title font
    EXPECT_EQ(shortOne.colors[0], phone.colors[0]);              // half a colour is not a colour
    EXPECT_EQ(shortOne.positions, phone.positions);
    EXPECT_EQ(DesignString::Read(0, "garbage").designValues[0], 0);
    const auto cpu = DesignString::Read(2, "1;nan|0.1;0.2;0.3;1.0|1;2;3|4");
    EXPECT_EQ(cpu.designValues, (std::vector<int>{1, 0}));
    // The numbers 1;2;3 make one full pair. The single 3 is dropped, and the second size comes
    // from the default.
    EXPECT_EQ(cpu.sizes[0], (engine::Vector2{1, 2}));
    EXPECT_EQ(cpu.sizes[1], DesignString::DefaultArrays(2).sizes[1]);
    EXPECT_TRUE(cpu.addValues.empty());
}

// Index 16 is the highest one asked for here, hence at least 17 names. Indices outside the list
// are clamped: -4 gives the first font and 999 the last.
TEST_F(DesignStringTest, DesignFontsRegisterEnoughFamilies) {
    const auto& names = DesignFonts::Names();
    ASSERT_GE(names.size(), 17u);
    for (int used : {8, 12, 16}) {
        const std::string& name = DesignFonts::Font(used);
        EXPECT_NE(name, "Sans") << used << " is missing: run scripts/install-deps";
        const auto* family = engine::FontLibrary::Instance().Get(name);
        ASSERT_NE(family, nullptr);
        EXPECT_NE(family->latin, nullptr);
    }
    EXPECT_EQ(DesignFonts::Font(-4), names.front());
    EXPECT_EQ(DesignFonts::Font(999), names.back());
}
