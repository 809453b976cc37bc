// Twenty years of a rich company's game, headless, every event played out as a player would: the pause
// is given back after each, the weights stay bounded, nothing is logged as an error and the save
// reads back as it was written.
#include "EventsFixture.h"

#include <cmath>
#include <filesystem>
#include <set>

#include "market/FinanceController.h"
#include "support/EventAnswers.h"
#include "support/OfferAnswers.h"

using RandomEventsGame = EventsFixture;

TEST_F(RandomEventsGame, TwentyYearsOfEvents) {
    Data::LoadDatabaseFrom(std::filesystem::path(PF_SOURCE_DIR) / "resources/Database");
    Data::SetLong("Balance", 3'000'000'000LL);
    Data::SetLong("Fans", 5'000'000);
    Staff(40);
    Data::MyEmployees[3].special_skill = 3;
    Data::MyEmployees[3].special_skill_value = 30;
    Load();
    SeedEventAnswers(2029);
    std::set<int> seen;
    for (int day = 0; day < 20 * 365; ++day) {
        PlayGameDays(1);
        AnswerEvent();
        ASSERT_EQ(Pauses(), 0) << "day " << day;
        RandomEvents& events = *RandomEvents::Instance;
        ASSERT_GE(events.totalChance, 0);
        ASSERT_LE(events.totalChance, 200'000'000);
        for (int c : events.chances) ASSERT_GE(c, 0);
        for (int e : Data::GetIntArray("last_random_events")) seen.insert(e);
        Data::SetLong("Balance", std::max<std::int64_t>(Data::GetLong("Balance"), 1'000'000'000LL));  // never broke
    }
    EXPECT_GT(EventsAnswered(), 60);
    EXPECT_GT(seen.size(), 12u);
    EXPECT_TRUE(errors.empty()) << errors.front();

    Data::Save();
    const Data::SaveObject saved = Data::CurrentSaveRecord();
    for (const auto& [key, value] : saved.Floats.Entries()) EXPECT_FALSE(std::isnan(value)) << key;
    engine::World::Instance().Reset();
    Restart();
    Data::LoadDatabaseFrom(std::filesystem::path(PF_SOURCE_DIR) / "resources/Database");
    EXPECT_TRUE(Data::CurrentSaveRecord() == saved);
}
