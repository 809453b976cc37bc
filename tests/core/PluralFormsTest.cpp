#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/LanguageController.h"
#include "core/PluralForms.h"

namespace {

constexpr std::array<long long, 12> kCounts = {0, 1, 2, 4, 5, 11, 14, 21, 22, 25, 101, 111};

TEST(PluralForms, EachLanguagePicksItsFormForTheCountsOfItsRules) {
    // Index of the form per count: 0 one, 1 few/other, 2 many.
    const std::array<const char*, LanguageController::LanguageCount> expected = {
        /* 0 en */ "101111111111",
        /* 1 ru */ "201122201202",
        /* 2 de */ "101111111111",
        /* 3 fr */ "001111111111",
        /* 4 es */ "101111111111",
        /* 5 pt */ "001111111111",
        /* 6 it */ "101111111111",
        /* 7 hi */ "001111111111",
        /* 8 pl */ "201122221222",
        /* 9 uk */ "201122201202",
        /* 10 zh-CN */ "000000000000",
        /* 11 tr */ "101111111111",
        /* 12 id */ "000000000000",
    };
    for (int language = 0; language < LanguageController::LanguageCount; ++language) {
        std::string got;
        for (long long n : kCounts) got += static_cast<char>('0' + PluralForms::FormIndex(language, n));
        EXPECT_EQ(got, expected[static_cast<size_t>(language)]) << LanguageController::LanguageCodes[static_cast<size_t>(language)];
        const int forms = PluralForms::FormCount(language);
        for (char c : got) EXPECT_LT(c - '0', forms) << language;
    }
    EXPECT_EQ(PluralForms::FormIndex(1, -21), 0);  // a loss counts by its size
    EXPECT_EQ(PluralForms::FormIndex(1, 1'000'000), 2);
    EXPECT_EQ(PluralForms::FormIndex(8, 1'000'000'002), 1);
}

TEST(PluralForms, PickSplitsTheTextAndCopesWithTooFewForms) {
    EXPECT_EQ(PluralForms::Pick("{0} продукт|{0} продукта|{0} продуктов", 1, 22), "{0} продукта");
    EXPECT_EQ(PluralForms::Pick("{0} продукт|{0} продукта|{0} продуктов", 1, 111), "{0} продуктов");
    EXPECT_EQ(PluralForms::Pick("{0} product|{0} products", 0, 1), "{0} product");
    EXPECT_EQ(PluralForms::Pick("{0} product|{0} products", 1, 5), "{0} products");  // English text, Russian count
    EXPECT_EQ(PluralForms::Pick("{0} 个产品", 10, 5), "{0} 个产品");
    EXPECT_EQ(PluralForms::Pick("years", 2, 1), "years");                           // an old text without forms
    EXPECT_EQ(PluralForms::Pick("", 1, 3), "");
    EXPECT_EQ(PluralForms::Pick("a||c", 1, 3), "");                                  // an empty form stays empty
}

}  // namespace
