/*
 * Checks that an entry in the two shared hook tables lives as long as the HookToken returned for
 * it. A hook holds one subscriber, a newer one takes the place of the older, and a token that has
 * lost its entry must not touch the entry of its successor. Calls into a hook without a subscriber
 * do nothing. The tables are shared by the whole process, so the fixture clears them before and
 * after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DayTickHooks.h"
#include "core/ProgressionHooks.h"

namespace {

class HookTables : public ::testing::Test {
protected:
    void SetUp() override {
        DayTickHooks::Clear();
        ProgressionHooks::Clear();
    }
    void TearDown() override { SetUp(); }
    static void RunWeekly() {
        // The result is tested before the call because a hook without a subscriber has nothing to
        // run.
        if (auto call = DayTickHooks::Instance().Get(DayTickHook::FinanceWeeklyUpdate)) call();
    }
};

TEST_F(HookTables, AnEntryLivesExactlyAsLongAsItsToken) {
    auto& hooks = DayTickHooks::Instance();
    int calls = 0;
    {
        HookToken token = hooks.Subscribe(DayTickHook::FinanceWeeklyUpdate, [&] { ++calls; });
        EXPECT_TRUE(token.Active());
        RunWeekly();
        HookToken moved = std::move(token);  // a moved token hands over the subscription
        EXPECT_FALSE(token.Active());
        EXPECT_TRUE(moved.Active());
        RunWeekly();
    }
    EXPECT_FALSE(hooks.Has(DayTickHook::FinanceWeeklyUpdate));
    RunWeekly();
    // One run under the first token and one under the token it was moved to. The run after the
    // block adds nothing.
    EXPECT_EQ(calls, 2);
}

TEST_F(HookTables, ANewerSubscriberSurvivesTheEndOfTheOneItReplaced) {
    // A new screen's component starts before the old screen's one is destroyed.
    auto& hooks = DayTickHooks::Instance();
    std::vector<std::string> calls;
    // Held through a pointer so that the test can end this token at a chosen moment, after its
    // replacement has subscribed.
    auto old = std::make_unique<HookToken>(hooks.Subscribe(DayTickHook::FinanceWeeklyUpdate, [&] { calls.push_back("old"); }));
    HookToken fresh = hooks.Subscribe(DayTickHook::FinanceWeeklyUpdate, [&] { calls.push_back("new"); });
    EXPECT_FALSE(old->Active());
    // If the end of a replaced token simply emptied the hook, it would remove the new subscriber
    // and the weekly call would reach no one.
    old.reset();
    RunWeekly();
    EXPECT_EQ(calls, (std::vector<std::string>{"new"}));

    DayTickHooks::Clear();  // a cleared table leaves the token inactive and its end harmless
    EXPECT_FALSE(fresh.Active());
    HookToken later = hooks.Subscribe(DayTickHook::FinanceWeeklyUpdate, [&] { calls.push_back("later"); });
    // This token belonged to the entry that was cleared, so its reset must leave the later
    // subscriber in place.
    fresh.Reset();
    RunWeekly();
    EXPECT_EQ(calls.back(), "later");
}

TEST_F(HookTables, ProgressionCallsReachOnlyALivingSubscriber) {
    std::vector<int> xp;
    std::vector<std::string> quests;
    ProgressionHooks::AddXp(5);  // no one subscribed: nothing happens
    ProgressionHooks::ProgressDailyQuest(2, 1, -1);
    {
        HookToken xpHook = ProgressionHooks::Instance().SubscribeAddXp([&](int amount) { xp.push_back(amount); });
        HookToken questHook = ProgressionHooks::Instance().SubscribeDailyQuest([&](int kind, int amount, int office) {
            quests.push_back(std::to_string(kind) + "," + std::to_string(amount) + "," + std::to_string(office));
        });
        EXPECT_TRUE(ProgressionHooks::HasDailyQuests());
        ProgressionHooks::AddXp(3);
        ProgressionHooks::ProgressDailyQuest(10, 10, -1);
    }
    // Both tokens ended with the block, so this 7 must not appear in the list of amounts.
    ProgressionHooks::AddXp(7);
    EXPECT_FALSE(ProgressionHooks::HasDailyQuests());
    EXPECT_EQ(xp, (std::vector<int>{3}));
    EXPECT_EQ(quests, (std::vector<std::string>{"10,10,-1"}));
    // A hook with the tick's own entries in it is untouched by the progression table.
    EXPECT_FALSE(DayTickHooks::Instance().Has(DayTickHook::FinanceWeeklyUpdate));
}

}  // namespace
