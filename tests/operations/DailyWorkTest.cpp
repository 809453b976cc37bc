/*
 * Checks what one working day does to the staff: points produced, energy lost, holidays, studies,
 * cooldowns and skill changes. Most tests hire members, open development slots and call the daily
 * update directly, then read the last day's totals, the stored counters and the member records.
 * Scripted draws replace the random numbers where an exact result is needed, and they must be
 * listed in the order in which the day consumes them. The last test goes through the clock
 * instead, because the timers that stop the staff take effect there.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>
#include <vector>

#include "StaffFixture.h"
#include "core/TimeController.h"
#include "shell/Office.h"
#include "shell/UIController.h"
#include "support/PlayDays.h"

namespace {

// The office picture as a list of the markers it was asked for.
class RecordingOffice : public shell::Office {
public:
    // The defaulted comparison lets a test check a whole marker at once.
    struct Points {
        int desk, dev, res;
        bool operator==(const Points&) const = default;
    };
    std::vector<Points> points;
    void GeneratePoints(int desk, int devAmount, int resAmount) override { points.push_back({desk, devAmount, resAmount}); }
};

// A desktop, a recording office and the staff, built without a clock so that a test decides when a
// day passes. The desktop must be awake and hold the office before the staff starts; the teardown
// takes them down in the opposite order.
class DailyWork : public StaffFixture {
protected:
    void SetUp() override {
        StaffFixture::SetUp();
        desktop_.Awake();
        desktop_.office = &office_;
        staff_.Awake();
        staff_.Start();
    }
    void TearDown() override {
        staff_.OnDestroy();
        desktop_.OnDestroy();
        StaffFixture::TearDown();
    }
    // Runs the staff's day alone: the date does not move and no other daily work takes place.
    void Day() { staff_.DailyUpdate(); }
    shell::UIController desktop_;
    RecordingOffice office_;
    Employees staff_;
};

TEST_F(DailyWork, DevelopmentPointsGoToThePatchTheOrderOrTheActiveSlots) {
    // One member of development 70 with full energy: 70^0.75 / 5.5 x teamFactor a day.
    Hire(Member(70, 70));
    Day();  // no development, no patch, no order: nothing is produced, though the day is worked
    EXPECT_FLOAT_EQ(staff_.LastDay().development, 0.0f);
    EXPECT_FALSE(Data::HasInt("DevelopmentGenerated0"));
    EXPECT_LT(Data::MyEmployees[0].energy, 100.0f);

    OpenSlot(0, 1000);
    // 70^0.75 is about 24.2; 24.2 / 5.5 x 1.25 = 5.5. The slot stores whole points and the
    // fraction is not carried over, so two such days give 10 and not 11.
    Day();  // a staff of one on one development: team factor 1.25, the worked example's 5.5 a day
    EXPECT_NEAR(staff_.LastDay().development, 5.5f, 0.01f);
    EXPECT_EQ(Generated(0), 5);

    // The patch needs 8 and gets 5 on the first day. The second day completes it and removes both
    // keys, but the points left over are lost, not passed on to the slot.
    Data::SetInt("OSPatchNeeded", 8);
    Day();
    EXPECT_EQ(Data::GetInt("OSPatchGenerated"), 5);
    EXPECT_EQ(Generated(0), 5);  // the patch takes everything
    Day();
    EXPECT_FALSE(Data::HasInt("OSPatchNeeded"));
    EXPECT_FALSE(Data::HasInt("OSPatchGenerated"));
    EXPECT_EQ(Generated(0), 5);
    Day();
    EXPECT_EQ(Generated(0), 10);  // the developments resume the day after

    // One day's 5 points are exactly enough, so the reward is paid and the order's keys are
    // removed on the same day, again with nothing for the slot.
    Data::SetInt("GovernmentalOrderNeeded", 5);
    Data::SetLong("GovernmentalOrderReward", 7'000'000);
    const std::int64_t balance = Data::GetLong("Balance");
    Day();
    EXPECT_EQ(Data::GetLong("Balance"), balance + 7'000'000);
    EXPECT_FALSE(Data::HasInt("GovernmentalOrderNeeded"));
    EXPECT_FALSE(Data::HasInt("GovernmentalOrderGenerated"));
    EXPECT_EQ(Generated(0), 10);
    EXPECT_EQ(desktop_.QueuedNotifications(), 1u);
}

TEST_F(DailyWork, SharesAreEqualTheRemainderLostAndPausedSlotsCountForNothing) {
    Hire(Member(70, 70));
    for (int i = 0; i < 4; ++i) OpenSlot(i, 1000);
    // A paused slot neither receives points nor counts in the divisor or the team factor. Shared
    // among four, the 6 points would give just 1 each.
    Data::SetBool("DevelopmentPaused2", true);
    Day();
    // t = 3: team factor 1.2 + 0.25; 24.2 / 5.5 x 1.45 = 6.38 -> 6, a third each
    EXPECT_EQ(Generated(0), 2);
    EXPECT_EQ(Generated(1), 2);
    EXPECT_EQ(Generated(2), 0);
    EXPECT_EQ(Generated(3), 2);
}

TEST_F(DailyWork, ASlotReachingItsNeedIsFinishedAtItsNeed) {
    std::vector<std::string> quests;
    // The handler writes into the local list above. Locals are destroyed in reverse order, so the
    // token goes before the list does.
    auto token = ProgressionHooks::Instance().SubscribeDailyQuest(
        [&](int kind, int amount, int office) { quests.push_back(std::to_string(kind) + "," + std::to_string(amount) + "," + std::to_string(office)); });
    Hire(Member(70, 70));
    OpenSlot(0, 8, 2);
    Day();
    EXPECT_FALSE(Data::GetBool("DevelopmentFinished0"));
    // 5 + 5 would be 10, but the count stops at 8. The quest reports kind 0, amount 1 and the
    // slot's office, 2, and the third day must not report it again.
    Day();
    EXPECT_EQ(Generated(0), 8);  // never more than the need
    EXPECT_TRUE(Data::GetBool("DevelopmentFinished0"));
    EXPECT_EQ(quests, (std::vector<std::string>{"0,1,2"}));
    Day();
    EXPECT_EQ(Generated(0), 8);
    EXPECT_EQ(quests.size(), 1u);
}

TEST_F(DailyWork, TwoMembersShareTheStaffDivisor) {
    Hire(Member(70, 70));
    Hire(Member(70, 70));
    OpenSlot(0, 1000);
    Day();
    // no bonus for one member; each 4.40 / 2^0.15
    EXPECT_NEAR(staff_.LastDay().development, 2 * 4.4f / std::pow(2.0f, 0.15f), 0.01f);
    // 2 x 4.4 / 1.11 is about 7.93, and the fraction is cut off, not rounded.
    EXPECT_EQ(Generated(0), 7);
}

TEST_F(DailyWork, TirednessUsesTheEnergyBeforeTheDaysLoss) {
    // With the threshold at 20 a tired member would be sent on holiday after the first case, and
    // the cases after it would measure a day without work.
    Data::SetIntSetting("AutoVacation", 0);  // the app's start wrote 20
    OpenSlot(0, 100000);
    Hire(Member(70, 70));
    Day();
    const float rested = staff_.LastDay().development;
    struct Case {
        float energy, share;
    };
    // Zero energy leaves a tenth of the power, 9.9 a fifth, 10 to 19.9 a third, 29.9 a half, and
    // 30 or more all of it. At exactly 30 the day's loss takes the energy below the limit, yet the
    // day counts in full, because the power is worked out first.
    for (Case c : {Case{0.0f, 0.1f}, Case{9.9f, 0.2f}, Case{10.0f, 1 / 3.0f}, Case{19.9f, 1 / 3.0f}, Case{29.9f, 0.5f},
                   Case{30.0f, 1.0f}, Case{30.1f, 1.0f}}) {
        Data::MyEmployees[0].energy = c.energy;
        Day();
        EXPECT_NEAR(staff_.LastDay().development, rested * c.share, 1e-4f) << c.energy;
        EXPECT_GE(Data::MyEmployees[0].energy, 0.0f);
    }
}

TEST_F(DailyWork, APowerBoostActsFromTheNextDayAndAFreshScreenStartsAtOne) {
    Employee& boost = Hire(Member(70, 70, 30));
    // The value is a percentage: 19 leaves 0.81 of the energy loss. The record is filled in before
    // the next Hire, which may move the stored members.
    boost.special_skill = 2;
    boost.special_skill_value = 19;
    Hire(Member(70, 70, 30));
    EXPECT_FLOAT_EQ(staff_.TeamEnergyMult(), 1.0f);
    {
        engine::ScriptedDraws draws{0.01, 0.01};  // the two energy losses: 0.01 x 40 at a multiplier of 1
        Day();
    }
    EXPECT_FLOAT_EQ(Data::MyEmployees[1].energy, 99.6f);
    EXPECT_FLOAT_EQ(staff_.TeamEnergyMult(), 0.81f);
    {
        engine::ScriptedDraws draws{0.01, 0.01};
        Day();
    }
    // The multiplier found on the first day applies on the second: the loss of 0.4 becomes 0.324.
    // It lives in the staff object and is not stored, so a newly started one is back at 1.
    EXPECT_NEAR(Data::MyEmployees[1].energy, 99.6f - 0.4f * 0.81f, 1e-4f);
    Employees loaded;
    loaded.Start();
    EXPECT_FLOAT_EQ(loaded.TeamEnergyMult(), 1.0f);
    loaded.OnDestroy();
}

TEST_F(DailyWork, HolidaysStudiesAndCooldowns) {
    Employee& away = Hire(Member());
    away.holiday_total = 2;
    away.research_cooldown = 1;
    away.energy = 100;
    away.study_cooldown = 3;
    Employee& student = Hire(Member(50, 50));
    student.study = 0;
    student.study_value = 5;
    // With 6 of 7 days spent, this day completes the study: the value is added to development
    // (study 0) or, for the next member, to researching (study 1), and the counters are cleared.
    student.study_spent = 6;
    student.study_needed = 7;
    Employee& broken = Hire(Member(50, 50));
    broken.study = 1;
    broken.study_value = 3;
    broken.study_needed = 0;  // a damaged save: ends on its first day
    OpenSlot(0, 1000);
    Day();
    const Employee& a = Data::MyEmployees[0];
    EXPECT_EQ(a.holiday_spent, 1);
    EXPECT_EQ(a.research_cooldown, 1);  // kept through the holiday
    EXPECT_FLOAT_EQ(a.energy, 100.0f);
    EXPECT_EQ(a.study_cooldown, 2);     // counts down whatever the member does
    const Employee& s = Data::MyEmployees[1];
    EXPECT_FLOAT_EQ(s.development, 55.0f);
    EXPECT_EQ(s.study, -1);
    EXPECT_EQ(s.study_spent, 0);
    EXPECT_EQ(s.study_needed, 0);
    EXPECT_LT(s.energy, 100.0f);        // the last study day still tires
    EXPECT_FLOAT_EQ(Data::MyEmployees[2].researching, 53.0f);
    EXPECT_FLOAT_EQ(staff_.LastDay().development, 0.0f);  // nobody worked
    // The second day ends the holiday but is still part of it, so the research cooldown stays at 1
    // until the third day, when it runs out, research is done and a new cooldown is drawn.
    Day();
    EXPECT_EQ(Data::MyEmployees[0].holiday_total, 0);  // back
    EXPECT_EQ(Data::MyEmployees[0].holiday_spent, 0);
    EXPECT_GT(staff_.LastDay().development, 0.0f);     // the students work again
    EXPECT_EQ(Data::MyEmployees[0].research_cooldown, 1);
    Day();  // the first working day goes on with the countdown
    EXPECT_GE(Data::MyEmployees[0].research_cooldown, 4);
    EXPECT_GT(staff_.LastDay().research, 0.0f);
}

TEST_F(DailyWork, AutomaticHolidays) {
    Employee& tired = Hire(Member(70, 70, 40));
    tired.energy = 20.5f;
    Data::SetIntSetting("AutoVacation", 0);
    Day();
    EXPECT_EQ(Data::MyEmployees[0].holiday_total, 0);  // off: however low the energy
    Data::MyEmployees[0].energy = 1;
    Day();
    EXPECT_EQ(Data::MyEmployees[0].holiday_total, 0);
    Data::MyEmployees[0].energy = 20.5f;
    Data::SetIntSetting("AutoVacation", 20);
    {
        // The loss is 0.01 x 50 at age 40, where age 30 gave 0.01 x 40. Landing exactly on the
        // threshold is enough to start the holiday.
        engine::ScriptedDraws draws{0.01};  // 20.5 - 0.5 = 20
        Day();
    }
    // Whole-number division: 4000 / 350 gives 11 days. The energy is refilled when the holiday
    // starts, not when it ends.
    EXPECT_EQ(Data::MyEmployees[0].holiday_total, 80 * 50 / 350);
    EXPECT_FLOAT_EQ(Data::MyEmployees[0].energy, 100.0f);
}

TEST_F(DailyWork, SkillsGrowTowardsThePotentialAndShrinkPastSeventy) {
    Employee& young = Hire(Member(50, 50, 30));
    young.development_potential = 60;
    Employee& old = Hire(Member(50, 50, 75));
    old.development_potential = 60;
    // The draws are not scripted here, so the checks look at the direction of the change and not
    // at its size. The older member shrinks although the potential is still above the skill.
    for (int i = 0; i < 10; ++i) Day();
    EXPECT_GT(Data::MyEmployees[0].development, 50.0f);
    EXPECT_LT(Data::MyEmployees[1].development, 50.0f);
    EXPECT_FLOAT_EQ(Data::MyEmployees[0].researching, 50.0f);  // at its potential: no growth
}

TEST_F(DailyWork, ShownPointsRoundApartFromTheTotal) {
    // Five members of about 0.4 research points each: markers of 0, and 2 points added.
    for (int i = 0; i < 5; ++i) {
        Employee& e = Hire(Member(50, 3.25f));
        e.research_cooldown = 1;
    }
    Data::SetInt("ResearchPoints", 10);
    {
        // Three draws for each member: the second is the new cooldown, checked as 4 below, and the
        // third the energy loss.
        engine::ScriptedDraws draws{1.0, 4, 0.01, 1.0, 4, 0.01, 1.0, 4, 0.01, 1.0, 4, 0.01, 1.0, 4, 0.01};
        Day();
    }
    EXPECT_NEAR(staff_.LastDay().research, 2.0f, 0.01f);
    // The fractions are summed before rounding: 5 x 0.4 adds 2 points. Adding the rounded markers
    // would give 0.
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 12);
    EXPECT_EQ(Data::GetInt("MonthlyRPEarned"), 2);
    ASSERT_EQ(office_.points.size(), 5u);
    for (int d = 0; d < 5; ++d) EXPECT_EQ(office_.points[static_cast<size_t>(d)], (RecordingOffice::Points{d, 0, 0}));
    for (const Employee& e : Data::MyEmployees) EXPECT_EQ(e.research_cooldown, 4);
}

TEST_F(DailyWork, ANegativeSkillGivesNoPowerAndNoNaN) {
    // std::pow of a negative base with a fractional exponent is NaN, which would spread into the
    // day's totals, so such a skill has to count as zero.
    Employee& e = Hire(Member(-5, -5));
    e.research_cooldown = 1;
    OpenSlot(0, 1000);
    Day();
    EXPECT_FLOAT_EQ(staff_.LastDay().development, 0.0f);
    EXPECT_FALSE(std::isnan(staff_.LastDay().research));
    EXPECT_FALSE(std::isnan(Data::MyEmployees[0].energy));
}

TEST_F(DailyWork, DamagedCountersEndTheirHolidayOrStudyInsteadOfWrapping) {
    Employee& away = Hire(Member());
    // Adding a day to the largest int, or taking one from the smallest, overflows, which is
    // undefined for signed numbers. Counters at these limits must be treated as finished or due.
    away.holiday_total = std::numeric_limits<int>::max();
    away.holiday_spent = std::numeric_limits<int>::max();
    Employee& student = Hire(Member(50, 50));
    student.study = 0;
    student.study_spent = std::numeric_limits<int>::max();
    student.study_needed = std::numeric_limits<int>::max();
    Employee& worker = Hire(Member(50, 50, std::numeric_limits<int>::max()));
    worker.research_cooldown = std::numeric_limits<int>::min();
    Day();
    EXPECT_EQ(Data::MyEmployees[0].holiday_total, 0);
    EXPECT_EQ(Data::MyEmployees[1].study, -1);
    EXPECT_FALSE(std::isnan(Data::MyEmployees[2].energy));
    EXPECT_GE(Data::MyEmployees[2].research_cooldown, 4);  // researched at once and counted again
}

TEST_F(DailyWork, AnEmptyStaffAddsNothing) {
    OpenSlot(0, 1000);
    Day();
    EXPECT_EQ(Generated(0), 0);
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 0);
}

// Through the clock: a downtime, a strike or a team building stops the whole staff for the day.
class DailyWorkOnTheClock : public StaffFixture {};

TEST_F(DailyWorkOnTheClock, ATimerDayChangesNothing) {
    TimeController clock;
    clock.Awake();
    clock.StartClock();
    Employees staff;
    staff.Awake();
    staff.Start();
    Employee& e = Hire(Member(50, 50, 30));
    e.development_potential = 80;
    e.holiday_total = 0;
    e.study_cooldown = 4;
    OpenSlot(0, 1000);
    for (const char* timer : {"DowntimeTimer", "EmployeesStrikeTimer", "TeambuildingTimer"}) {
        Data::SetInt(timer, 3);
        // A copy of the whole record, so a change in any compared field shows up, not just in the
        // ones set above. The timer of 3 outlasts the single day played, and it is cleared
        // afterwards so that the next timer is tested alone.
        const Employee before = Data::MyEmployees[0];
        PlayDays(clock, 1);
        EXPECT_EQ(Data::MyEmployees[0], before) << timer;
        EXPECT_EQ(Generated(0), 0) << timer;
        Data::SetInt(timer, 0);
    }
    // The counter-check: with the timers cleared the same member works, so it was the timers that
    // held the days still.
    PlayDays(clock, 1);
    EXPECT_GT(Generated(0), 0);
    EXPECT_EQ(Data::MyEmployees[0].study_cooldown, 3);
    staff.OnDestroy();
    clock.OnDestroy();
}

}  // namespace
