#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <set>

#include "core/Data.h"
#include "core/TimeController.h"
#include "core/PhraseFormat.h"
#include "engine/Random.h"
#include "fixtures/market-db/MarketDb.h"
#include "release/Rating.h"
#include "support/StoreFixture.h"

// Review writing against a phrase table of plain markers, so each text shows which phrase it got. Every
// price category's demand phrase is offered once per release (the good one from score 6, the bad one
// below 6, depending on the category's popularity against its competition), so each case sets the
// category's figures to keep the phrase it is not about out of the way.
class ReviewsTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
        engine::Random::Instance().Seed(3);
        nlohmann::json values = nlohmann::json::array();
        auto add = [&](const std::string& id, const std::string& value) { values.push_back({{"id", id}, {"value", value}}); };
        for (int s = 1; s <= 9; ++s) add("review_opinion." + std::to_string(s), "o" + std::to_string(s) + " {0}.");
        add("review.technologically_advanced", "ahead {0}%");
        add("review.cheaper_than_concurents", "cheaper {0}%");
        add("review.more_expensive_than_concurents", "dearer {0}%");
        add("review.better_than_competitor", "beats {0}");
        add("review.best_tech_company", "company best {2}");
        add("review.good_component", "good {0} {1}");
        add("review.bad_camera", "bad camera {braces stay}");
        add("review.bad_technology.tech_process", "old process");
        add("review.pay_more_attention", "fix {0}");
        add("review.bad_price_category", "weak demand");
        Rating::LoadPhrasesFromText(nlohmann::json{{"values", values}}.dump());

        Data::SetString("CompanyName", "Acme");
        // Processor number 1 priced at its technology rate: no price phrase, no demand phrase.
        Data::SetInt("CpuPrice1", 100);
        Data::SetInt("CpuTechnologyRate1", 100);
        Rating::_componentsKnown = false;
        Rating::cameraPerformance = 1;
        Rating::_privateOS = false;
    }
    static std::array<std::string, 4> Write(int office, int id, std::array<float, 4> ratings, std::vector<int> bad = {},
                                            int technologyRate = 100) {
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(office)]);
        return Rating::GetRatingReviews(office, id, key, technologyRate, 1.0f, ratings, bad);
    }
};

TEST_F(ReviewsTest, OpeningsFollowTheScoresAndTheFirstMayCarryTheTechnologyRemark) {
    const auto reviews = Write(2, 1, {1.0f, 6.9f, 10.0f, 5.5f});
    const char* openings[] = {"O1 Acme.", "O6 Acme.", "O9 Acme.", "O5 Acme."};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(reviews[i].rfind(openings[i], 0), 0u) << reviews[i];

    Data::SetInt("CpuMaxTechRate", 100);
    EXPECT_EQ(Write(2, 1, {7.4f, 1, 1, 1}, {}, 150)[0], "O7 Acme.");
    EXPECT_EQ(Write(2, 1, {7.5f, 1, 1, 1}, {}, 150)[0], "O7 Acme. Ahead 50%");
}

// Price 800 for technology 10 against a market price per point of 100: 20 % cheaper.
TEST_F(ReviewsTest, PricePhrasesFollowTheScoreAndAreUsedOnce) {
    Data::SetInt("CpuPrice1", 800);
    Data::SetInt("CpuTechnologyRate1", 10);
    Data::SetInt("CpuMaxPrice", 800);
    Data::SetFloat("CpuPriceToTech2", 100);
    EXPECT_EQ(Write(2, 1, {7, 7, 5, 9}), (std::array<std::string, 4>{"O7 Acme. Cheaper 20%", "O7 Acme.", "O5 Acme.", "O9 Acme."}));
    // Dearer per point than the market: only a score below 6 says so, with the caller's "!".
    Data::SetFloat("CpuPriceToTech2", 40);
    EXPECT_EQ(Write(2, 1, {6, 5, 5, 5}), (std::array<std::string, 4>{"O6 Acme.", "O5 Acme.", "O5 Acme.", "O5 Acme."}));
    Data::SetInt("CpuCategoryPopularity2", 1);
    EXPECT_EQ(Write(2, 1, {5, 5, 5, 5})[0], "O5 Acme. Dearer 50%!");
}

TEST_F(ReviewsTest, ARivalOrAComponentIsNamedOnlyOnce) {
    // Two rival processors on sale in the same category, rated no higher and dearer per point.
    Data::SetIntArray("CpuCompanies", {4});
    for (int i = 0; i < 2; ++i) {
        NewsComponent rival;
        rival.name = i == 0 ? "Volt 1" : "Volt 2";
        rival.price = 300;
        rival.technologyRate = 100;
        rival.rating = i == 0 ? 6.0f : 5.0f;
        Data::SetNewComponent(2, 4, i, rival);
    }
    Data::SetIntArray("Company4CpuOnSale", {0, 1});
    Data::SetInt("CpuPrice1", 200);
    Data::SetInt("CpuMaxPrice", 250);  // the product and both rivals in category 2
    const auto reviews = Write(2, 1, {6.5f, 6.5f, 6.5f, 6.5f});
    EXPECT_EQ(reviews[0], "O6 Acme. Beats Volt 1");  // the better rating per price first
    EXPECT_EQ(reviews[1], "O6 Acme. Beats Volt 2");
    EXPECT_EQ(reviews[2], "O6 Acme.");  // nothing left: the later reviews keep their openings
    EXPECT_EQ(reviews[3], "O6 Acme.");
    EXPECT_TRUE(Rating::_phraseUsedComponents.empty());

    // A phone whose processor and system are both rated 8: the processor first, then the system.
    Rating::_componentsKnown = true;
    Rating::_componentRatings = {8, 8};
    Rating::_componentNames = {"Core A", "Orbit 2"};
    Data::SetInt("SmartphonePrice0", 10);
    Data::SetInt("SmartphoneTechnologyRate0", 10);
    Data::SetInt("SmartphoneCategoryPopularity2", 1);
    const auto phone = Write(0, 5, {5.5f, 5.5f, 5.5f, 5.5f});
    EXPECT_EQ(phone[0], "O5 Acme. Good Core A processor");
    EXPECT_EQ(phone[1], "O5 Acme. Good Orbit 2 OS");
    EXPECT_EQ(phone[2], "O5 Acme.");
}

TEST_F(ReviewsTest, WeaknessPhrasesDrawFromWhatIsLeft) {
    // Two obsolete characteristics: each is named once, in some order, then nothing is left.
    Data::SetInt("CpuCategoryPopularity2", 1);
    std::vector<int> bad{5, 9};
    auto reviews = Rating::GetRatingReviews(2, 1, "Cpu", 100, 1.0f, {4, 4, 4, 4}, bad);
    EXPECT_TRUE(bad.empty());
    const std::set<std::string> named{reviews[0], reviews[1]};
    EXPECT_EQ(named, (std::set<std::string>{"O4 Acme. Old process", "O4 Acme. Fix L1 cache"}));
    EXPECT_EQ(reviews[2], "O4 Acme.");

    // The bad-camera phrase is used unformatted and at most once per release.
    Rating::cameraPerformance = 0.5f;
    Data::SetInt("SmartphonePrice0", 10);
    Data::SetInt("SmartphoneTechnologyRate0", 10);
    Data::SetInt("SmartphoneCategoryPopularity2", 1);
    reviews = Write(0, 5, {3, 3, 3, 3});
    EXPECT_EQ(reviews[0], "O3 Acme. Bad camera {braces stay}");
    EXPECT_EQ(reviews[1], "O3 Acme.");
}

TEST_F(ReviewsTest, RepeatWeightsFallUntilAPhraseIsNoLongerPicked) {
    // Level 2 against the market's 1 at characteristic 3: the best-in-company phrase, weight 2, 1, 0.
    // (The market's best rate there keeps the good-technology phrase out.)
    Data::SetInt("CpuMaxTechRate3", 1000);
    std::vector<int> bad, best, chars;
    const std::vector<int> values{0, 0, 0, 2};
    const std::vector<int> maxValues{0, 0, 0, 1};
    auto pick = [&](std::vector<int> added) {
        chars.clear();
        return Rating::GetPhrase(2, 1, "Cpu", 1.0f, 6.5f, bad, added, best, chars, values, maxValues, 1, 2);
    };
    EXPECT_EQ(pick({}).id, 4);
    EXPECT_EQ(*pick({4}).text, " Company best base frequency");
    EXPECT_EQ(pick({4, 4}).id, -1);
    EXPECT_FALSE(pick({4, 4}).text.has_value());
}

// The shipped English phrases end to end: a strong and a weak processor read as finished sentences.
TEST_F(ReviewsTest, GoodAndBadProductsReadAsFinishedEnglishReviews) {
    ASSERT_TRUE(Rating::LoadPhrases(0));
    auto variants = [](const char* key) { return *Rating::PhraseVariants(key); };
    auto clean = [](const std::string& review) {
        EXPECT_FALSE(review.empty());
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(review[0]))) << review;
        EXPECT_EQ(review.find_first_of("{}"), std::string::npos) << review;
        EXPECT_EQ(review.find("review"), std::string::npos) << review;
    };
    // Strong: twice the market's best technology, fairly priced, first of its line.
    Data::SetInt("CpuPrice0", 100);
    Data::SetInt("CpuTechnologyRate0", 200);
    Data::SetInt("CpuProductionCost0", 60);
    Data::SetIntArray("CpuValues0", std::vector<int>(23, 3));
    Data::SetInt("CpuMaxTechRate", 100);
    Data::SetFloat("CpuPriceToTech", 5);
    Data::SetFloat("CpuLastRatings", 1);
    Data::SetInt("CpuMaxPrice", 1000);
    Data::SetInt("CpuCategoryPopularity0", 40);
    const auto good = Rating::GetRating(2, 0);
    EXPECT_FLOAT_EQ(good.rating, 10);
    for (const auto& review : good.reviews) clean(review);
    bool remark = false;
    for (const auto& v : variants("review.technologically_advanced"))
        remark |= good.reviews[0].find(PhraseFormat::Format(v, {"100"})) != std::string::npos;
    EXPECT_TRUE(remark) << good.reviews[0];

    // Weak: priced far above its worth, after a run of great products, released the same day, hard mode.
    Data::SetInt("CpuPrice5", 900);
    Data::SetInt("CpuTechnologyRate5", 20);
    Data::SetInt("CpuProductionCost5", 100);
    Data::SetFloat("CpuPriceToTech", 1);
    Data::SetFloat("CpuLastRatings", 10);
    Data::SetInt("CpuLastReleaseDay", TimeController::TotalDays);
    Data::SetInt("GameMode", 2);
    const auto bad = Rating::GetRating(2, 5);
    EXPECT_FLOAT_EQ(bad.rating, 1);
    for (const auto& review : bad.reviews) clean(review);
    bool opening = false;
    for (const auto& v : variants("review_opinion.1"))
        opening |= bad.reviews[0].rfind(PhraseFormat::Format(v, {"Acme"}), 0) == 0;
    EXPECT_TRUE(opening) << bad.reviews[0];
}

// Four reviewers of one product never share words: an opening or a phrase variant drawn again gives way to
// one not used yet, whatever the draws.
TEST_F(ReviewsTest, ReviewersOfOneProductNeverRepeatAnOpeningOrAPhraseVariant) {
    nlohmann::json values = nlohmann::json::array();
    for (const char* v : {"Meh {0}.", "Fine {0}.", "So-so {0}.", "Okay {0}."}) values.push_back({{"id", "review_opinion.5/x"}, {"value", v}});
    for (const char* v : {"weak {0}", "dated {0}", "slow {0}", "poor {0}"}) values.push_back({{"id", "review.pay_more_attention/x"}, {"value", v}});
    Rating::LoadPhrasesFromText(nlohmann::json{{"values", values}}.dump());
    Data::SetInt("CpuCategoryPopularity2", 1);  // no demand phrase: every review names a weak characteristic
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        engine::Random::Instance().Seed(seed);
        std::vector<int> bad{3, 5, 9, 11};
        const auto reviews = Rating::GetRatingReviews(2, 1, "Cpu", 100, 1.0f, {5, 5, 5, 5}, bad);
        std::set<std::string> openings, phrases;
        for (const auto& review : reviews) {
            const size_t dot = review.find(". ");
            ASSERT_NE(dot, std::string::npos) << review;
            openings.insert(review.substr(0, review.find(' ')));
            phrases.insert(review.substr(dot + 2, review.find(' ', dot + 2) - dot - 2));
        }
        EXPECT_EQ(openings.size(), 4u);
        EXPECT_EQ(phrases.size(), 4u);
    }
}
