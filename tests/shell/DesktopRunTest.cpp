/*
 * Founds a company, plays thirty game days on the desktop and compares the header's texts with the
 * store, then checks that an open app stops the calendar.
 */
#include "DesktopFixture.h"

#include "core/CustomMath.h"
#include "shell/FoundingState.h"

using namespace shell;

namespace {

class DesktopRun : public DesktopFixture {};

TEST_F(DesktopRun, ANewGamePlaysAMonthAndTheHeaderFollowsTheStore) {
    NewGameChoice choice;
    choice.companyName = "Month Test";
    choice.mode = 0;
    // The founding comes before Load so that the desktop starts from the new company's save.
    ASSERT_TRUE(FoundingState::ApplyNewGame(choice));
    Data::SetBoolSetting("TrainingFinished", true);
    auto& d = Load();
    EXPECT_EQ(TextOf("Canvas/Header/CompanyName"), "Month Test");
    Clock().TimeScaleButton(2);
    const int start = TimeController::TotalDays;
    // The limit of 2400 frames makes a stopped calendar fail the check below instead of looping
    // without end.
    for (int i = 0; i < 60 * 40 && TimeController::TotalDays < start + 30; ++i) Frames(1);
    // Some extra frames let the header catch up with the last values.
    Frames(20);
    EXPECT_GE(TimeController::TotalDays, start + 30);
    EXPECT_EQ(d.dateText->GetText(), TimeController::GetDateString());
    EXPECT_EQ(d.balanceText->GetText(), CustomMath::FormatInt(Data::GetLong("Balance")));
    EXPECT_EQ(d.fansText->GetText(), CustomMath::FormatInt(Data::GetLong("Fans")));
    EXPECT_EQ(d.researchPointsText->GetText(), CustomMath::FormatInt(Data::GetInt("ResearchPoints")));
    // An app open holds the calendar.
    d.OpenApp(0);
    const int held = TimeController::TotalDays;
    Seconds(3);
    EXPECT_EQ(TimeController::TotalDays, held);
}

}  // namespace
