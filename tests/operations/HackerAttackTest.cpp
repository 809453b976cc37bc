// The hacker attack: the stake, the staff's automatic defence, the script's words and choices, the bar
// on real time, picks and both outcomes with their timings.
#include "EventsFixture.h"

#include <algorithm>
#include <set>

using HackerAttack = EventsFixture;

namespace {
// The button that offers `word`, or -1.
int ButtonOf(const HackerAttackMiniGame& attack, const std::string& word) {
    // Returns the first index whose text equals `word`, searching from button 0 upwards. The four
    // texts of a round are distinct, so at most one button can match.
    for (int i = 0; i < 4; ++i)
        if (attack.Choices()[static_cast<size_t>(i)] == word) return i;
    return -1;
}
// The lowest index that is neither the right button nor `skip`: with the right button at 0 and
// `skip` 1 it is 2. The default of -1 excludes nothing, as no button has that index, and two
// exclusions out of four buttons always leave one to return.
int WrongButton(const HackerAttackMiniGame& attack, int skip = -1) {
    for (int i = 0; i < 4; ++i)
        if (i != attack.correctButton && i != skip) return i;
    return -1;
}
// Starts an attack of scenario `scenario` with the given stake; the announcement has passed.
void Play(HackerAttackMiniGame& attack, RandomEvents& events, int scenario, std::int64_t stake) {
    // An attack lets go of one pause when it ends. ForceEvent takes that pause itself; a test that
    // calls StartHackersAttack directly must take it first, or the count would not come back to
    // zero.
    events.HoldPause();
    // The first draw of a start picks the scenario. The script is cleared straight after, so that
    // the draws made while playing are ordinary ones again.
    engine::Random::Instance().Script({static_cast<double>(scenario)});
    ASSERT_TRUE(attack.StartHackersAttack(stake));
    engine::Random::Instance().ClearScript();
    attack.Advance(2.75f);
    // A failed ASSERT in a helper leaves only the helper, so the calling test would still run on.
    ASSERT_EQ(attack.CurrentPhase(), HackerAttackMiniGame::Phase::Playing);
}
}  // namespace

TEST_F(HackerAttack, TheStakeIsAShareOfTheBalanceWithinItsBounds) {
    RandomEvents& events = Events();
    // One short of the smallest stake, 10,000: the event refuses, and no pause may be left behind.
    Data::SetLong("Balance", 9'999);
    EXPECT_FALSE(events.ForceEvent(2));
    EXPECT_FALSE(Attack().Running());
    EXPECT_EQ(Pauses(), 0);
    struct Case {
        std::int64_t balance;
        double share;
        std::int64_t stake;
    };
    // 20 % of 10,000 is only 2,000, so the lower bound lifts the stake to 10,000, the whole
    // balance. 5 % of 2,000,000,000 is exactly 100,000,000, and 10 % of 50,000,000 is a plain
    // 5,000,000.
    for (const Case& c : {Case{10'000, 0.2, 10'000}, Case{2'000'000'000, 0.05, 100'000'000}, Case{50'000'000, 0.1, 5'000'000}}) {
        Data::SetLong("Balance", c.balance);
        engine::ScriptedDraws draws{c.share};
        ASSERT_TRUE(events.ForceEvent(2));
        EXPECT_EQ(Attack()._damage, c.stake);
        EXPECT_EQ(Pauses(), 1);  // no panel, but the game is held
        EXPECT_FALSE(events.EventPanelOpen() || events.DilemmaOpen());
        engine::Random::Instance().ClearScript();
        // Lost: the bar fills after the scenario's time once the first pick started it.
        Attack().Advance(2.75f);
        Attack().ClickButton(WrongButton(Attack()));
        // The limit of 60 steps makes a bar that never fills fail in the checks below instead of
        // hanging the run.
        for (int s = 0; s < 60 && Attack().CurrentPhase() == HackerAttackMiniGame::Phase::Playing; ++s) Attack().Advance(1.0f);
        EXPECT_EQ(Data::GetLong("Balance"), c.balance - c.stake);
        EXPECT_EQ(Attack().attackNotDefendedText->GetText(), Cap("attack_not_defended", {CustomMath::FormatInt(c.stake)}));
        // 2.7 s stops just short of the release and the next 0.1 s passes it, so the pair pins the
        // moment to within a tenth of a second.
        Attack().Advance(2.7f);
        EXPECT_EQ(Pauses(), 1);
        Attack().Advance(0.1f);  // 2.75 s after the outcome appeared
        EXPECT_EQ(Pauses(), 0);
        EXPECT_FALSE(Attack().Running());
    }
}

TEST_F(HackerAttack, StaffDefendersTryInListOrder) {
    RandomEvents& events = Events();
    Data::MyEmployees.push_back(Member("Ines Varga"));
    Data::MyEmployees.push_back(Member("Nour Haddad"));
    Data::MyEmployees.push_back(Member("Ada Okafor"));
    // Ines, first in the list, is left without the defending skill and so uses up no draw. The
    // scripted 20 and 19 therefore go to Nour and Ada.
    for (int i : {1, 2}) {
        Data::MyEmployees[static_cast<size_t>(i)].special_skill = 3;
        Data::MyEmployees[static_cast<size_t>(i)].special_skill_value = 19;
    }
    Data::SetLong("Balance", 1'000'000);
    {
        engine::ScriptedDraws draws{0.1, 20, 19};  // the stake; Nour misses (19 < 20); Ada repels (19 >= 19)
        ASSERT_TRUE(events.ForceEvent(2));
    }
    // The defence is settled at the start, before the announcement has run. With a defender the
    // attack goes from the announcement straight to its outcome, without a pick.
    EXPECT_EQ(Attack().Defender(), "Ada Okafor");
    Attack().Advance(2.75f);
    EXPECT_EQ(Attack().attackDefendedText->GetText(), Cap("attack_defended_by", {"Ada Okafor"}));
    Attack().Advance(2.75f);
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(Data::GetLong("Balance"), 1'000'000);

    // One defender of value 19 repels about one attack in five by themself.
    Data::MyEmployees[1].special_skill = -1;
    // The fixed seed makes the count repeatable. One in five of 400 is 80 with a standard
    // deviation of 8, so the bounds below allow three deviations either way, 56 to 104.
    engine::Random::Instance().Seed(1919);
    int repelled = 0;
    for (int attack = 0; attack < 400; ++attack) {
        events.HoldPause();
        ASSERT_TRUE(Attack().StartHackersAttack(0));
        if (!Attack().Defender().empty()) ++repelled;
        // A repelled attack is not in the Playing phase after this, so the loop below is skipped.
        // Otherwise right picks alone run the script to its end.
        Attack().Advance(2.75f);
        while (Attack().CurrentPhase() == HackerAttackMiniGame::Phase::Playing) Attack().ClickButton(Attack().correctButton);
        Attack().Advance(3.0f);
    }
    EXPECT_GT(repelled, 55);
    EXPECT_LT(repelled, 105);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(HackerAttack, TheBarWaitsForTheFirstPickAndWrongPicksCountOncePerButton) {
    RandomEvents& events = Events();
    Play(Attack(), events, 0, 50'000);
    Attack().Advance(1000.0f);
    EXPECT_FLOAT_EQ(Attack().Fill(), 0.0f);
    EXPECT_FALSE(Attack()._attackStarted);
    const int wrong = WrongButton(Attack());
    Attack().ClickButton(wrong);
    Attack().ClickButton(wrong);
    // Two clicks on the same wrong button cost one twentieth of the bar, not two; a different
    // wrong button adds its own.
    EXPECT_FLOAT_EQ(Attack().Fill(), 0.05f);
    EXPECT_EQ(Attack()._wrongAnswers, std::vector<int>{wrong});
    Attack().ClickButton(WrongButton(Attack(), wrong));
    EXPECT_FLOAT_EQ(Attack().Fill(), 0.10f);
    Attack().ClickButton(Attack().correctButton);  // the marks go; the next word's buttons are fresh
    EXPECT_TRUE(Attack()._wrongAnswers.empty());
    EXPECT_EQ(Attack()._id, 1);
    Attack().Advance(3.5f);  // a tenth of scenario 0's 35 s
    // Picks and time fill the same bar: 0.10 from two wrong buttons plus 3.5 / 35 = 0.10 from the
    // clock.
    EXPECT_NEAR(Attack().Fill(), 0.2f, 1e-4);
}

TEST_F(HackerAttack, AWrongPickThatFillsTheBarEndsTheAttackOnTheNextFrame) {
    RandomEvents& events = Events();
    Data::SetLong("Balance", 1'000'000);
    Play(Attack(), events, 3, 60'000);
    Attack().ClickButton(Attack().correctButton);
    // The right pick above started the clock without adding to the bar. 97 % of scenario 3's 38 s
    // leaves it at 0.97, and one wrong pick makes 1.02. The end is only noticed in Advance, so
    // even a step of zero seconds is enough.
    Attack().Advance(38.0f * 0.97f);
    ASSERT_EQ(Attack().CurrentPhase(), HackerAttackMiniGame::Phase::Playing);
    Attack().ClickButton(WrongButton(Attack()));
    EXPECT_EQ(Attack().CurrentPhase(), HackerAttackMiniGame::Phase::Playing);
    Attack().Advance(0.0f);
    EXPECT_EQ(Attack().CurrentPhase(), HackerAttackMiniGame::Phase::Outcome);
    EXPECT_EQ(Data::GetLong("Balance"), 940'000);
    // Picks after the end count for nothing.
    const int id = Attack()._id;
    Attack().ClickButton(Attack().correctButton);
    EXPECT_EQ(Attack()._id, id);
    Attack().Advance(3.0f);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(HackerAttack, ScenarioOneWonInTimeWithItsColouredTranscript) {
    RandomEvents& events = Events();
    Data::SetLong("Balance", 1'000'000);
    events.HoldPause();
    {
        engine::ScriptedDraws draws{1, 4};  // scenario 1, its database "db030195"
        ASSERT_TRUE(Attack().StartHackersAttack(100'000));
    }
    const std::vector<std::string> script = Attack().Script();
    // The prompts and line breaks of the transcript are not words: its eight lines hold 2, 2, 2,
    // 3, 3, 2, 3 and 4 words.
    ASSERT_EQ(script.size(), 21u);
    EXPECT_EQ(script.front(), "cd");
    EXPECT_EQ(script.back(), "db030195");
    // The first colour holds what is already typed, empty here, and the second the word wanted now
    // together with the prompt before it.
    EXPECT_EQ(Attack().inputText->GetText(),
              "<color=\"#8CFF7A\"></color><color=\"#FFFFFF\">> cd</color> path\n> run defence-tool\n> dt start\n"
              "> dt invoke check_system\n> dt disconnect user321834\n> run repair-tool\n> rt start analysis\n"
              "> rt start repair db030195");
    Attack().Advance(2.75f);
    Attack().ClickButton(ButtonOf(Attack(), "cd"));
    Attack().ClickButton(ButtonOf(Attack(), "path"));
    const std::string shown = "<color=\"#8CFF7A\">> cd path\n</color><color=\"#FFFFFF\">> run</color> defence-tool\n> dt start";
    EXPECT_EQ(Attack().inputText->GetText().substr(0, shown.size()), shown);
    // Nineteen words remain, and 19 x 1.3 s is 24.7 s, inside the 30 s.
    for (size_t i = 2; i < script.size(); ++i) {
        Attack().Advance(1.3f);  // 21 words in 30 s
        Attack().ClickButton(ButtonOf(Attack(), script[i]));
    }
    EXPECT_EQ(Attack().CurrentPhase(), HackerAttackMiniGame::Phase::Outcome);
    EXPECT_EQ(Attack().attackDefendedText->GetText(), Cap("attack_defended"));
    // "</color>" is 8 characters long, so the last tag closes the whole text. With no white left,
    // no word is still waiting.
    EXPECT_EQ(Attack().inputText->GetText().rfind("</color>"), Attack().inputText->GetText().size() - 8);
    EXPECT_EQ(Attack().inputText->GetText().find("#FFFFFF"), std::string::npos);
    EXPECT_EQ(Data::GetLong("Balance"), 1'000'000);
    Attack().Advance(2.7f);
    EXPECT_EQ(Pauses(), 1);
    Attack().Advance(0.1f);
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(HackerAttack, AListsFirstWordIsOfferedOnlyWhenItIsTheRightOneAndBitStringsChange) {
    RandomEvents& events = Events();
    std::set<std::vector<std::string>> bitScripts;
    for (int round = 0; round < 10; ++round) {
        for (int scenario = 0; scenario < HackerAttackMiniGame::Scenarios; ++scenario) {
            Play(Attack(), events, scenario, 0);
            const std::vector<std::string> script = Attack().Script();
            if (scenario == 2) bitScripts.insert(script);
            for (size_t word = 0; word < script.size(); ++word) {
                const auto& choices = Attack().Choices();
                std::set<std::string> distinct(choices.begin(), choices.end());
                EXPECT_EQ(distinct.size(), 4u);
                EXPECT_EQ(choices[static_cast<size_t>(Attack().correctButton)], script[word]);
                for (int b = 0; b < 4; ++b) {
                    if (b != Attack().correctButton) {
                        // Index 0 is the first word of the list the choices come from; among wrong
                        // buttons it would give away a word that is meant to appear only as the
                        // answer.
                        EXPECT_NE(Attack().ChoiceIndexes()[static_cast<size_t>(b)], 0) << script[word];
                    }
                }
                Attack().ClickButton(Attack().correctButton);
            }
            Attack().Advance(3.0f);
        }
    }
    // Ten rounds may repeat a bit string by chance, so more than five different scripts are asked
    // for, not ten.
    EXPECT_GT(bitScripts.size(), 5u);
    EXPECT_EQ(Pauses(), 0);
}
