// The dilemmas: questions, answers and their three endings (close, result, a refused payment that
// leaves the answers open), weight changes, and the identity checks of the member or system asked about.
#include "EventsFixture.h"

#include "market/FinanceController.h"
#include "support/RealInput.h"

using RandomEventsDilemmas = EventsFixture;

// Answer 2 raises each price by half and answer 3 doubles it, and the product that is multiplied
// first is what needs the wide integer: 20,000,000 x 150 is 3,000,000,000, already above the
// 2,147,483,647 of a signed 32-bit int. The odd price 999 checks the rounding, as 1,498.5 must be
// stored as 1,498. A popularity of 5 must end at 1, so a weak product keeps a little instead of
// reaching zero or less.
TEST_F(RandomEventsDilemmas, CrisisPricesAreRaisedInSixtyFourBits) {
    RandomEvents& events = Events();
    TimeController::Year = 2014;
    Sell(0, 0, 999, 40);
    Sell(1, 1, 20'000'000, 5);  // x 200 overflows 32 bits
    ASSERT_TRUE(events.ForceEvent(8));
    EXPECT_EQ(events.DilemmaAnswers(), 4);
    EXPECT_EQ(events.dilemmaButtonTexts[2]->GetText(), Cap("increase_by", {"50"}));
    events.ClickDilemmaButton(2);
    EXPECT_FALSE(events.DilemmaOpen());
    EXPECT_EQ(Data::GetInt("SmartphonePrice0"), 1'498);
    EXPECT_EQ(Data::GetInt("SmartphonePopularity0"), 20);
    EXPECT_EQ(Data::GetInt("TabletPrice1"), 30'000'000);
    EXPECT_EQ(Data::GetInt("TabletPopularity1"), 1);
    EXPECT_EQ(Pauses(), 0);
    // The timer is cleared before the same event is forced again, so the second crisis does not
    // start on top of the first. The prices are not reset, so the doubling works on the already
    // raised 30,000,000 and gives 60,000,000.
    Data::SetInt("CrysisTimer", 0);
    ASSERT_TRUE(events.ForceEvent(8));
    events.ClickDilemmaButton(3);
    EXPECT_EQ(Data::GetInt("TabletPrice1"), 60'000'000);
}

// Refusing the patch costs popularity and rating at once, while accepting it writes the amount of
// patch work to be done. Both answers need the system to be on sale still when the button is
// pressed, which the last part checks.
TEST_F(RandomEventsDilemmas, AnOperatingSystemBugRefusedOrPatched) {
    RandomEvents& events = Events();
    Data::SetInt("OSAmount", 1);
    Sell(3, 0);
    Data::SetString("OSName0", "Nimbus OS 2");
    struct Case {
        int popularity;
        float rating;
        int popularityAfter;
        float ratingAfter;
    };
    // The first case takes a flat loss: 60 - 25 = 35 and 9 - 2 = 7. The same subtraction would
    // bring the second case to -5 and 0, so the weak system loses a share instead: 20 becomes 10,
    // and 2 / 1.5 is 1.3333.
    for (const Case& c : {Case{60, 9, 35, 7}, Case{20, 2, 10, 1.3333334f}}) {
        Data::SetInt("OSPopularity0", c.popularity);
        Data::SetFloat("OSRating0", c.rating);
        ASSERT_TRUE(events.ForceEvent(9));
        EXPECT_EQ(Question(events), Cap("os_bug_event", {"Nimbus OS 2"}));
        events.ClickDilemmaButton(0);
        EXPECT_EQ(Data::GetInt("OSPopularity0"), c.popularityAfter);
        EXPECT_FLOAT_EQ(Data::GetFloat("OSRating0"), c.ratingAfter);
    }
    // The work for the patch follows the system's technology rate: 400 gives 200.
    Data::SetInt("OSTechnologyRate0", 400);
    ASSERT_TRUE(events.ForceEvent(9));
    events.ClickDilemmaButton(1);
    EXPECT_EQ(Data::GetInt("OSPatchNeeded"), 200);
    // The system is no longer on sale when the answer comes: the dilemma just closes.
    Data::DeleteInt("OSPatchNeeded");
    ASSERT_TRUE(events.ForceEvent(9));
    // The sale ends between the question and the answer. The handler has to look the system up
    // again, or it would order a patch for something no longer sold; the deleted key must still
    // read 0 afterwards.
    Data::SetInt("Sellings", 0);
    events.ClickDilemmaButton(1);
    EXPECT_FALSE(events.DilemmaOpen());
    EXPECT_EQ(Data::GetInt("OSPatchNeeded"), 0);
}

// The first scripted draw picks the member and the second decides whether the offer is accepted.
// The second is consumed when the button is clicked, so the script has to stay alive over both
// ForceEvent and ClickDilemmaButton.
TEST_F(RandomEventsDilemmas, AnEmployeeWhoWantsToQuit) {
    RandomEvents& events = Events();
    Data::MyEmployees.push_back(Member("Ines Varga", 100'000));
    Data::MyEmployees.push_back(Member("Tomasz Brandt", 14'500'000));
    {
        engine::ScriptedDraws draws{1, 75};  // the second member; 75 is not below 100 - 25: accepted
        ASSERT_TRUE(events.ForceEvent(10));
        EXPECT_EQ(Question(events), Cap("employee_quit_event", {"Tomasz Brandt", "60", "60", "14,500,000"}));
        events.ClickDilemmaButton(0);
    }
    // Salaries stop at 15,000,000, so a member at 14,500,000 gains only the remaining 500,000
    // whatever the percentage offered.
    EXPECT_EQ(Data::MyEmployees[1].salary, 15'000'000);
    EXPECT_TRUE(events.DilemmaResultMode());
    EXPECT_EQ(Question(events), Cap("employee_agree_salary_increase", {"Tomasz Brandt"}));
    events.CloseDilemma();
    {
        engine::ScriptedDraws draws{0, 39};  // 39 < 100 - 60: refused even at +30 %
        ASSERT_TRUE(events.ForceEvent(10));
        events.ClickDilemmaButton(2);
    }
    // A refused member is erased, which moves Tomasz Brandt from index 1 to index 0. Any index
    // kept across an answer would now mean another person.
    ASSERT_EQ(Data::MyEmployees.size(), 1u);
    EXPECT_EQ(Data::MyEmployees[0].name, "Tomasz Brandt");
    events.CloseDilemma();
    // The member asked about is gone before the answer (another took the place): nobody leaves.
    Data::MyEmployees.push_back(Member("Ada Okafor"));
    {
        engine::ScriptedDraws draws{0};
        ASSERT_TRUE(events.ForceEvent(10));
    }
    // Ada Okafor slides into index 0, the place of the member the question was about. A check of
    // the index alone would still pass and dismiss her; the identity has to be compared too, and
    // on a mismatch the dilemma closes without a result.
    Data::MyEmployees.erase(Data::MyEmployees.begin());
    events.ClickDilemmaButton(3);
    EXPECT_FALSE(events.DilemmaOpen());
    EXPECT_EQ(Data::MyEmployees.size(), 1u);
}

TEST_F(RandomEventsDilemmas, CharityFansHaveAFloorAndACap) {
    RandomEvents& events = Events();
    // The donation of 500,000 is the same both times, but the gain in fans depends on how many
    // there are. 30,000 fans get the floor of 5,000 and 10,000,000 get the cap of 50,000, so
    // neither a tiny nor a huge following distorts the reward.
    for (std::int64_t fans : {30'000LL, 10'000'000LL}) {
        Data::SetLong("Balance", 10'000'000);
        Data::SetLong("Fans", fans);
        ASSERT_TRUE(events.ForceEvent(11));
        events.ClickDilemmaButton(0);
        EXPECT_EQ(Data::GetLong("Balance"), 9'500'000);
        EXPECT_EQ(Data::GetLong("Fans") - fans, fans < 1'000'000 ? 5'000 : 50'000);
        events.CloseDilemma();
    }
}

// Each answer changes how likely the next leak is by rewriting the event's own weight. The loss is
// taken when the event starts and the price of the answer only on the click, so the two are
// checked apart.
TEST_F(RandomEventsDilemmas, TheDataLeaksWeightAfterEachAnswer) {
    RandomEvents& events = Events();
    Staff(4);
    struct Case {
        int answer;
        std::vector<double> draws;  // after the loss's share
        int weight;                 // from 10
        std::int64_t paid;          // after the loss
    };
    // With a starting weight of 10, the failed investigation adds ceil(1.5 x 10) = 15 and gives
    // 25, the police give 3 x 10 = 30 and doing nothing gives 4 x 10 = 40. Only the security
    // answer brings the weight to 0, for 10,000,000.
    const Case cases[] = {{0, {3}, 25, 1'000'000},            // the investigation fails: + ceil(1.5 w)
                          {1, {}, 30, 0},                      // the police: 3 w
                          {2, {}, 0, 10'000'000},              // security: never again
                          {3, {}, 40, 0}};                     // nothing: 4 w
    for (const Case& c : cases) {
        Data::SetLong("Balance", 100'000'000);
        // The previous round's answer has changed the weight, so it goes back to 10 before each
        // case; otherwise the factors would multiply up from one case to the next.
        events.SetWeight(12, 10);
        {
            // The drawn share of 0.02 takes 2,000,000 of the 100,000,000, which leaves the
            // 98,000,000 that later payments are measured from.
            engine::ScriptedDraws draws{0.02};
            ASSERT_TRUE(events.ForceEvent(12));
        }
        EXPECT_EQ(Data::GetLong("Balance"), 98'000'000);
        EXPECT_EQ(Question(events), Cap("data_leak_event", {"2,000,000"}));
        for (double d : c.draws) engine::Random::Instance().Script({d});
        events.ClickDilemmaButton(c.answer);
        engine::Random::Instance().ClearScript();
        EXPECT_EQ(events.chances[12], c.weight) << c.answer;
        // The weight lives both in the running object and in the saved array, and an answer must
        // update both, or a reload would bring the old weight back.
        EXPECT_EQ(Data::GetIntArray("EventChances")[12], c.weight);
        EXPECT_EQ(98'000'000 - Data::GetLong("Balance"), c.paid);
        events.CloseDilemma();
        EXPECT_EQ(Pauses(), 0);
    }
    // A found culprit pays compensation and leaves.
    events.SetWeight(12, 10);
    {
        engine::ScriptedDraws draws{0.02, 4, 2, 1};  // the loss; 60 %; 200,000; the second member
        ASSERT_TRUE(events.ForceEvent(12));
        // The name is copied before the click because a found culprit is erased from the list,
        // after which index 1 is somebody else.
        const std::string culprit = Data::MyEmployees[1].name;
        events.ClickDilemmaButton(0);
        EXPECT_EQ(Question(events), Cap("leak_investigation_success", {culprit, "200,000"}));
    }
    EXPECT_EQ(Data::MyEmployees.size(), 3u);
    // Success leaves the weight at 10, unlike the failed investigation above.
    EXPECT_EQ(events.chances[12], 10);
}

TEST_F(RandomEventsDilemmas, TheCertificateIsForGoodAndRaisesEveryLinesSales) {
    RandomEvents& events = Events();
    // The multiplier is read before the certificate is bought, as the check is on the increase and
    // not on an absolute figure that depends on other conditions.
    const double before = FinanceController::GetMultipliers(2, 1);
    Data::SetLong("Balance", 60'000'000);
    Data::SetLong("Fans", 1'000'000);
    ASSERT_TRUE(events.ForceEvent(17));
    {
        // The draw of 10 is a percentage of the fans: 1,000,000 gain 100,000. The certificate
        // itself costs 50,000,000, and its weight falls to 0 so that it cannot be offered again.
        engine::ScriptedDraws draws{10};
        events.ClickDilemmaButton(1);
    }
    EXPECT_EQ(Data::GetLong("Balance"), 10'000'000);
    EXPECT_EQ(Data::GetLong("Fans"), 1'100'000);
    EXPECT_EQ(events.chances[17], 0);
    EXPECT_EQ(Data::GetIntArray("EventChances")[17], 0);
    EXPECT_GT(FinanceController::GetMultipliers(2, 1), before + 0.01);
    EXPECT_FLOAT_EQ(Data::GetFloat("EcologyMultiplier"), 0.05f);
}

TEST_F(RandomEventsDilemmas, AStrikeThreatNeverTouchesTheFirstMember) {
    RandomEvents& events = Events();
    // These draws are not scripted, so the rounds repeat the random choice of who leaves. Each
    // starts from a fresh staff of 30, since the losses of one to four members would otherwise add
    // up and break the bounds below.
    for (int round = 0; round < 20; ++round) {
        Data::MyEmployees.clear();
        Staff(30);
        Data::SetLong("Balance", 10'000'000);
        ASSERT_TRUE(events.ForceEvent(18));
        events.ClickDilemmaButton(3);
        EXPECT_EQ(Data::MyEmployees[0].name, "Member 0");
        EXPECT_GE(Data::MyEmployees.size(), 26u);
        EXPECT_LE(Data::MyEmployees.size(), 29u);
        events.CloseDilemma();
    }
    // Half the demand, accepted: every salary rises by it, in 64 bits up to the cap.
    Data::MyEmployees.clear();
    Staff(30);
    Data::MyEmployees[0].salary = 14'400'000;
    // Offering half of the demanded 50 % gives 25 %. The first member would reach 18,000,000 and
    // is held at 15,000,000; the second goes from 100,000 to 125,000.
    engine::ScriptedDraws draws{5, 1};  // 50 %, then the offer of 25 % is taken
    ASSERT_TRUE(events.ForceEvent(18));
    events.ClickDilemmaButton(2);
    EXPECT_EQ(Question(events), Cap("employees_strike_finished", {"25"}));
    EXPECT_EQ(Data::MyEmployees[0].salary, 15'000'000);
    EXPECT_EQ(Data::MyEmployees[1].salary, 125'000);
}

TEST_F(RandomEventsDilemmas, TeamBuildingIdlesTheStaffAndNeverLowersASkill) {
    RandomEvents& events = Events();
    Staff(10);
    // Three members cover the three outcomes: one stops at a potential of 90, one already above
    // the potential keeps 95, and an ordinary one ends at 60. Simply clamping to the potential
    // would cut the second from 95 to 60.
    Data::MyEmployees[0].development = 80;
    Data::MyEmployees[0].development_potential = 90;
    Data::MyEmployees[1].researching = 95;  // above its potential of 60: hired late in life
    // The balance equals the price exactly, so this also checks that a payment which empties the
    // account is accepted.
    Data::SetLong("Balance", 1'000'000);
    ASSERT_TRUE(events.ForceEvent(23));
    EXPECT_EQ(Question(events), Cap("teambuilding_event", {"1,000,000"}));
    events.ClickDilemmaButton(1);
    EXPECT_FALSE(events.DilemmaOpen());
    EXPECT_EQ(Data::GetLong("Balance"), 0);
    EXPECT_EQ(Data::GetInt("TeambuildingTimer"), 14);
    // The timer falls by one each day, and the skills are checked after the fourteenth update, the
    // one that shows the closing event.
    for (int day = 0; day < 14; ++day) events.DailyUpdate();
    EXPECT_EQ(EventShown(events), Cap("teambuilding_ended"));
    EXPECT_FLOAT_EQ(Data::MyEmployees[0].development, 90);
    EXPECT_FLOAT_EQ(Data::MyEmployees[1].researching, 95);
    EXPECT_FLOAT_EQ(Data::MyEmployees[2].development, 60);
}

// Every refused payment leaves the dilemma open with its answers, pressed at the button's centre.
TEST_F(RandomEventsDilemmas, ARefusedPaymentLeavesTheAnswersOpen) {
    struct Case {
        int event;
        int answer;
        const char* name;
    };
    const Case cases[] = {{13, 3, "exhibition"}, {19, 3, "conference"},    {20, 3, "start-up"}, {17, 1, "certificate"},
                          {11, 2, "charity"},    {12, 0, "investigation"}, {23, 1, "team building"}};
    RealInput input;
    RandomEvents& events = Events(input);
    Staff(10);
    for (const Case& c : cases) {
        // The previous case ends with an empty balance, so money and fans are restored first. The
        // event has to start while the company can afford it, as the refusal under test comes from
        // the click.
        Data::SetLong("Balance", 500'000'000);
        Data::SetLong("Fans", 2'000'000);
        ASSERT_TRUE(events.ForceEvent(c.event)) << c.name;
        input.Seconds(0.5f);
        Data::SetLong("Balance", 0);  // spent before the answer
        const std::string question = Question(events);
        input.Click(RealInput::Find("RandomEvents/DilemmaPanel/Panel/Answer" + std::to_string(c.answer)));
        input.Seconds(0.3f);
        EXPECT_TRUE(events.DilemmaOpen()) << c.name;
        EXPECT_EQ(events.DilemmaAnswers(), events._events[static_cast<size_t>(c.event)].DilemmaVariants) << c.name;
        EXPECT_EQ(Question(events), question) << c.name;
        EXPECT_EQ(Data::GetLong("Balance"), 0) << c.name;
        // The refused click must neither release the dilemma's pause nor take another one; the
        // count goes back to 0 only after a valid answer.
        EXPECT_EQ(Pauses(), 1) << c.name;
        // The money warning is closed first so that Escape reaches the dilemma and not the panel
        // above it.
        shell::UIController::Instance->CloseNotEnoughMoneyPanel();
        input.Tap(engine::Key::Escape);  // Cancel never closes a dilemma that shows its answers
        input.Seconds(0.5f);
        EXPECT_TRUE(events.DilemmaOpen()) << c.name;
        events.ClickDilemmaButton(0);  // the answer that costs nothing
        // The free answer may close the dilemma directly or leave a result on screen, depending on
        // the event, so both endings are handled before the pause is checked.
        if (events.DilemmaOpen()) events.CloseDilemma();
        input.Seconds(0.5f);
        EXPECT_EQ(Pauses(), 0) << c.name;
    }
}

TEST_F(RandomEventsDilemmas, ResultModeClosesWithTheKeysAndTheSpeedsWaitMeanwhile) {
    RealInput input;
    RandomEvents& events = Events(input);
    Data::SetLong("Balance", 20'000'000);
    ASSERT_TRUE(events.ForceEvent(11));
    input.Seconds(0.5f);
    input.Tap(engine::Key::Num2);  // the speed keys wait under the panel
    input.Frames(2);
    EXPECT_EQ(TimeController::TactSpeed, 0);
    // A press may only put the focus on the first answer, so up to three are allowed. The loop
    // stops as soon as the result shows, because one more Return would press the close button that
    // now holds the focus.
    for (int press = 0; press < 3 && !events.DilemmaResultMode(); ++press) {
        input.Tap(engine::Key::Return);  // the keys start on the first answer: donate 500,000
        input.Seconds(0.3f);
    }
    ASSERT_TRUE(events.DilemmaResultMode());
    EXPECT_EQ(Data::GetLong("Balance"), 19'500'000);
    EXPECT_EQ(RealInput::Selected(), events.dilemmaCloseButton->Owner());
    input.Tap(engine::Key::Escape);
    input.Seconds(0.6f);
    EXPECT_FALSE(events.DilemmaOpen());
    EXPECT_EQ(Pauses(), 0);
    // The same key now sets the speed, which shows that the panel held it back earlier and that
    // the binding itself works.
    input.Tap(engine::Key::Num2);
    input.Frames(2);
    EXPECT_EQ(TimeController::TactSpeed, 1);
}
