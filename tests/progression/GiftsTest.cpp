/*
 * Starts the daily quest component on chosen dates, steps its frames by hand, and checks the timed
 * gift, the ten-day reward, the lottery and the slot machine. Progress lives in Data settings,
 * which survive a World reset, so a reset followed by Start stands for leaving the game and coming
 * back. Most checks read those settings, the gem balance or the label texts. Time moves only
 * through StepSeconds or a new start date, so the order of steps decides what each check sees.
 */
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/Canvas.h"
#include "engine/Text.h"

namespace {

class GiftsTest : public ProgressionFixture {
protected:
    // Gives each label its own GameObject, so a test can hand it to the component and read back
    // the text a player would see.
    engine::Text* Label(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }
};

TEST_F(GiftsTest, AGiftCollectedAt10IsReadyAt18AndCountsDownWithoutANegativeMinute) {
    auto& q = Start("Sun, 27 Dec 2026 10:00:00 GMT");
    q.giftWaitText = Label("Wait");
    EXPECT_TRUE(q.GiftReady());  // never collected: ready as soon as a date is held
    q.CollectGift();
    EXPECT_EQ(Data::GetStringSetting("GiftResetTime", ""), "2026-12-27T10:00:00Z");
    EXPECT_GE(Gems(), 10);
    EXPECT_LE(Gems(), 25);
    // The collected gift counts toward quest kind 12 only when that kind has a need set; otherwise
    // its value stays 0.
    EXPECT_EQ(Setting("quest_value_12"), Setting("quest_needed_value_12") > 0 ? 1 : 0);
    StepSeconds(3.0f);  // the animation ends with a check: waiting, 8 hours to go
    EXPECT_FALSE(q.GiftReady());
    EXPECT_TRUE(q.IsWaitingGift());
    // Minutes are rounded down: about three seconds after collecting, 7:59:57 remains, which shows
    // as 7h 59m.
    EXPECT_EQ(q.giftWaitText->GetText(), "7h 59m");
    StepSeconds(60.0f);
    EXPECT_EQ(q.giftWaitText->GetText(), "7h 58m");
    int lowest = 480;
    // The wait is 480 minutes, so a bound of 490 ends the loop even if the gift never becomes
    // ready. The coarse 0.25 second frames keep eight hours of stepping short, and lowest would
    // catch a countdown that slips below zero.
    for (int minute = 0; minute < 490 && !q.GiftReady(); ++minute) {
        StepSeconds(60.0f, 0.25f);
        lowest = std::min(lowest, q.MinutesLeft());
    }
    EXPECT_TRUE(q.GiftReady());
    EXPECT_EQ(lowest, 0);
    EXPECT_GE(q.DateTime().hour, 18);
}

TEST_F(GiftsTest, AResetTimeAheadOfTheDateCountsAsCollectedNowAndUnreadableAsNever) {
    Data::SetStringSetting("GiftResetTime", "2027-06-01T00:00:00Z");
    auto& q = Start("Sun, 27 Dec 2026 10:00:00 GMT");
    EXPECT_FALSE(q.GiftReady());
    // A time in the future is treated as collected just now, so the full wait starts: 479 whole
    // minutes once the first moments have passed. Without this rule the player would wait until
    // June 2027.
    EXPECT_EQ(q.MinutesLeft(), 479);
    engine::World::Instance().Reset();
    // This text is not in the stored format seen above, so it counts as never collected and the
    // gift is ready at once.
    Data::SetStringSetting("GiftResetTime", "27.12.2026 09:00");
    Start("Sun, 27 Dec 2026 10:00:00 GMT");
    EXPECT_TRUE(quests->GiftReady());
}

TEST_F(GiftsTest, TheDailyRewardIsSilentOnTheFirstDayThenWalksTenDays) {
    Start("Sun, 27 Dec 2026 10:00:00 GMT");
    EXPECT_EQ(Setting("DailyReward", -1), 0);
    EXPECT_FALSE(quests->DailyRewardOpen());
    std::int64_t day = platform::UtcDateTime{2026, 12, 27, 10, 0, 0}.ToUnixSeconds();
    // Plays the next calendar day: the old scene goes first, then the component starts with a date
    // 86400 seconds later. The stored reward index carries over.
    auto nextDay = [&] {
        engine::World::Instance().Reset();
        day += 86400;
        Start(platform::NetworkDate::FormatHttpDate(platform::UtcDateTime::FromUnixSeconds(day)));
    };
    // Claimed on ten following days: 5, 10, ... 50, then day 1 again.
    int paid = 0;
    for (int i = 0; i < 11; ++i) {
        if (i == 3) {
            // The tutorial holds the panel back; it opens at the next start of the same day.
            shell::TrainingController::IsTraining = true;
            engine::World::Instance().Reset();
            // Clearing the stored day makes the reward due, so only the tutorial can be what keeps
            // the panel shut. The start uses day + 86400 without changing day, so nextDay() below
            // lands on the same date.
            Data::SetIntSetting("DailyRewardResetDay", 0);
            Start(platform::NetworkDate::FormatHttpDate(platform::UtcDateTime::FromUnixSeconds(day + 86400)));
            EXPECT_FALSE(quests->DailyRewardOpen());
            shell::TrainingController::IsTraining = false;
        }
        nextDay();
        ASSERT_TRUE(quests->DailyRewardOpen()) << i;
        EXPECT_EQ(clock->PanelCount(), 1);
        // DailyReward is the zero-based index of today's reward. Index r pays 5 * (r + 1) gems, so
        // index 3 pays 20.
        const int r = Setting("DailyReward");
        const int before = Gems();
        quests->ClickDailyReward((r + 1) % 10);  // not today's
        EXPECT_EQ(Gems(), before);
        quests->ClickDailyReward(r);
        quests->ClickDailyReward(r);  // twice
        EXPECT_EQ(Gems() - before, 5 * (r + 1)) << i;
        EXPECT_EQ(clock->PanelCount(), 0);
        paid += Gems() - before;
        quests->CloseDailyReward();  // its close after the claim gives nothing back twice
        EXPECT_EQ(clock->PanelCount(), 0);
    }
    // Ten days pay 5 + 10 + ... + 50 = 275, and the eleventh claim wraps to index 0 and pays 5.
    // That claim leaves the index at 1.
    EXPECT_EQ(paid, 275 + 5);
    EXPECT_EQ(Setting("DailyReward"), 1);
}

TEST_F(GiftsTest, ClosingTheDailyRewardOrLeavingGivesThePauseBackOnce) {
    Start("Sun, 27 Dec 2026 10:00:00 GMT");
    engine::World::Instance().Reset();
    Start("Mon, 28 Dec 2026 10:00:00 GMT");
    ASSERT_TRUE(quests->DailyRewardOpen());
    quests->CloseDailyReward();
    // The second close must not release the pause again, or the panel count would go below zero
    // and upset other panels.
    quests->CloseDailyReward();
    EXPECT_EQ(clock->PanelCount(), 0);
    engine::World::Instance().Reset();
    Start("Mon, 28 Dec 2026 11:00:00 GMT");  // not claimed: it opens again the same day
    EXPECT_TRUE(quests->DailyRewardOpen());
}

TEST_F(GiftsTest, TheLotteryRevealsDigitByDigitAndPaysItsHits) {
    auto& q = Start();
    auto* result = Label("Result");
    q.lotteryResultText = result;
    for (int i = 0; i < 5; ++i) q.lottery5Texts.push_back(Label("Ticket"));
    Quests({{8, 3}});
    Data::SetIntSetting("Gems", 50);
    // Tickets 7, 7 (drawn again), 12, 30, 41, 99; winning numbers 7, 12, 55.
    engine::Random::Instance().Script({7, 7, 12, 30, 41, 99, 7, 12, 55});
    q.PLayLottery(2);
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Setting("quest_value_8"), 1);  // one play, five tickets
    EXPECT_EQ(q.lottery5Texts[0]->GetText(), "07");
    // The top prize is on the first line, but the draw fills the lines from the bottom, so the 100
    // gem number appears first.
    EXPECT_EQ(result->GetText(), "+500^   -   ##\n+200^   -   ##\n+100^   -   ##");
    q.PLayLottery(0);  // ignored while the draw runs
    StepSeconds(1.05f);
    EXPECT_EQ(result->GetText(), "+500^   -   ##\n+200^   -   ##\n+100^   -   0#");
    StepSeconds(0.3f);
    EXPECT_EQ(result->GetText(), "+500^   -   ##\n+200^   -   ##\n+100^   -   07");
    // The prize is paid once both digits are visible. Ticket 07 matches, so the balance goes from
    // 0 to 100.
    EXPECT_EQ(Gems(), 100);
    StepSeconds(2.35f);
    EXPECT_EQ(result->GetText(), "+500^   -    5#\n+200^   -   12\n+100^   -   07");
    StepSeconds(0.3f);
    EXPECT_EQ(result->GetText(), "+500^   -   55\n+200^   -   12\n+100^   -   07");
    // 12 matches a ticket and adds 200 to the earlier 100. 55 is on no ticket, so the last number
    // adds nothing.
    EXPECT_EQ(Gems(), 300);
    EXPECT_FALSE(q.InLottery());
}

TEST_F(GiftsTest, SlotRewardsAndSymbolOdds) {
    // stroke reports which win was found: the symbol for three alike, 6 for a pair of symbol 0,
    // and -1 for no win. A pair of 2s pays nothing.
    struct Case { int a, b, c, reward, stroke; };
    for (auto c : {Case{1, 1, 1, 300, 1}, Case{0, 0, 3, 50, 6}, Case{0, 3, 0, 50, 6}, Case{2, 2, 3, 0, -1},
                   Case{0, 0, 0, 100, 0}, Case{5, 5, 5, 100, 5}}) {
        // Starts at a value no case expects, so a call that leaves stroke unwritten fails.
        int stroke = -2;
        EXPECT_EQ(DailyQuests::SlotReward(c.a, c.b, c.c, &stroke), c.reward) << c.a << c.b << c.c;
        EXPECT_EQ(stroke, c.stroke);
    }
    int counts[6] = {};
    // Feeds each roll from 0 to 99 once, so the counts are the exact percentages of the symbols
    // and add up to 100.
    for (int r = 0; r < 100; ++r) ++counts[DailyQuests::SlotSymbol(r)];
    EXPECT_EQ((std::vector<int>(counts, counts + 6)), (std::vector<int>{3, 7, 15, 20, 25, 30}));
}

TEST_F(GiftsTest, ASpinAtAFixedStepStopsAllReelsPaysWhatTheyShowAndCountsForTheQuest) {
    auto& q = Start();
    Quests({{9, 3}});
    Data::SetIntSetting("Gems", 10);
    q.SpinGems();
    EXPECT_TRUE(q.InSpin());
    EXPECT_EQ(Gems(), 0);
    q.SpinGems();  // ignored while it spins
    StepSeconds(6.0f, 1.0f / 60);
    EXPECT_FALSE(q.InSpin());
    const auto s = q.FinalSymbols();
    for (int symbol : s) EXPECT_TRUE(symbol >= 0 && symbol <= 5);
    // The stake of 10 emptied the balance, so what is there now is the payout alone. It must agree
    // with the symbols the reels stopped on.
    EXPECT_EQ(Gems(), DailyQuests::SlotReward(s[0], s[1], s[2]));
    EXPECT_EQ(Setting("quest_value_9"), 1);
    q.SpinGems();  // no gems left
    EXPECT_FALSE(q.InSpin());
}

}  // namespace
