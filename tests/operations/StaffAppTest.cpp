// The staff app played by real input: a new company's staff, hiring against the seats, firing in two
// clicks, holidays, studies and both searches, each through the controls a player uses.
#include <gmock/gmock.h>

#include <cmath>

#include "StaffAppFixture.h"
#include "core/TimeController.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Slider.h"
#include "operations/EmployeeStudy.h"
#include "shell/UIController.h"
#include "core/CustomMath.h"
#include "support/PlayDays.h"

namespace {

// Plays the staff app through real input and checks both what the card shows and what the store
// holds. Most tests open the app with OpenStaff, write staff or candidate records straight into
// Data, and call RefreshCard or Open when the screen has to follow an edited record before the
// next click. ClickOn waits out the app's input lock; a plain Click is used where a test looks at
// the moments before the lock ends. Drag serves the search and holiday sliders. The study price
// test and the paid candidate test work on the rules alone and open no screen.
class StaffApp : public StaffAppFixture {
protected:
    // Pressed at the control's centre, moved `dx` pixels sideways and let go.
    static void Drag(RealInput& input, engine::GameObject* control, float dx) {
        // Read once, so the moves and the release are all measured from the point that was
        // pressed.
        const engine::Vector2 from = RealInput::CentreOf(control);
        input.Press(from);
        input.Frames(2);
        // Four equal steps with a frame after each, so the app sees a movement over several frames
        // and not one jump: a dx of -2000 passes -500, -1000, -1500 and -2000. The tests pass
        // distances far longer than a slider to pin it to its end.
        for (int i = 1; i <= 4; ++i) {
            input.MoveTo(from + engine::Vector2{dx * static_cast<float>(i) / 4, 0});
            input.Frames(1);
        }
        // The same point as the last step, so letting go adds no movement of its own.
        input.Release(from + engine::Vector2{dx, 0});
        input.Frames(2);
    }
};

TEST_F(StaffApp, ANewCompanyHasOneSpecialistAndFiveCandidatesOnce) {
    RealInput input;
    auto& staff = OpenStaff(input);
    // Asserted, not expected: the next line takes element 0, which an empty list does not have.
    ASSERT_EQ(Data::MyEmployees.size(), 1u);
    const Employee& first = Data::MyEmployees[0];
    EXPECT_GE(first.development, 60.0f);
    EXPECT_LT(first.development, 80.0f);
    EXPECT_GE(first.researching, 60.0f);
    EXPECT_LT(first.researching, 80.0f);
    EXPECT_EQ(first.skill, 0);
    EXPECT_GE(first.age, 20);
    EXPECT_LT(first.age, 35);
    EXPECT_EQ(Data::FreeSearchEmployees.size(), 5u);
    EXPECT_EQ(staff.SelectedSection(), 0);
    EXPECT_EQ(Text("Page"), "1 / 1");
    EXPECT_EQ(Text("Area/Card/Name"), first.name);
    EXPECT_EQ(Text("Side/Capacity"), "1 / 1");
    // The default of -1 would come back if nothing had been stored, so 20 shows that the setting
    // exists.
    EXPECT_EQ(Data::GetIntSetting("AutoVacation", -1), 20);  // written back at the start

    Data::Save();
    engine::Screens::Load("MainScene");  // leaving and coming back creates no one
    input.Seconds(1.0f);
    EXPECT_EQ(Data::MyEmployees.size(), 1u);
    EXPECT_EQ(Data::FreeSearchEmployees.size(), 5u);
}

TEST_F(StaffApp, OneSeatBlocksHiringAndAFreeSeatHiresACopy) {
    RealInput input;
    auto& staff = OpenStaff(input);
    ClickOn(input, "Side/Tab1");
    EXPECT_EQ(staff.SelectedSection(), 1);
    EXPECT_TRUE(Visible("Area/Card/Hire"));
    // A plain click and a short wait, because the refusal shows as a brief change of the capacity
    // text's colour: its green falls below 0.5 now and is back at 1 a second later.
    input.Click(Control("Area/Card/Hire"));
    input.Seconds(0.3f);
    EXPECT_EQ(Data::MyEmployees.size(), 1u);  // the only seat is taken
    // A copy of the colour at this moment; the text's later return to its normal colour does not
    // change it.
    const auto flashed = RealInput::Find("App5/Body/Staff/Side/Capacity")->GetComponent<engine::Text>()->GetColor();
    EXPECT_LT(flashed.g, 0.5f);
    input.Seconds(1.0f);
    EXPECT_FLOAT_EQ(RealInput::Find("App5/Body/Staff/Side/Capacity")->GetComponent<engine::Text>()->GetColor().g, 1.0f);
    staff.WeeklyUpdate();  // a full office: no reminder to hire
    EXPECT_EQ(shell::UIController::Instance->QueuedAppNotifications(), 0u);

    // Four seats leave three free. The candidate is made an ordinary one (-1 means no special
    // skill), so the hire does not depend on gems, whatever the generated record had drawn.
    Data::SetInt("OfficeCapacity", 4);
    Data::FreeSearchEmployees[0].special_skill = -1;
    // The card was drawn from the record before the edit; without this the button would still
    // belong to the old values.
    staff.RefreshCard();
    RecordProgression();
    ClickOn(input, "Area/Card/Hire");
    ASSERT_EQ(Data::MyEmployees.size(), 2u);
    // The hire adds a second record to the staff and marks both as hired. The candidate keeps its
    // place in the list, which is why index 0 still finds it.
    EXPECT_TRUE(Data::MyEmployees[1].hired);
    EXPECT_TRUE(Data::FreeSearchEmployees[0].hired);  // still listed, with the badge
    EXPECT_EQ(Data::MyEmployees[1].name, Data::FreeSearchEmployees[0].name);
    EXPECT_TRUE(Visible("Area/Card/Hired"));
    EXPECT_FALSE(Visible("Area/Card/Hire"));
    // Comparing the whole list fixes the number of entries and their order too: the daily quest is
    // told before the experience is given.
    EXPECT_EQ(progression, (std::vector<std::string>{"quest 6,1,-1", "xp 10"}));
    EXPECT_EQ(Text("Side/Capacity"), "2 / 4");
    // Two of four seats are taken, and the two free ones bring a single reminder, not one for each
    // seat.
    staff.WeeklyUpdate();
    EXPECT_EQ(shell::UIController::Instance->QueuedAppNotifications(), 1u);  // two seats free
}

TEST_F(StaffApp, ASpecialCandidateCostsTenGemsAndARefusalChangesNothing) {
    RealInput input;
    auto& staff = OpenStaff(input);
    Data::SetInt("OfficeCapacity", 4);
    Employee special = Member(80, 80);
    // 0 is already a special skill; only -1 stands for none.
    special.special_skill = 0;
    special.special_skill_value = 12;
    // Put at the front, so it is the first card when the tab is opened below.
    Data::FreeSearchEmployees.insert(Data::FreeSearchEmployees.begin(), special);
    ClickOn(input, "Side/Tab1");
    EXPECT_EQ(Text("Area/Card/Hire/Label"), "Hire (-10^)");
    EXPECT_TRUE(Visible("Area/Card/SpecialSkill"));
    std::vector<int> asked;
    bool pay = false;
    // Takes the place of the gem payment: it notes the amount and answers with `pay` as it stands
    // at the time of the call, so flipping the flag turns refusal into payment. It refers to
    // locals of this test, so it must not be kept longer; TearDown puts the saved entry back.
    Employees::RemoveGems = [&](int amount, bool) {
        asked.push_back(amount);
        return pay;
    };
    ClickOn(input, "Area/Card/Hire");
    // A refusal leaves the candidate unmarked and the button in place, so the same click can be
    // tried again.
    EXPECT_EQ(Data::MyEmployees.size(), 1u);
    EXPECT_FALSE(Data::FreeSearchEmployees[0].hired);
    pay = true;
    ClickOn(input, "Area/Card/Hire");
    // One request for each click, and the same price after the refusal.
    EXPECT_EQ(asked, (std::vector<int>{10, 10}));
    EXPECT_EQ(Data::MyEmployees.size(), 2u);
    EXPECT_EQ(staff.SelectedSection(), 1);
}

TEST_F(StaffApp, FiringTakesTwoClicksAndTheNextPageShowsWhoMovedUp) {
    RealInput input;
    auto& staff = OpenStaff(input);
    Data::MyEmployees.push_back(Member(40, 40));
    Data::MyEmployees.back().name = "Second Member";
    Data::MyEmployees.push_back(Member(45, 45));
    Data::MyEmployees.back().name = "Third Member";
    // Opened again so that the pages count the two members pushed into the list behind the app's
    // back.
    staff.Open();
    input.Seconds(0.6f);
    // Both figures are copied before the clicks, because firing removes the record the salary is
    // read from.
    const int salary = Data::MyEmployees[0].salary;
    const std::int64_t balance = Data::GetLong("Balance");
    ClickOn(input, "Area/Card/Fire");
    EXPECT_EQ(Data::MyEmployees.size(), 3u);
    // The first click only turns the label into the price, five salaries. 5LL makes the product 64
    // bits wide.
    EXPECT_EQ(Text("Area/Card/Fire/Label"), "-" + CustomMath::FormatInt3Symbols(salary * 5LL) + "$");
    ClickOn(input, "Area/Card/Fire");
    ASSERT_EQ(Data::MyEmployees.size(), 2u);
    EXPECT_EQ(Data::GetLong("Balance"), balance - salary * 5LL);
    // The record has left the list but its card stays up with the badge until the page is changed,
    // so for now the card and the list disagree.
    EXPECT_TRUE(Visible("Area/Card/Fired"));
    EXPECT_FALSE(Visible("Area/Card/Fire"));
    EXPECT_EQ(Data::GetIntSetting("EmployeesFired"), 1);
    // Next does not step forward after a firing. The second member has moved down to index 0, so
    // the selection stays at 0; going on to 1 would skip them.
    ClickOn(input, "Next");
    EXPECT_EQ(staff.SelectedEmployee(), 0);
    EXPECT_EQ(Text("Area/Card/Name"), "Second Member");
    EXPECT_EQ(Text("Page"), "1 / 2");

    Data::SetLong("Balance", 0);  // too poor to pay: nothing changes
    // Two clicks again: the first only asks, and the payment is refused at the second.
    ClickOn(input, "Area/Card/Fire");
    ClickOn(input, "Area/Card/Fire");
    EXPECT_EQ(Data::MyEmployees.size(), 2u);

    Data::SetLong("Balance", 100'000'000);
    for (int i = 0; i < 2; ++i) {
        ClickOn(input, "Area/Card/Fire");
        ClickOn(input, "Area/Card/Fire");
        // A fired member's card has no Fire button, so the page is brought up again to show
        // whoever now holds the place. After the second round nobody is left.
        staff.ChangePage(0);
    }
    EXPECT_TRUE(Data::MyEmployees.empty());
    EXPECT_TRUE(Visible("Area/NoStaff"));
    EXPECT_FALSE(Visible("Next"));
}

TEST_F(StaffApp, HolidaysFromTheCard) {
    RealInput input;
    auto& staff = OpenStaff(input);
    Data::MyEmployees[0].energy = 65.5f;
    Data::MyEmployees[0].age = 25;
    staff.RefreshCard();
    input.Seconds(0.2f);
    ASSERT_TRUE(Visible("Area/Card/Holiday"));
    ClickOn(input, "Area/Card/Holiday");
    // Whole numbers from left to right: 100 - 65 is 35, times 35 is 1225, divided by 350 gives 3
    // with the rest dropped. Dividing 35 by 350 first would give 0.
    EXPECT_EQ(Data::MyEmployees[0].holiday_total, (100 - 65) * 35 / 350);
    // Energy is full as soon as the holiday starts, not when it ends.
    EXPECT_FLOAT_EQ(Data::MyEmployees[0].energy, 100.0f);
    EXPECT_TRUE(Visible("Area/Card/HolidayProgress"));
    EXPECT_FALSE(Visible("Area/Card/Energy"));
    EXPECT_FALSE(Visible("Area/Card/Holiday"));
}

TEST_F(StaffApp, StudyPricesAndLengths) {
    Employee e = Member(50, 50, 30);
    EXPECT_EQ(EmployeeStudy::Price(e, 1), 426'900);
    // The length follows from the price alone. 399,900 and 426,900 lie on the two sides of the
    // step from one week to two, and 90,000,000 shows that no study runs longer than fifteen.
    EXPECT_EQ(EmployeeStudy::Weeks(426'900), 2);
    EXPECT_EQ(EmployeeStudy::Weeks(399'900), 1);
    EXPECT_EQ(EmployeeStudy::Weeks(90'000'000), 15);
    e.age = 75;
    e.researching = 99;
    EXPECT_EQ(EmployeeStudy::Weeks(EmployeeStudy::Price(e, 5)), 15);  // 3,574,500: the longest
    // A study never lifts the whole skill above the whole potential.
    e.development = 60.9f;
    e.development_potential = 62.9f;
    // The smallest study adds 3, and 60 + 3 = 63 is above the whole potential of 62, so the larger
    // ones fail as well.
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(EmployeeStudy::Offered(e, k)) << k;
    // Only whole parts count: 60 + 3 reaches 63 exactly and is offered, although the real gap is
    // just 2.1. The next study adds 5, and 65 is too much.
    e.development_potential = 63.0f;
    EXPECT_TRUE(EmployeeStudy::Offered(e, 0));
    EXPECT_FALSE(EmployeeStudy::Offered(e, 1));
}

TEST_F(StaffApp, AStudyIsChosenPaidAndStarted) {
    RealInput input;
    auto& staff = OpenStaff(input);
    // Overwrites the only member. Development at 50 against a potential of 90 leaves room for all
    // three development studies.
    Data::MyEmployees[0] = Member(50, 88, 30);
    Data::MyEmployees[0].researching_potential = 89;  // no research study fits
    staff.RefreshCard();
    input.Seconds(0.2f);
    ASSERT_TRUE(Visible("Area/Card/Study"));
    ClickOn(input, "Area/Card/Study");
    ASSERT_TRUE(staff.StudyOpened());
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(Visible("Area/StudyPanel/Offer" + std::to_string(k))) << k;
    for (int k = 3; k < 6; ++k) EXPECT_FALSE(Visible("Area/StudyPanel/Offer" + std::to_string(k))) << k;
    // The same price as for the member with research 50 in the test above, so the research skill
    // of 88 plays no part in a development study.
    EXPECT_EQ(Text("Area/StudyPanel/Offer1/Price"), "-426,900$ / 2 weeks");
    EXPECT_EQ(Text("Area/StudyPanel/Offer1/Description"), "Development: 50% > 55% (+5%)");

    const std::int64_t balance = Data::GetLong("Balance");
    Data::SetLong("Balance", 1000);  // refused: nothing changes
    // The refusal leaves the panel open, so the same offer can be clicked again once the balance
    // is back.
    ClickOn(input, "Area/StudyPanel/Offer1");
    EXPECT_EQ(Data::MyEmployees[0].study, -1);
    Data::SetLong("Balance", balance);
    ClickOn(input, "Area/StudyPanel/Offer1");
    const Employee& e = Data::MyEmployees[0];
    // The offer's number is not stored: offer 1 becomes study 0, development, with a gain of 5. -1
    // means no study.
    EXPECT_EQ(e.study, 0);
    EXPECT_EQ(e.study_value, 5);
    // Two weeks of seven days make 14, and the cooldown is twice that, 28.
    EXPECT_EQ(e.study_needed, 14);
    EXPECT_EQ(e.study_cooldown, 28);
    EXPECT_EQ(Data::GetLong("Balance"), balance - 426'900);
    EXPECT_FALSE(staff.StudyOpened());
    EXPECT_TRUE(Visible("Area/Card/StudyProgress"));
    EXPECT_FALSE(Visible("Area/Card/Study"));
}

TEST_F(StaffApp, CandidatesArriveWeeklyAndThePaidSearchRunsOnItsBudget) {
    RealInput input;
    auto& staff = OpenStaff(input);
    // Thirty more on top of the five from the start would make 35, but the list stops at twenty.
    for (int i = 0; i < 30; ++i) Employees::AddFreeSearchEmployee();
    EXPECT_EQ(Data::FreeSearchEmployees.size(), 20u);

    ClickOn(input, "Side/Tab2");
    EXPECT_TRUE(Visible("Area/PayedSearch"));
    auto* slider = Control("Area/PayedSearch/Slider")->GetComponent<engine::Slider>();
    // Dragged to the slider's left end: off, nothing charged.
    Drag(input, slider->Owner(), -2000);
    input.Seconds(0.3f);
    EXPECT_EQ(Data::GetInt("PayedSearchEffectivity"), 0);
    EXPECT_EQ(Data::GetLong("PayedSearchExpenses"), 0);
    // Read after the drag, so the comparison below covers the weekly update alone.
    const std::int64_t balance = Data::GetLong("Balance");
    staff.WeeklyUpdate();
    EXPECT_EQ(Data::GetLong("Balance"), balance);
    EXPECT_TRUE(Data::PayedSearchEmployees.empty());
    // With nobody found the button is still there but cannot be pressed.
    EXPECT_FALSE(RealInput::Find("App5/Body/Staff/Area/PayedSearch/ViewFound")->GetComponent<engine::Button>()->Interactable());

    // The right end: the whole budget (1,000,000 without revenue), effectiveness 100, five a week.
    Drag(input, slider->Owner(), 2000);
    input.Seconds(0.3f);
    EXPECT_EQ(Data::GetInt("PayedSearchEffectivity"), 100);
    EXPECT_EQ(Data::GetLong("PayedSearchExpenses"), 1'000'000);
    EXPECT_EQ(Text("Area/PayedSearch/Expenses"), "Expenses: 1,000,000$/week");
    staff.WeeklyUpdate();
    EXPECT_EQ(Data::PayedSearchEmployees.size(), 5u);
    EXPECT_EQ(Data::GetLong("Balance"), balance - 1'000'000);
    struct Case {
        int effectiveness;
        size_t found;
    };
    // One candidate for each started twenty: 1 and 20 give one, 21 gives two, 81 gives five. Only
    // the effectiveness is written here; the expenses stay as the drag left them.
    for (Case c : {Case{1, 1}, Case{20, 1}, Case{21, 2}, Case{81, 5}}) {
        // Emptied first, so that the size is one week's finds and not a running total.
        Data::PayedSearchEmployees.clear();
        Data::SetInt("PayedSearchEffectivity", c.effectiveness);
        staff.WeeklyUpdate();
        EXPECT_EQ(Data::PayedSearchEmployees.size(), c.found) << c.effectiveness;
    }
    // The last case left an effectiveness of 81 and five candidates, so the zeros and the five
    // below come from this refusal.
    Data::SetLong("Balance", 10);  // refused: the search stops, the found stay
    staff.WeeklyUpdate();
    EXPECT_EQ(Data::GetInt("PayedSearchEffectivity"), 0);
    EXPECT_EQ(Data::GetLong("PayedSearchExpenses"), 0);
    EXPECT_EQ(Data::PayedSearchEmployees.size(), 5u);

    staff.Open();
    input.Seconds(0.2f);
    EXPECT_EQ(Text("Area/PayedSearch/ViewFound/Label"), "View found (5)");
    ClickOn(input, "Area/PayedSearch/ViewFound");
    EXPECT_TRUE(staff.PayedSearchListOpened());
    EXPECT_TRUE(Visible("Area/Card"));
    EXPECT_EQ(Text("Page"), "1 / 5");
    ClickOn(input, "Side/Tab2");  // the tab again: back to the settings
    EXPECT_FALSE(staff.PayedSearchListOpened());
    EXPECT_TRUE(Visible("Area/PayedSearch"));
}

TEST_F(StaffApp, PaidCandidatesFollowTheEffectiveness) {
    // Ten times what the list holds, so the range checks run on the twenty that remain.
    for (int i = 0; i < 200; ++i) Employees::AddPayedSearchEmployee(100);
    ASSERT_EQ(Data::PayedSearchEmployees.size(), 20u);
    for (const Employee& e : Data::PayedSearchEmployees) {
        EXPECT_GE(e.development, 41.6f);
        EXPECT_LE(e.development, 100.0f);
        EXPECT_GE(e.age, 20);
        EXPECT_LE(e.age, 34);
        EXPECT_GE(e.skill, -1);
        EXPECT_LE(e.skill, 3);
    }
    // scripted: sex, development, research, age, specialisation, power, then the record's own draws
    engine::ScriptedDraws draws{1, 0, 0, 41.7, 119.8, 20, -10, 1.1, 1.0, 1.0, 0, 0, 1.0, 1};
    // The list is already full, and the newcomer is still found at index 0: new candidates go to
    // the front.
    Employees::AddPayedSearchEmployee(100);
    const Employee& e = Data::PayedSearchEmployees[0];
    EXPECT_EQ(e.portrait, 1);
    EXPECT_NEAR(e.development, 41.7f, 0.01f);
    // The draw of 119.8 is cut to the top of the scale, while 41.7 passes as drawn.
    EXPECT_FLOAT_EQ(e.researching, 100.0f);
    // A specialisation draw of -10 also ends as -1, no specialisation.
    EXPECT_EQ(e.skill, -1);
}

TEST_F(StaffApp, QuickClicksWithinHalfASecondAreIgnored) {
    RealInput input;
    auto& staff = OpenStaff(input);
    input.Click(Control("Side/Tab1"));
    input.Frames(2);
    input.Click(Control("Side/Tab2"));
    input.Frames(2);
    // The second click fell inside the lock and was dropped, not kept for later; the same click
    // works once the lock is over.
    EXPECT_EQ(staff.SelectedSection(), 1);
    input.Seconds(0.6f);
    input.Click(Control("Side/Tab2"));
    input.Frames(2);
    EXPECT_EQ(staff.SelectedSection(), 2);
}

TEST_F(StaffApp, TheHolidaySliderSetsTheThreshold) {
    RealInput input;
    OpenStaff(input);
    auto* slider = Control("Side/VacationSlider");
    Drag(input, slider, -2000);
    input.Seconds(0.2f);
    EXPECT_EQ(Data::GetIntSetting("AutoVacation", -1), 0);
    EXPECT_EQ(Text("Side/VacationText"), "Holidays only when you give them");
    // A click at the slider's centre sets the value there without a drag: 25, with 0 at the left
    // end.
    input.Click(slider);
    input.Seconds(0.2f);
    EXPECT_EQ(Data::GetIntSetting("AutoVacation", -1), 25);
    EXPECT_EQ(Text("Side/VacationText"), "Staff go on holiday by themselves at 25% energy");
}

TEST_F(StaffApp, TheKeysAndThePadDriveTheApp) {
    RealInput input;
    auto& staff = OpenStaff(input);
    Data::SetInt("OfficeCapacity", 4);
    // All made ordinary, so that hiring by key asks for no gems.
    for (auto& c : Data::FreeSearchEmployees) c.special_skill = -1;
    // The pad: down to the second tab, A chooses it.
    engine::EventSystem::Instance().SetSelectedGameObject(Control("Side/Tab0"));
    engine::Navigation::SetKeysDriving(true);
    input.Pad(engine::PadButton::DpadDown);
    input.Frames(2);
    EXPECT_EQ(RealInput::Selected(), Control("Side/Tab1"));
    // The wait after A is longer than the input lock, so the next command is not swallowed.
    input.Pad(engine::PadButton::A);
    input.Seconds(0.6f);
    EXPECT_EQ(staff.SelectedSection(), 1);
    // The keys: on to the hire button and Return.
    engine::EventSystem::Instance().SetSelectedGameObject(Control("Area/Card/Hire"));
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    EXPECT_EQ(Data::MyEmployees.size(), 2u);
    // Next counts through the list on show, here the candidates, so the selection goes from 0 to
    // 1.
    engine::EventSystem::Instance().SetSelectedGameObject(Control("Next"));
    input.Key(engine::Key::Return);
    input.Seconds(0.2f);
    EXPECT_EQ(staff.SelectedEmployee(), 1);
}

TEST_F(StaffApp, AYearOfPlayStoresNoNaN) {
    RealInput input;
    auto& staff = OpenStaff(input);
    // The app is opened once so that its component exists, then closed; the component goes on
    // working behind the desktop and takes the calls below.
    shell::UIController::Instance->CloseApp();
    input.Seconds(1.0f);
    Data::SetInt("OfficeCapacity", 8);
    Data::SetLong("Balance", 2'000'000'000);
    for (int week = 0; week < 52; ++week) {
        PlayDays(Clock(), 7);
        // The player hires whoever is free, rests the tired and trains who can learn.
        if (!Data::FreeSearchEmployees.empty() && !Data::FreeSearchEmployees[0].hired &&
            static_cast<int>(Data::MyEmployees.size()) < 8) {
            // HireEmployee takes the candidate selected in the open section, so the section has to
            // be chosen first.
            staff.SelectSection(1);
            staff.HireEmployee();
        }
        for (size_t i = 0; i < Data::MyEmployees.size(); ++i) {
            Employee& e = Data::MyEmployees[i];
            if (e.energy < 50 && e.holiday_total == 0 && e.study < 0) e.holiday_total = 3;
            // Looks at holiday_total again, so a member sent on holiday by the line above is not
            // also sent to study.
            if (e.study < 0 && e.holiday_total == 0 && e.study_cooldown <= 0 && EmployeeStudy::Offered(e, 0)) {
                // The fields of the smallest study written straight into the record: a gain of 3,
                // one week, and a cooldown of twice that. No price is paid.
                e.study = 0;
                e.study_value = 3;
                e.study_needed = 7;
                e.study_cooldown = 14;
            }
        }
        staff.SelectSection(0);
        input.Frames(40);
    }
    // Checks the staff and both candidate lists; isfinite rejects infinities as well as NaN.
    for (const auto* list : {&Data::MyEmployees, &Data::FreeSearchEmployees, &Data::PayedSearchEmployees})
        for (const Employee& e : *list)
            for (float v : {e.development, e.development_potential, e.researching, e.researching_potential, e.skill_power, e.energy})
                EXPECT_TRUE(std::isfinite(v)) << e.name;
    // Shows that the year was really played: at least one hire went through and research brought
    // in points.
    EXPECT_GE(Data::MyEmployees.size(), 2u);
    EXPECT_GT(Data::GetInt("ResearchPoints"), 0);
}

}  // namespace
