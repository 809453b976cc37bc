/*
 * Exercises phrase loading, lookup and formatting, and then nickname generation. Most cases build
 * a small JSON phrase table, load it through Rating and read the result back by key, so each one
 * replaces whatever table was loaded before. The case for the shipped English phrases reads the
 * resource text directly as well, because it has to see every variant and not just the one a
 * lookup happens to pick. Formatting and nicknames need no phrase table, so those tests run
 * without the fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "core/CustomDebug.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "core/PhraseFormat.h"
#include "release/Rating.h"
#include "support/StoreFixture.h"

namespace {

// Produces {"values":[{"id":...,"value":...}]}. The entries go into an array, so their order and
// any repeated ids reach the loader unchanged; the test with a returning key depends on that
// order.
std::string Table(std::initializer_list<std::pair<const char*, const char*>> entries) {
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [id, value] : entries) values.push_back({{"id", id}, {"value", value}});
    return nlohmann::json{{"values", values}}.dump();
}

}  // namespace

class ReviewPhrasesTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        CustomDebug::SetDevelopmentEnvironment(true);
    }
    void TearDown() override {
        // The flag is static and one test turns it on. Left set, it would carry over into later
        // tests in the same process.
        Rating::checkStringsOnStart = false;
        CustomDebug::ResetState();
        StoreFixture::TearDown();
    }
};

TEST_F(ReviewPhrasesTest, VariantsGroupUnderTheKeyBeforeTheFirstSlash) {
    ASSERT_TRUE(Rating::LoadPhrasesFromText(Table({{"review.bad_camera/1", "one"},
                                                   {"review.bad_camera/2", "two"},
                                                   {"review.bad_camera/3", "three"},
                                                   {"+review.upgrades", "up {0}"},
                                                   {"review.no_upgrades/a/b", "same"},
                                                   {"", "blank ids name nothing"},
                                                   {"plain", "p"}})));
    std::set<std::string> seen;
    // The pick among variants varies from call to call, so the draws are collected in a set. If
    // the three are equally likely, the chance that 200 draws miss a given one is (2/3)^200, which
    // is negligible.
    for (int i = 0; i < 200; ++i) seen.insert(Rating::GetString("review.bad_camera"));
    EXPECT_EQ(seen, (std::set<std::string>{"one", "two", "three"}));
    EXPECT_EQ(Rating::GetString("review.upgrades"), "up {0}");
    // Only the first slash counts: "review.no_upgrades/a/b" is cut to "review.no_upgrades", and
    // "a/b" plays no part in the key.
    EXPECT_EQ(Rating::GetString("review.no_upgrades"), "same");
    EXPECT_EQ(Rating::GetString("plain"), "p");
    EXPECT_FALSE(Rating::HasPhrase(""));
    // A missing key is its own text; the capitalised form upper-cases only the first letter.
    EXPECT_EQ(Rating::GetString("review.missing"), "review.missing");
    EXPECT_EQ(Rating::GetCapString("review.missing"), "Review.missing");
    EXPECT_EQ(Rating::GetCapString("plain"), "P");
}

TEST_F(ReviewPhrasesTest, AKeyThatReturnsAfterAnotherStopsTheLoadButKeepsEarlierPhrases) {
    EXPECT_FALSE(Rating::LoadPhrasesFromText(
        Table({{"a/1", "A1"}, {"b/1", "B1"}, {"a/2", "A2"}, {"c/1", "C1"}})));
    // Loading stops at "a/2", because "a" was already closed by "b/1". "A2" is therefore never a
    // candidate and this lookup has a single possible answer, while "c/1" is not reached at all.
    EXPECT_EQ(Rating::GetString("a"), "A1");
    EXPECT_EQ(Rating::GetString("b"), "B1");
    EXPECT_EQ(Rating::GetString("c"), "c");
    // Broken JSON leaves an empty table: every lookup returns its key.
    EXPECT_FALSE(Rating::LoadPhrasesFromText("{\"values\":[{"));
    // "A1" from the earlier load is gone too: a failed parse does not fall back to the previous
    // table.
    EXPECT_EQ(Rating::GetString("a"), "a");
}

TEST_F(ReviewPhrasesTest, CheckPassReportsEveryVariantThatCannotBeFormatted) {
    // Must be set before the load, since the check pass runs as part of it.
    Rating::checkStringsOnStart = true;
    ASSERT_TRUE(Rating::LoadPhrasesFromText(Table({{"k/1", "fine {3}"}, {"k/2", "too far {4}"}, {"m", "broken {"}})));
    // The bracketed number is the variant's zero-based position under its key, so "k/2" is
    // reported as k [1]. "{3}" passes and "{4}" fails, which means the check formats with exactly
    // four arguments. Bad variants are logged, yet the load still returns true.
    EXPECT_TRUE(Logged("Error formatting phrase: k [1]"));
    EXPECT_TRUE(Logged("Error formatting phrase: m [0]"));
    EXPECT_FALSE(Logged("Error formatting phrase: k [0]"));
    EXPECT_TRUE(Logged("Review checked"));
}

TEST_F(ReviewPhrasesTest, CountOccurrences) {
    EXPECT_EQ(Rating::CountOccurrences({0, 2, 0, 7}, 0), 2);
    EXPECT_EQ(Rating::CountOccurrences({}, 0), 0);
    EXPECT_EQ(Rating::CountOccurrences({1, 2}, 3), 0);
}

TEST(PhraseFormatTest, PlaceholdersBracesAndFailures) {
    EXPECT_EQ(PhraseFormat::Format("{0} beats {1} by {0}", {"A", "B"}), "A beats B by A");
    // A positive width pads on the left and a negative one on the right: "{0,4}" gives three
    // spaces and x, "{0,-3}" gives x and two spaces. Doubled braces come out as single ones.
    EXPECT_EQ(PhraseFormat::Format("{{literal}} {0,4}|{0,-3}|", {"x"}), "{literal}    x|x  |");
    EXPECT_EQ(PhraseFormat::Format("no arguments", {}), "no arguments");
    // One argument is supplied, so "{1}" is out of range; the others are malformed.
    for (const char* bad : {"{1}", "{", "}", "{a}", "{0", "{}"})
        EXPECT_THROW(PhraseFormat::Format(bad, {"only"}), PhraseFormatError) << bad;
}

// The shipped English phrases: every key the reviews and highlights ask for, several variants each,
// and every variant fits the arguments its caller passes.
TEST_F(ReviewPhrasesTest, EnglishPhrasesCoverEveryKeyAndFitTheirArguments) {
    ASSERT_TRUE(Rating::LoadPhrases(0));
    std::map<std::string, int> arguments;  // key -> argument count; -1 unformatted
    for (int s = 1; s <= 9; ++s) arguments["review_opinion." + std::to_string(s)] = 1;
    for (const auto& [key, count] : std::initializer_list<std::pair<const char*, int>>{
             {"review.technologically_advanced", 1}, {"review.best_tech_ever", 3},
             {"review.cheaper_than_concurents", 1}, {"review.better_than_competitor", 1},
             {"review.best_tech_company", 4}, {"review.good_component", 2}, {"review.private_os", 1},
             {"review.upgrades", 2}, {"review.new_manufacturer_good", 1}, {"review.new_manufacturer_bad", 1},
             {"review.good_price_category", 0}, {"review.bad_price_category", 0}, {"review.good_technology", 1},
             {"review.good_camera", -1}, {"review.bad_camera", -1}, {"review.no_upgrades", -1},
             {"review.more_expensive_than_concurents", 1}, {"review.worse_than_competitor", 1},
             {"review.pay_more_attention", 1}, {"review.bad_component", 2},
             {"most_technologically_advanced_1", 1}, {"most_technologically_advanced_2", 1},
             {"presentation.cheaper_than_competitors", 1}})
        arguments[key] = count;
    const auto text = engine::Resources::LoadText("Reviews/lang-0");
    ASSERT_TRUE(text);
    const auto root = nlohmann::json::parse(*text);
    std::map<std::string, int> variants;
    for (const auto& entry : root["values"]) {
        const std::string id = entry["id"];
        // An id without a slash makes find return npos, and substr then keeps the whole id as the
        // key.
        const std::string key = id.substr(0, id.find('/'));
        ++variants[key];
        const std::string value = entry["value"];
        int count = 0;
        // Exact keys are tried first, then the two per-characteristic families. The trailing dot
        // in each prefix keeps "review.good_technology" itself, which takes one argument, apart
        // from "review.good_technology.<name>", which takes none.
        if (auto it = arguments.find(key); it != arguments.end()) count = it->second;
        else if (key.rfind("review.good_technology.", 0) == 0) count = 0;
        else if (key.rfind("review.bad_technology.", 0) == 0) count = -1;
        else ADD_FAILURE() << "phrase nobody asks for: " << key;
        // These texts are shown without formatting, so a brace would appear literally in the
        // review.
        if (count < 0) {
            EXPECT_EQ(value.find_first_of("{}"), std::string::npos) << id;
            continue;
        }
        std::vector<std::string> args;
        // Two checks work together: formatting throws when a variant asks for an index beyond
        // count, and the search below catches a variant that leaves an argument out. The search
        // wants the bare "{0}" form, so a padded "{0,4}" alone would not satisfy it.
        for (int i = 0; i < count; ++i) args.push_back("#" + std::to_string(i));
        EXPECT_NO_THROW(PhraseFormat::Format(value, args)) << id;
        for (int i = 0; i < count; ++i)
            EXPECT_NE(value.find("{" + std::to_string(i) + "}"), std::string::npos) << id << " lacks {" << i << "}";
        if (key == "review.more_expensive_than_concurents") {
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(value.back()))) << id;  // the caller adds "!"
        }
    }
    // Indexing creates a zero for a key the file lacks, so a missing key fails here as well as one
    // with a single variant.
    for (const auto& [key, count] : arguments) EXPECT_GE(variants[key], 2) << key;
}

TEST(NicknameTest, EveryNicknameFollowsTheStylesAndNumberForms) {
    std::set<std::string> bases;
    auto lower = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    for (const char* f : Rating::NicknameFirst)
        for (const char* s : Rating::NicknameSecond) {
            const std::string first = f, second = s;
            for (const std::string& b : {first + second, first + " " + second, first + " " + lower(second),
                                         lower(first) + "_" + lower(second), lower(first) + "-" + lower(second),
                                         lower(first) + "." + lower(second), first + "." + second})
                bases.insert(b);
        }
    for (const char* example : {"TechnoReviewer", "cyber_gamer", "The news", "Web.Site"})
        EXPECT_TRUE(bases.count(example)) << example;

    // Allowed endings are nothing, or two digits from 00 to 99, optionally preceded by "_" or ".".
    // A single digit such as "_7" does not match.
    const std::regex suffix("(|0[0-9]|[1-9][0-9]|_0[0-9]|_[1-9][0-9]|\\.0[0-9]|\\.[1-9][0-9])");
    int plain = 0;
    engine::Random::Instance().Seed(7);
    // With 4000 names about 2500 should be plain, with a standard deviation near 31. The tolerance
    // of 0.04 is 160 names, roughly five deviations.
    const int runs = 4000;
    for (int i = 0; i < runs; ++i) {
        const std::string name = Rating::GenerateNickname();
        // The longest base that prefixes the name must leave a valid suffix.
        bool ok = false;
        // Bases contain separators themselves, so the name cannot simply be split at one. Trying
        // each cut from the right, "cyber_gamer_07" loses three characters before "cyber_gamer" is
        // found, leaving the valid suffix "_07".
        for (size_t cut = name.size(); cut > 0 && !ok; --cut)
            if (bases.count(name.substr(0, cut)) && std::regex_match(name.substr(cut), suffix)) ok = true;
        EXPECT_TRUE(ok) << name;
        if (bases.count(name)) ++plain;
    }
    // Ten of sixteen suffixes add nothing.
    EXPECT_NEAR(static_cast<double>(plain) / runs, 10.0 / 16.0, 0.04);
}
