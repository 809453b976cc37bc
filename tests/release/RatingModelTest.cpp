#include <gtest/gtest.h>

#include <numeric>

#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "core/TimeController.h"
#include "engine/Random.h"
#include "fixtures/market-db/MarketDb.h"
#include "release/Rating.h"
#include "support/StoreFixture.h"

// Rates on the fixture database: every processor level 1 has technology rate 7.
class RatingModelTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
        ProgressionHooks::Clear();
        Rating::_randomValues.clear();
        TimeController::TotalDays = 100;
        engine::Random::Instance().Seed(11);
        // A processor, product number 3: price 200 for technology 100 at cost 100, in price category 0.
        Data::SetInt("CpuMaxPrice", 1000);
        Data::SetInt("CpuPrice3", 200);
        Data::SetInt("CpuTechnologyRate3", 100);
        Data::SetInt("CpuProductionCost3", 100);
        std::vector<int> levels(23, 1);
        Data::SetIntArray("CpuValues3", levels);
        for (int j = 0; j < 23; ++j) Data::SetInt("CpuMaxTechRate" + std::to_string(j), 7);
        Data::SetInt("CpuMaxTechRate5", 100);  // tech_process lags the market: obsolete
        Data::SetInt("CpuMaxTechRate0", 100);  // performance cores lag too, but they cannot become obsolete
        Data::SetFloat("CpuPriceToTech", 2.5f);
        Data::SetInt("CpuCompanyMaxTechRate", 80);
        Data::SetInt("CpuMaxTechRate", 90);
        Data::SetInt("CpuLastReleaseDay", 78);
        Data::SetInt("CpuCategoryPopularity0", 40);
        Data::SetInt("CpuCategoryCompetition0", 10);
        Data::SetInt("GameMode", 2);
    }
    void TearDown() override {
        ProgressionHooks::Clear();
        StoreFixture::TearDown();
    }
    // Price category 0 at popularity 18 for competition 20; the line's price per point is `marketPriceToTech`
    // against the product's 2, the product is the player's best and behind the market's 200.
    static void LessPopularAndBehind(float marketPriceToTech) {
        Data::SetFloat("CpuPriceToTech", marketPriceToTech);
        Data::SetInt("CpuCompanyMaxTechRate", 100);
        Data::SetInt("CpuMaxTechRate", 200);
        Data::SetInt("CpuCategoryPopularity0", 18);
        Data::SetInt("CpuCategoryCompetition0", 20);
    }
    static float Value(const char* key) {
        const auto* entry = Rating::_ratingAnalysis.Find(key);
        return entry ? entry->value : -99.0f;
    }
};

TEST_F(RatingModelTest, PlayerProductContributionsScoresAndSideEffects) {
    std::vector<int> xp;
    std::vector<int> quests;
    HookToken xpHook = ProgressionHooks::Instance().SubscribeAddXp([&](int amount) { xp.push_back(amount); });
    HookToken questHook =
        ProgressionHooks::Instance().SubscribeDailyQuest([&](int kind, int, int) { quests.push_back(kind); });
    Data::SetIntSetting("quest_needed_value_10", 1);
    Rating::_randomValues = {0.1f, 0.2f, 0.3f};

    const auto result = Rating::GetRating(2, 3);

    std::vector<std::string> keys;
    for (const auto& [key, entry] : Rating::_ratingAnalysis.Entries()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"price_to_technology_rate", "extra_charge", "fans_bonus", "upgrades",
                                              "technology_rate", "random_points", "obsolete_technologies",
                                              "beginner_bonus", "last_ratings", "last_release", "price_category",
                                              "hard_mode"}));
    EXPECT_FLOAT_EQ(Value("price_to_technology_rate"), 4.5f);  // 6 x (2.5 / 2 - 1) + 3
    EXPECT_FLOAT_EQ(Value("extra_charge"), 0.0f);              // twice the cost
    EXPECT_FLOAT_EQ(Value("fans_bonus"), 0.0f);
    EXPECT_FLOAT_EQ(Value("upgrades"), 0.625f);                // 2.5 x (100 / 80 - 1)
    EXPECT_NEAR(Value("technology_rate"), 2.2222f, 1e-4);      // 20 x (100 / 90 - 1)
    EXPECT_FLOAT_EQ(Value("obsolete_technologies"), -0.05f);   // one processor characteristic
    EXPECT_NEAR(Value("beginner_bonus"), 0.26833f, 1e-5);      // 3 x 5^-1.5
    EXPECT_FLOAT_EQ(Value("last_ratings"), 0.5f);
    EXPECT_NEAR(Value("last_release"), 0.3f, 1e-6);            // 0.15 x (100 - 78 - 20)
    EXPECT_FLOAT_EQ(Value("price_category"), 1.0f);
    EXPECT_FLOAT_EQ(Value("hard_mode"), -1.0f);
    const float random = Value("random_points");
    EXPECT_TRUE(random >= -0.5f && random <= 0.5f);

    float base = 0;
    for (const auto& [key, entry] : Rating::_ratingAnalysis.Entries()) base += entry.value;
    float sum = 0;
    for (float score : result.ratings) {
        EXPECT_GE(score, std::max(1.0f, base * 0.8f) - 0.051f);
        EXPECT_LE(score, std::min(10.0f, base * 1.2f) + 0.051f);
        EXPECT_FLOAT_EQ(score * 10, std::round(score * 10));
        sum += score;
    }
    EXPECT_NEAR(result.rating, std::round(sum / 4 * 10) / 10, 1e-5);
    EXPECT_NEAR(Data::GetFloat("CpuLastRatings"), (2 * 5 + result.rating) / 3, 1e-5);
    const auto stored = Rating::ParseRatingAnalysis(Data::GetString("CpuRatingAnalysis3"));
    ASSERT_EQ(stored.Size(), Rating::_ratingAnalysis.Size());
    for (size_t i = 0; i < stored.Size(); ++i) {
        EXPECT_EQ(stored.Entries()[i].first, Rating::_ratingAnalysis.Entries()[i].first);
        EXPECT_NEAR(stored.Entries()[i].second.value, Rating::_ratingAnalysis.Entries()[i].second.value, 1e-6);
    }
    EXPECT_EQ(xp, (std::vector<int>{static_cast<int>(result.rating * 3)}));
    EXPECT_EQ(quests, (std::vector<int>{10}));
    EXPECT_EQ(Rating::_randomValues.size(), 100u);
    EXPECT_FLOAT_EQ(Rating::_randomValues.front(), 0.1f);  // topped up, not replaced
    EXPECT_EQ(Rating::_curID, 3);
    EXPECT_TRUE(result.debug.empty());
}

TEST_F(RatingModelTest, EdgeRowsOfTheModel) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        int office;
        int id;
        const char* key;
        float value;  // -99: the row is absent
    };
    const std::vector<Case> cases = {
        {"private OS for free", [] { Data::SetInt("OSPrice0", 0); }, 3, 0, "price_to_technology_rate", 4},
        {"free OS for free", [] { Data::SetInt("OSPrice0", 0); Data::SetInt("OSLicenseType0", 1); }, 3, 0, "price_to_technology_rate", 5},
        {"OS for free: extra", [] { Data::SetInt("OSPrice0", 0); }, 3, 0, "extra_charge", 1},
        {"OS has no category row", [] { Data::SetInt("OSPrice0", 10); }, 3, 0, "price_category", -99},
        {"at cost", [] { Data::SetInt("CpuPrice3", 100); }, 2, 3, "extra_charge", 1},
        {"three times cost", [] { Data::SetInt("CpuPrice3", 300); }, 2, 3, "extra_charge", -1},
        {"released 20 days ago", [] { Data::SetInt("CpuLastReleaseDay", 80); }, 2, 3, "last_release", 0},
        {"released today", [] { Data::SetInt("CpuLastReleaseDay", 100); }, 2, 3, "last_release", -0.3f},
        {"24 days on", [] { Data::SetInt("CpuLastReleaseDay", 76); }, 2, 3, "last_release", 0.5f},
        {"mean 7", [] { Data::SetFloat("CpuLastRatings", 7); }, 2, 3, "last_ratings", 0},
        {"mean 1", [] { Data::SetFloat("CpuLastRatings", 1); }, 2, 3, "last_ratings", 1.5f},
        {"mean 10", [] { Data::SetFloat("CpuLastRatings", 10); }, 2, 3, "last_ratings", -0.75f},
        {"not ahead of the market", [] { Data::SetInt("CpuMaxTechRate", 100); }, 2, 3, "technology_rate", -99},
        {"no upgrade: listed at 0", [] { Data::SetInt("CpuCompanyMaxTechRate", 200); }, 2, 3, "upgrades", 0},
        {"eighth product", [] { Data::SetIntArray("CpuValues7", Data::GetIntArray("CpuValues3")); }, 2, 7, "beginner_bonus", 0.11111f},
        {"ninth product", [] {}, 2, 8, "beginner_bonus", -99},
        {"normal mode", [] { Data::SetInt("GameMode", 0); }, 2, 3, "hard_mode", -99},
        {"no technology rate", [] { Data::SetInt("CpuTechnologyRate3", 0); }, 2, 3, "upgrades", 0},
        // A less popular category (18 of 20): dearer than the market, no upgrade and behind it loses
        // 5 x (0.9^0.6 - 1); cheaper than the market it has no row; above the category's average it gains 0.
        {"less popular, dearer and behind", [] { LessPopularAndBehind(1.5f); }, 2, 3, "price_category", -0.30630f},
        {"less popular, cheaper",
         [] { LessPopularAndBehind(2.5f); Data::SetFloat("CpuCategoryAverageRating0", 20); }, 2, 3, "price_category", -99},
        {"less popular, above the average",
         [] { LessPopularAndBehind(1.5f); Data::SetFloat("CpuCategoryAverageRating0", 1); }, 2, 3, "price_category", 0},
    };
    for (const auto& c : cases) {
        SetUp();
        c.setup();
        const auto result = Rating::GetRating(c.office, c.id);
        EXPECT_NEAR(Value(c.key), c.value, 1e-4) << c.what;
        EXPECT_TRUE(result.rating >= 1 && result.rating <= 10) << c.what;
        TearDown();
    }
    SetUp();
}

TEST_F(RatingModelTest, DebugTextFollowsTheStepsWhenDebugging) {
    Data::SetBoolSetting("debug", true);
    const std::string text = Rating::GetRating(2, 3).debug;
    EXPECT_EQ(text.rfind("upgrades_progress: 1.25\n\nprice_to_tech: 2\ncompetitors_price_to_tech: 2.5\nfans: 0\n"
                         "max_tech_rate: 90\n\nprice_category: 0\ncategory_popularity: 40\ncategory_competition: 10\n"
                         "category_average_rating: 5\n\nprice_addition_points: 4.5/5\nextra_charge_points: 0/1\n"
                         "fans_points: 0/1.5\nupgrades_points: 0.62/0.75\ntechnology_rate_points: 2.22/4\nrandom_points: ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("/0.5\ncharacteristic_too_low: -0.05\nnew_component_points: 0.27\nlast_ratings_points: 0.5\n"
                        "last_release_points: 0.3"),
              std::string::npos)
        << text;
}

TEST_F(RatingModelTest, BaseScoreIsCappedAndFloored) {
    // Overpriced to the floor: b = 0.5 caps the base at 2.5, so no reviewer goes above 3.0.
    Data::SetFloat("CpuPriceToTech", 0.01f);
    for (int i = 0; i < 20; ++i) {
        const auto result = Rating::GetRating(2, 3);
        EXPECT_FLOAT_EQ(Value("price_to_technology_rate"), 0.5f);
        for (float score : result.ratings) EXPECT_LE(score, 3.0f);
    }
    // A negative base: four scores of 1 and a rating of 1.
    Data::SetInt("CpuPrice3", 5000);  // extra charge -1
    Data::SetFloat("CpuLastRatings", 10);
    Data::SetInt("CpuLastReleaseDay", 100);
    Data::SetInt("CpuCategoryPopularity0", 0);
    Data::SetInt("CpuMaxPrice", 5000);
    Data::SetInt("CpuCompanyMaxTechRate", 200);
    Data::SetInt("CpuMaxTechRate", 200);
    const auto result = Rating::GetRating(2, 8);
    EXPECT_EQ(result.ratings, (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(result.rating, 1);
}

TEST_F(RatingModelTest, DeviceComponentsPrivateSystemAndCameras) {
    // A phone whose processor and operating system are the player's own, the system private.
    Data::SetInt("SmartphonePrice0", 300);
    Data::SetInt("SmartphoneTechnologyRate0", 100);
    Data::SetInt("SmartphoneProductionCost0", 150);
    Data::SetIntArray("SmartphoneComponentCompanies0", {-1, -1});
    Data::SetIntArray("SmartphoneComponentIDs0", {0, 1});
    Data::SetFloat("CpuRating0", 8);
    Data::SetString("CpuName0", "Core A");
    Data::SetFloat("OSRating1", 6);
    Data::SetString("OSName1", "Orbit 2");
    struct Case { int cameraLevel; std::vector<int> row; int best; float camera; float performance; };
    // Three default-class cameras (resolution level 0), rows at 0, 1, 1: S = 60 = the market's best,
    // p = 0.85 x 0.85 + 0.1 = 0.8225 -> -0.255 -> -0.25. One zoom-in camera at 1, 1, 1: p = 1 + 0.1.
    for (const Case& c : {Case{2, {0, 1, 1}, 60, -0.25f, 0.8225f}, Case{0, {1, 1, 1}, 30, 0.3f, 1.1f}}) {
        std::vector<int> levels(62, 0);
        levels[19] = c.cameraLevel;
        Data::SetIntArray("SmartphoneValues0", levels);
        for (int i = 0; i < 4; ++i) Data::SetIntArray("SmartphoneCamera" + std::to_string(i) + "Values0", c.row);
        Data::SetInt("SmartphoneMaxCameraTechRate", c.best);
        Rating::GetRating(0, 0);
        EXPECT_NEAR(Value("camera"), c.camera, 1e-5);
        EXPECT_NEAR(Rating::cameraPerformance, c.performance, 1e-5);
    }
    EXPECT_TRUE(Rating::hasZoomIn);
    EXPECT_FALSE(Rating::hasDefaultZoom);
    EXPECT_TRUE(Rating::_privateOS);
    EXPECT_FLOAT_EQ(Value("private_os"), 0.25f);
    EXPECT_EQ(Rating::_componentRatings, (std::array<float, 2>{8, 6}));
    EXPECT_EQ(Rating::_componentNames, (std::array<std::string, 2>{"Core A", "Orbit 2"}));
    const float components = Value("components_rating");
    EXPECT_TRUE(components >= -0.5f && components <= 1.0f);

    // The components row compares their mean rating + 1 with the running total of the rows before it,
    // the private system's 0.25 included.
    {
        Data::SetInt("SmartphoneMaxTechRate", 100);
        Data::SetInt("SmartphoneCompanyMaxTechRate", 100);
        Data::SetFloat("CpuRating0", 3.5f);
        Data::SetFloat("OSRating1", 3.5f);
        Rating::GetRating(0, 0);
        float before = 0;
        for (const auto& [key, entry] : Rating::_ratingAnalysis.Entries()) {
            if (key == "components_rating") break;
            before += entry.value;
        }
        const float expected = 5.0f * (4.5f / before - 1.0f);
        ASSERT_TRUE(expected > -0.5f && expected < 1.0f) << before;  // inside the clamp, so the test bites
        EXPECT_NEAR(Value("components_rating"), expected, 1e-5);
    }

    // A paid system is not private; a phone without component arrays has neither row.
    Data::SetInt("OSLicenseType1", 2);
    Rating::GetRating(0, 0);
    EXPECT_FALSE(Rating::_privateOS);
    EXPECT_FLOAT_EQ(Value("private_os"), -99);
    Data::SetIntArray("SmartphoneComponentCompanies0", {-1});
    Rating::GetRating(0, 0);
    EXPECT_FLOAT_EQ(Value("components_rating"), -99);
    // Levels too short to reach the camera count: no camera row, performance 1.
    Data::SetIntArray("SmartphoneValues0", {1, 1});
    Rating::GetRating(0, 0);
    EXPECT_FLOAT_EQ(Value("camera"), -99);
    EXPECT_FLOAT_EQ(Rating::cameraPerformance, 1);
}

// g = 4.25 (price) + 1.2387 (fans 10,000,000) + 1.5 + 0.5556 (technology lead) + pool, then the category factor.
TEST_F(RatingModelTest, RivalRatingUsesThePoolAndTheCategoryFactor) {
    NewsComponent record;
    record.price = 200;
    record.technologyRate = 100;
    record.valuesArr.value = std::vector<int>(23, 1);
    for (int j = 0; j < 23; ++j) Data::SetInt("CpuMaxTechRate" + std::to_string(j), 1);
    Data::SetInt("CpuCategoryCompetition0", 40);  // popularity equals competition: at least x 1.05
    Rating::_randomValues = {0.5f, -1.0f};
    EXPECT_NEAR(Rating::GetCompetitorRating(2, record, 4), 8.44649f, 1e-3);
    EXPECT_EQ(Rating::_randomValues.size(), 1u);
    Rating::_randomValues.clear();
    EXPECT_NEAR(Rating::GetCompetitorRating(2, record, 4), 7.92149f, 1e-3);  // an empty pool adds nothing

    // Below the category's average in a less popular category: lowered, by at most 15 %.
    Data::SetInt("CpuCategoryPopularity0", 5);
    Data::SetFloat("CpuCategoryAverageRating0", 9);
    Rating::_randomValues = {0.5f};
    EXPECT_NEAR(Rating::GetCompetitorRating(2, record, 4), 6.83764f, 1e-3);
    // A much more popular category raises by at most 25 %, and the result stays within 10.
    Data::SetInt("CpuCategoryPopularity0", 400);
    Rating::_randomValues = {1.0f};
    EXPECT_FLOAT_EQ(Rating::GetCompetitorRating(2, record, 4), 10.0f);
}

// A rival phone: its processor the player's (rating 8), its system rival 4's (rating 6). Price 300 for
// technology 100 level with the market: g = 5 (price) + 1.2387 (fans) + 1.5, the own system's 0.25 for
// rival 4 only, then 5 x (8 / g - 1) for the components and x 1.05 for the category.
TEST_F(RatingModelTest, RivalPhoneCountsItsOwnSystemAndItsComponents) {
    NewsComponent os;
    os.rating = 6;
    os.name = "Rival OS";
    Data::SetNewComponent(3, 4, 0, os);
    Data::SetFloat("CpuRating0", 8);
    Data::SetInt("SmartphoneMaxTechRate", 100);
    NewsComponent phone;
    phone.price = 300;
    phone.technologyRate = 100;
    phone.componentCompanies.value = {-1, 4};
    phone.componentIDs.value = {0, 0};
    Rating::_randomValues.clear();
    EXPECT_NEAR(Rating::GetCompetitorRating(0, phone, 4), 8.39557f, 1e-3);
    EXPECT_EQ(Rating::_componentRatings, (std::array<float, 2>{8, 6}));
    EXPECT_NEAR(Rating::GetCompetitorRating(0, phone, 5), 8.30290f, 1e-3);
}
