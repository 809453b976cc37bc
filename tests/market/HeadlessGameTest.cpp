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
#include "shell/ShellGame.h"
#include "support/OfferAnswers.h"

// A new game on the game screen, played headless: the first release, the rivals' days, the months,
// and offers for the player's processor, countered by script.
class HeadlessGame : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        shell::ShellGame::RegisterScreens();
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

TEST_F(HeadlessGame, TwoYearsOfRivalsMonthsAndOffers) {
    engine::Screens::Load("MainScene");
    Frames(2);
    ASSERT_TRUE(News::Instance());
    int offers = 0;
    PlayGameDays(1, OfferAnswer::CounterOffer, &offers);  // the first release has made the market
    // The player's chip matches the market's best: the phone makers without chips of their own want it.
    Data::SetInt("CpuTechnologyRate0", Data::GetInt("CpuMaxTechRate") * 4 / 5);
    PlayGameDays(729, OfferAnswer::CounterOffer, &offers);
    EXPECT_EQ(TimeController::Year, 2014);
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_GT(offers, 0);
    EXPECT_GT(Data::GetLong("CpuCopiesSold0"), 0);  // some counter-offers were taken
    // 26 at the first release, then 2012 (24) and 2013 (44).
    int products = 0;
    for (int office = 0; office < 4; ++office)
        for (int c = 0; c < 12; ++c) products += Data::GetComponentsNumber(office, c);
    EXPECT_EQ(products, 26 + 24 + 44);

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
