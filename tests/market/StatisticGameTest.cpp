/*
 * Plays whole game years through the real main screen and checks the statistics that the day ticks
 * leave behind. The fixture founds a company with a fixed random seed and collects logged errors,
 * and the tests then load the screen, let its start code run for two frames and play the days.
 * Values that the start must repair have to be stored before the screen loads. One test checks the
 * stored series, the other what the statistics apps show.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screens.h"
#include "game/ShellGame.h"
#include "market/Statistic.h"
#include "shell/AppsManager.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "shell/App.h"
#include "shell/FoundingState.h"
#include "shell/UIController.h"
#include "shell/ShellFixture.h"
#include "support/OfferAnswers.h"

// The records as a game keeps them: the game screen's day ticks append, the screen's start repairs.
class StatisticGame : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
        Data::LoadDatabaseFrom(std::filesystem::path(PF_SOURCE_DIR) / "resources/Database");
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        engine::Random::Instance().Seed(7);
        shell::NewGameChoice choice;
        choice.companyName = "Foundry";
        choice.mode = 0;
        ASSERT_TRUE(shell::FoundingState::ApplyNewGame(choice));
        Data::SetLong("Balance", 5'000'000'000LL);
        // Installed last, so errors logged while booting and founding the company are not
        // collected; those from the played days are.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
    std::vector<std::string> errors;
};

TEST_F(StatisticGame, AYearOfDayTicksFillsTheSeries) {
    // The second value is above the accepted limit of 9'000'000'000'000'000'000, so the start
    // replaces it with the entry before it, giving {4, 4}.
    Data::SetLongArray("FansMonth", {4, 9'100'000'000'000'000'000LL});  // a broken old save
    engine::Screens::Load("MainScene");
    Frames(2);
    ASSERT_NE(shell::AppsManager::Statistic, nullptr);
    EXPECT_EQ(Data::GetLongArray("FansMonth"), (std::vector<std::int64_t>{4, 4}));
    EXPECT_GT(Statistic::totalTechnologies, 0);

    Data::SetLong("YearRevenue", 0);
    PlayGameDays(370);  // the game starts on 1 January: one year end
    EXPECT_EQ(Data::GetLongArray("FansWeek").size(), 10u);
    EXPECT_EQ(Data::GetLongArray("CompanyPriceMonth").size(), 12u);
    // Twelve month ends on top of the two repaired entries would make 14; this series keeps 10,
    // while the monthly company price keeps 12.
    EXPECT_EQ(Data::GetLongArray("FansMonth").size(), 10u);
    const auto yearRevenue = Data::GetLongArray("YearRevenue");
    ASSERT_EQ(yearRevenue.size(), 1u);
    EXPECT_GE(yearRevenue[0], 0);
    EXPECT_LE(Data::GetLong("YearRevenue"), Data::GetLong("TotalEarned"));
    const float progress = Statistic::GetGameProgress();
    EXPECT_TRUE(std::isfinite(progress));
    EXPECT_GT(progress, 0.0f);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(StatisticGame, TwoYearsThenTheStatisticsAndTheRankingShowOnlyFiniteFigures) {
    engine::Screens::Load("MainScene");
    Frames(2);
    // 731 days cover two full years even when one of them is a leap year.
    PlayGameDays(731);
    auto* desktop = shell::UIController::Instance;
    ASSERT_TRUE(desktop);
    for (int slot : {11, 12}) {
        desktop->OpenMarketApp(slot);
        Frames(30);
        auto* app = desktop->GetApp(slot);
        ASSERT_TRUE(app && app->canvas);
        for (auto* text : app->canvas->GetComponentsInChildren<engine::Text>()) {
            const std::string shown = text->GetText();
            // This is a plain substring search, so a caption with "inf" inside a longer word would
            // fail too.
            for (const char* bad : {"nan", "NaN", "inf", "Infinity"}) EXPECT_EQ(shown.find(bad), std::string::npos) << slot << ": " << shown;
        }
        desktop->CloseApp();
        Frames(40);
    }
    for (const char* key : {"CompanyPriceWeek", "CompanyPriceMonth", "CompanyPriceYear", "FansYear"})
        for (std::int64_t v : Data::GetLongArray(key)) EXPECT_GE(v, 0) << key;
    EXPECT_TRUE(std::isfinite(Statistic::GetGameProgress()));
    EXPECT_TRUE(errors.empty()) << errors.front();
}
