#include <gtest/gtest.h>

#include <cmath>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screens.h"
#include "market/News.h"
#include "shell/FoundingState.h"
#include "shell/ShellFixture.h"
#include "game/ShellGame.h"
#include "support/OfferAnswers.h"

// A new game on the game screen, played headless: the first release, the rivals' days, the months,
// and offers for the player's processor, countered by script.
class HeadlessGame : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
        Data::LoadDatabaseFrom(std::filesystem::path(PF_SOURCE_DIR) / "resources/Database");  // the game's own
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        engine::Random::Instance().Seed(2012);
        shell::NewGameChoice choice;
        choice.companyName = "Foundry";
        choice.mode = 0;
        ASSERT_TRUE(shell::FoundingState::ApplyNewGame(choice));
        // A released processor of the player, cheap and good: the rivals' phones want it.
        Data::SetInt("CpuAmount", 1);
        Data::SetBool("CpuDevFinished0", true);
        Data::SetInt("CpuPrice0", 20);
        Data::SetInt("CpuProductionCost0", 10);
        Data::SetFloat("CpuRating0", 9);
        Data::SetString("CpuName0", "Forge 1");
        Data::SetIntArray("CpuValues0", std::vector<int>(23, 2));
        Data::SetLong("Balance", 5'000'000'000LL);  // the test is about the rivals, not about going broke
        CustomDebug::SetDevelopmentEnvironment(true);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        CustomDebug::SetDevelopmentEnvironment(false);
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
    std::vector<std::string> errors;
};

TEST_F(HeadlessGame, FiveYearsOfRivalsMonthsAndOffers) {
    engine::Screens::Load("MainScene");
    Frames(2);
    ASSERT_TRUE(News::Instance());
    int offers = 0;
    PlayGameDays(1, OfferAnswer::CounterOffer, &offers);  // the first release has made the market
    auto products = [] {
        int n = 0;
        for (int office = 0; office < 4; ++office)
            for (int c = 0; c < 12; ++c) n += Data::GetComponentsNumber(office, c);
        return n;
    };
    EXPECT_EQ(products(), 26);
    // Each year answers its offers another way; the rivals release on through all of them.
    struct Year {
        int year;
        int days;
        OfferAnswer answer;
        int products;  // released by its end, the first release's 26 included
    };
    const Year years[] = {
        {2012, 365, OfferAnswer::CounterOffer, 26 + 24},  // the first day was played above
        {2013, 365, OfferAnswer::Accept, 50 + 44},
        {2014, 365, OfferAnswer::Refuse, 94 + 55},
        {2015, 365, OfferAnswer::CounterOffer, 149 + 56},
        {2016, 366, OfferAnswer::Accept, 205 + 57},
    };
    std::int64_t soldBefore = 0;
    for (const Year& y : years) {
        // The player's chip keeps up with the market's best: the phone makers without chips of their own want it.
        Data::SetInt("CpuTechnologyRate0", Data::GetInt("CpuMaxTechRate") * 4 / 5);
        const int offersBefore = offers;
        PlayGameDays(y.days, y.answer, &offers);
        EXPECT_EQ(TimeController::Year, y.year + 1);
        EXPECT_EQ(TimeController::Month, 1) << y.year;
        EXPECT_EQ(products(), y.products) << y.year;
        EXPECT_GT(offers, offersBefore) << y.year;
        const std::int64_t sold = Data::GetLong("CpuCopiesSold0");
        if (y.answer == OfferAnswer::Refuse) {
            EXPECT_EQ(sold, soldBefore) << y.year;
        } else {
            EXPECT_GT(sold, soldBefore) << y.year;
        }
        soldBefore = sold;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(offers, 0);
    EXPECT_GT(soldBefore, 0);

    Data::Save();
    const Data::SaveObject saved = Data::CurrentSaveRecord();
    for (const auto& [key, value] : saved.Floats.Entries()) EXPECT_FALSE(std::isnan(value)) << key;
    for (const auto& line : saved.NewsComponents.value)
        for (const auto& company : line.value)
            for (const auto& record : company.value) {
                EXPECT_FALSE(std::isnan(record.rating)) << record.name;
                EXPECT_GE(record.price, 0) << record.name;
            }
    engine::World::Instance().Reset();
    Restart();
    Data::LoadDatabaseFrom(std::filesystem::path(PF_SOURCE_DIR) / "resources/Database");
    EXPECT_TRUE(Data::CurrentSaveRecord() == saved);
}
