// A new company's whole first loop by real input: the first phone designed from the taskbar, developed
// at normal speed on the first employee's points alone, and released from its finished card.
#include "../design/CreationFixture.h"
#include "core/TimeController.h"
#include "operations/Employees.h"
#include "shell/MenuDevelopment.h"
#include "release/Presentation.h"
#include "support/RealInput.h"

namespace {

class FirstPhone : public CreationFixture {};

TEST_F(FirstPhone, TheFirstEmployeeDevelopsTheFirstPhoneAndItsCardOpensTheRelease) {
    market_db::Install();
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    ASSERT_EQ(Data::MyEmployees.size(), 1u);  // the company's first employee, from day one

    const std::string w = "App0/Body/Creation/";
    input.Click(RealInput::Find("Canvas/Taskbar/App0"));
    input.Seconds(1.5f);
    input.Click(RealInput::Find(w + "NamePanel/NameBlock/Series/SeriesInput"));
    input.Type("Nova");
    input.Click(RealInput::Find(w + "NamePanel/NameBlock/Model/ModelInput"));
    input.Type("1");
    input.Seconds(0.3f);
    input.Click(RealInput::Find(w + "NamePanel/NameBlock/Confirm"));
    input.Seconds(1.0f);
    // Every page in turn with the stock parts, to the price.
    for (int i = 0; i < 60 && Creation::Instance->_selSection != 2; ++i) {
        input.Click(RealInput::Find(w + "BottomPanel/Next"));
        input.Seconds(0.6f);
    }
    auto* create = RealInput::Find(w + "PricePanel/Create/CreateButton");
    ASSERT_TRUE(create && create->ActiveInHierarchy()) << Creation::warningText->GetText();
    input.Click(create);
    input.Seconds(1.5f);
    ASSERT_EQ(Data::GetInt("Developments"), 1);
    // The tests' small component table rates the stock parts at nothing (the game's own first phone
    // needs 230 points): a need of 60, a dozen days' work.
    if (Data::GetInt("DevelopmentNeeded0") == 0) Data::SetInt("DevelopmentNeeded0", 60);
    const int needed = Data::GetInt("DevelopmentNeeded0");

    // Normal speed, by the header's button: two seconds a day.
    input.Click(RealInput::Find("Canvas/TimeSpeed1"));
    const int start = TimeController::TotalDays;
    for (int day = 0; day < 400 && !Data::GetBool("DevelopmentFinished0"); ++day) input.Seconds(2.0f);
    ASSERT_TRUE(Data::GetBool("DevelopmentFinished0")) << Data::GetInt("DevelopmentGenerated0") << " of " << needed;
    EXPECT_EQ(Data::GetInt("DevelopmentGenerated0"), needed);
    EXPECT_LT(TimeController::TotalDays - start, needed / 3) << "about five points a day from one member";
    EXPECT_GT(Data::GetInt("ResearchPoints"), 0);

    input.Click(shell::UIController::Instance->Developments()[0]->Owner());
    input.Seconds(1.2f);
    EXPECT_TRUE(Presentation::InPresentation);
}

}  // namespace
