// The sandbox editor's panel as the game builds it, on a store with the clock and the gem shop's
// sandbox confirmation, without the desktop.
#include <gtest/gtest.h>

#include "ProgressionFixture.h"
#include "engine/Canvas.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "progression/Sandbox.h"
#include "progression/ShopController.h"
#include "support/PlayDays.h"

namespace {

// Adds the shop and the sandbox panel to the clock and quests of the base fixture. The shop is
// needed because it holds the question asked before the first change, and its answer decides
// whether a row's value is written.
class SandboxTest : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Start();
        auto* object = engine::GameObject::Create("Shop");
        shop = object->AddComponent<ShopController>();
        auto* panel = engine::GameObject::Create("Confirmation");
        // The confirmation panel is a bare object connected by hand and starts inactive, so the
        // question counts as closed until a row asks it.
        shop->sandboxUsageConfirmationPanel = panel->AddComponent<engine::CanvasGroup>();
        panel->SetActive(false);
        sandbox = Sandbox::Build(nullptr);
        Frames(1);
    }
    // Throws for an unknown key, so a missing row ends the test with its name and no null
    // reference is used. The last test relies on this to check that rows exist.
    SandboxChar& Row(const std::string& key) {
        for (auto& ref : sandbox->chars)
            if (ref->key == key) return *ref.Get();
        throw std::runtime_error("no row " + key);
    }
    // The buttons appear and disappear by scaling, so being shown is read from the scale once 0.3
    // seconds have passed for the animation. A call therefore moves the game on by that time.
    static bool Shown(const engine::Ref<engine::GameObject>& button) {
        StepSeconds(0.3f);
        return button->Transform().LocalScale().x > 0.99f;
    }
    void Type(SandboxChar& row, const std::string& text) { row.inputField->SetText(text); }
    // The fields change one after another, so the editor passes through mixed dates until the
    // third is set.
    void Date(const std::string& day, const std::string& month, const std::string& year) {
        sandbox->dateInputs[0]->SetText(day);
        sandbox->dateInputs[1]->SetText(month);
        sandbox->dateInputs[2]->SetText(year);
    }

    ShopController* shop = nullptr;
    Sandbox* sandbox = nullptr;
};

TEST_F(SandboxTest, OpeningLoadsEveryRowAndTheDateAndHoldsThePause) {
    // The save is written before opening, since that is when the rows and the date are loaded.
    Data::SetLong("Balance", 123'456);
    Data::SetFloat("TimeFlowSpeed", 1.26f);
    TimeController::SetDate(7, 3, 2014);
    // Compared as a difference, because other panels may already hold a pause.
    const int pauses = clock->PanelCount();
    sandbox->OpenSandbox();
    EXPECT_EQ(clock->PanelCount(), pauses + 1);
    EXPECT_EQ(Row("Balance").inputField->GetText(), "123456");
    // The slider works in steps of one decimal, so the saved 1.26 is loaded as 1.3.
    EXPECT_FLOAT_EQ(Row("TimeFlowSpeed").StartValueFloat(), 1.3f);
    EXPECT_EQ(Row("TimeFlowSpeed").sliderText->GetText(), "x1.3");
    EXPECT_TRUE(Logged("_startValueFloat: 1.3"));
    EXPECT_EQ(sandbox->dateInputs[0]->GetText(), "7");
    EXPECT_EQ(sandbox->dateInputs[1]->GetText(), "3");
    EXPECT_EQ(sandbox->dateInputs[2]->GetText(), "2014");
    EXPECT_FALSE(Shown(sandbox->confirmDateButton));
    sandbox->CloseSandbox();
    EXPECT_EQ(clock->PanelCount(), pauses);
}

TEST_F(SandboxTest, TheDateEditorRefusesWhatTheCalendarHasNot) {
    TimeController::SetDate(10, 5, 2015);
    sandbox->OpenSandbox();
    struct Case {
        const char *day, *month, *year;
        bool valid;
        const char* logged;
    };
    // The cases lie on the edges: 2011 is refused and 2100 is still accepted. February has 28 days
    // in this calendar even in 2016, so the 29th is refused. The date the clock already shows
    // counts as no change.
    for (const auto& c : {Case{"15", "6", "2011", false, "Incorrect year"}, Case{"15", "6", "2101", false, "Incorrect year"},
                          Case{"15", "6", "2100", true, nullptr}, Case{"29", "2", "2016", false, "Incorrect day"},
                          Case{"31", "4", "2016", false, "Incorrect day"}, Case{"0", "4", "2016", false, "Incorrect day"},
                          Case{"1", "13", "2016", false, "Incorrect month"}, Case{"x", "4", "2016", false, "Can't parse day"},
                          Case{"1", "", "2016", false, "Can't parse month"}, Case{"1", "4", "", false, "Can't parse year"},
                          Case{"10", "5", "2015", false, "Date not changed"}, Case{"11", "5", "2015", true, nullptr}}) {
        // Messages repeat between cases, so the log is emptied to keep an earlier one from
        // satisfying a later check.
        ClearLog();
        Date(c.day, c.month, c.year);
        EXPECT_EQ(sandbox->DateValid(), c.valid) << c.day << "." << c.month << "." << c.year;
        EXPECT_EQ(Shown(sandbox->confirmDateButton), c.valid);
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged)) << c.logged;
        }
    }
    // The last case left 11.5.2015 pending. Cancelling puts the clock's own day back in the field,
    // and the clock itself has not moved.
    sandbox->CancelDateClick();
    EXPECT_EQ(sandbox->dateInputs[0]->GetText(), "10");
    EXPECT_FALSE(Shown(sandbox->cancelDateButton));
    EXPECT_EQ(TimeController::Day, 10);
}

TEST_F(SandboxTest, MovingFromTheThirtyFirstOfJanuaryMakesFebruaryEndAfterItsTwentyEighth) {
    // The start is a month of 31 days, so a month length left over from January would show up in
    // MonthDays and in the days played below.
    TimeController::SetDate(31, 1, 2013);
    sandbox->OpenSandbox();
    Date("15", "2", "2013");
    sandbox->ConfirmDateClick();
    EXPECT_EQ(TimeController::Day, 15);
    EXPECT_EQ(TimeController::Month, 2);
    EXPECT_EQ(TimeController::TotalDays, TimeController::GetTotalDays(15, 2, 2013));
    EXPECT_EQ(TimeController::MonthDays(), 28);
    // Confirming writes the date to the save as well as to the clock, so both have to agree.
    EXPECT_EQ(Data::GetInt("day"), 15);
    EXPECT_EQ(Data::GetInt("month"), 2);
    EXPECT_EQ(Data::GetInt("year"), 2013);
    EXPECT_EQ(Data::GetInt("TotalDays"), TimeController::TotalDays);
    EXPECT_FALSE(Data::GetBool("SandboxUsed"));  // the date needs no confirmation
    // The open editor holds a pause; it is closed before the days are played.
    sandbox->CloseSandbox();
    // 15 + 13 = 28, the last day of February; one more day has to give 1 March.
    PlayDays(*clock, 13);
    EXPECT_EQ(TimeController::Day, 28);
    PlayDays(*clock, 1);
    EXPECT_EQ(TimeController::Day, 1);
    EXPECT_EQ(TimeController::Month, 3);
}

TEST_F(SandboxTest, FieldsTakeWholeNumbersOfTheirWidthInsideTheirRange) {
    sandbox->OpenSandbox();
    struct Case {
        const char* key;
        const char* text;
        bool accepted;
    };
    // Balance is a 64-bit row and takes 3000000000, which is too large for the 32-bit
    // ResearchPoints. That row's own range ends earlier, at 2000000000, so one more is refused
    // although it would fit. Twenty nines exceed even 64 bits.
    for (const auto& c : {Case{"Balance", "3000000000", true}, Case{"ResearchPoints", "3000000000", false},
                          Case{"ResearchPoints", "2000000000", true}, Case{"ResearchPoints", "2000000001", false}, Case{"ResearchPoints", "", false},
                          Case{"ResearchPoints", "0", false},  // the start value: no change
                          Case{"OfficeLevel", "9", true}, Case{"OfficeLevel", "10", false}, Case{"OfficeLevel", "-1", false},
                          Case{"Balance", "99999999999999999999", false}}) {
        auto& row = Row(c.key);
        Type(row, c.text);
        EXPECT_EQ(Shown(row.confirmButton), c.accepted) << c.key << " " << c.text;
        EXPECT_EQ(row.ButtonsShown(), c.accepted);
    }
    // Text from elsewhere than the field's filter: spaces around a number only.
    EXPECT_EQ(SandboxChar::Parse(" 250 ", false), 250);
    // The second argument selects 64-bit numbers; without it the limits are -2147483648 and
    // 2147483647. The values below stand on the limits or one beyond them, and a refused text
    // gives an empty result.
    EXPECT_EQ(SandboxChar::Parse("+7", false), 7);
    EXPECT_EQ(SandboxChar::Parse("-2147483648", false), -2147483648LL);
    EXPECT_FALSE(SandboxChar::Parse("   ", false));
    EXPECT_FALSE(SandboxChar::Parse("12a", false));
    EXPECT_FALSE(SandboxChar::Parse("1 2", false));
    EXPECT_FALSE(SandboxChar::Parse("2147483648", false));
    EXPECT_EQ(SandboxChar::Parse("2147483648", true), 2147483648LL);
    EXPECT_FALSE(SandboxChar::Parse("9223372036854775808", true));
    // Confirming what the buttons refuse writes nothing.
    Data::SetBool("SandboxUsed", true);
    Type(Row("OfficeLevel"), "10");
    Row("OfficeLevel").ConfirmChange();
    EXPECT_FALSE(Data::HasInt("OfficeLevel"));
    Type(Row("Balance"), "3000000000");
    Row("Balance").ConfirmChange();
    EXPECT_EQ(Data::GetLong("Balance"), 3'000'000'000);
}

TEST_F(SandboxTest, TheSliderShowsItsButtonsOnlyForAChangeOfOneDecimal) {
    sandbox->OpenSandbox();
    auto& row = Row("TimeFlowSpeed");
    // 1.04 rounds to 1.0, the value loaded, so there is nothing to confirm; 1.06 rounds to 1.1 and
    // is a change.
    row.slider->SetValue(1.04f);
    EXPECT_EQ(row.sliderText->GetText(), "x1.0");
    EXPECT_FALSE(Shown(row.confirmButton));
    row.slider->SetValue(1.06f);
    EXPECT_EQ(row.sliderText->GetText(), "x1.1");
    EXPECT_TRUE(Shown(row.confirmButton));
    row.CancelChange();
    EXPECT_FLOAT_EQ(row.slider->Value(), 1.0f);
    EXPECT_FALSE(Shown(row.cancelButton));
    // The rounded value is what gets saved: 2.46 is written as 2.5.
    row.slider->SetValue(2.46f);
    Data::SetBool("SandboxUsed", true);
    row.ConfirmChange();
    EXPECT_FLOAT_EQ(Data::GetFloat("TimeFlowSpeed"), 2.5f);
}

TEST_F(SandboxTest, TheFirstChangeAsksDecliningKeepsTheValueAndAcceptingMarksTheGame) {
    sandbox->OpenSandbox();
    auto& row = Row("ResearchPoints");
    Type(row, "500");
    // The first confirmation only opens the question. The value waits until the shop reports the
    // answer, so the save still holds 0.
    row.ConfirmChange();
    EXPECT_TRUE(shop->ConfirmationOpen());
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 0);
    shop->CancelSandboxUsage();
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 0);
    EXPECT_FALSE(Data::GetBool("SandboxUsed"));
    // Gives the declined question time to close before it is asked again.
    Frames(30);
    row.ConfirmChange();  // asks again
    EXPECT_TRUE(shop->ConfirmationOpen());
    shop->ConfirmSandboxUsage();
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 500);
    EXPECT_TRUE(Data::GetBool("SandboxUsed"));
    EXPECT_FALSE(Shown(row.confirmButton));
    Frames(30);
    // From now on at once; the start value stays the one loaded, so typing it back is no change.
    Type(row, "600");
    row.ConfirmChange();
    EXPECT_FALSE(shop->ConfirmationOpen());
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 600);
    // The value to compare with is still the 0 loaded on opening, although 600 has been saved
    // since. Typing 0 therefore hides the buttons, and cancelling also returns to 0.
    Type(row, "0");
    EXPECT_FALSE(Shown(row.confirmButton));
    row.CancelChange();
    EXPECT_EQ(row.inputField->GetText(), "0");
    // Reloading reads the new value.
    sandbox->CloseSandbox();
    // Opening loads the rows again, which makes 600 the new start value.
    sandbox->OpenSandbox();
    EXPECT_EQ(row.inputField->GetText(), "600");
}

TEST_F(SandboxTest, ARowThatDoesNotMarkTheGameWritesAtOnceAndSettingRowsWriteTheSettings) {
    auto* object = engine::GameObject::Create("Row");
    auto* row = object->AddComponent<SandboxChar>();
    row->key = "SomeSetting";
    // With type 2 the row reads and writes a whole number among the settings, so the result is
    // checked with GetIntSetting and not GetInt.
    row->type = 2;
    // With this flag false the row writes without asking and leaves SandboxUsed unset.
    row->disableSandbox = false;
    row->minValue = 0;
    row->maxValue = 100;
    row->inputField = object->AddComponent<engine::InputField>();
    // Loads the start value, 0 for a setting that does not exist yet, so that 42 counts as a
    // change.
    row->UpdateValue();
    row->inputField->SetText("42");
    // This row was put together by hand and not by Sandbox::Build, so the test passes on the
    // field's change itself.
    row->InputFieldValueChanged();
    EXPECT_TRUE(row->ButtonsShown());
    row->ConfirmChange();
    EXPECT_EQ(Data::GetIntSetting("SomeSetting"), 42);
    EXPECT_FALSE(Data::GetBool("SandboxUsed"));
    EXPECT_FALSE(shop->ConfirmationOpen());
}

TEST_F(SandboxTest, TheGamesRowsHaveRangesAndLeaveRewardsAlone) {
    const auto& rows = Sandbox::Rows();
    ASSERT_GE(rows.size(), 10u);
    for (const auto& r : rows) {
        EXPECT_LE(r.minValue, r.maxValue) << r.key;
        EXPECT_TRUE(r.disableSandbox) << r.key;
        // Progress and reward values must not be editable here. A row added under one of these
        // keys fails the test.
        for (const char* reward : {"Gems", "PTGLevel", "AchievementGems", "PTGLeaderboardLevel", "MinCompletionDays", "TotalEarned"})
            EXPECT_NE(r.key, reward);
    }
    EXPECT_EQ(Row("OfficeLevel").maxValue, 9);
    for (const char* key : {"Balance", "Fans", "ResearchPoints", "TimeFlowSpeed", "FansSandboxMultiplier", "SandboxSalesMultiplier"})
        EXPECT_NO_THROW(Row(key)) << key;
}

}  // namespace
