// The new company's name step on the keys: Return in the name field confirms the step, and a refused
// name keeps the keys in the field.
#include "RealMenuFixture.h"
#include "engine/InputField.h"
#include "shell/Initialization.h"

using namespace shell;

namespace {

class NewGameNameStep : public RealMenuFixture {};

}  // namespace

TEST_F(NewGameNameStep, ReturnConfirmsTheNameAndAnEmptyNameKeepsTheFieldInEdit) {
    RealInput input;
    Menu(input);
    // A key user: the first arrow finds Play, Return opens the name step with the field in edit.
    input.Key(engine::Key::Down);
    input.Frames(3);
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    engine::InputField* field = Initialization::Instance()->nameField;
    ASSERT_EQ(RealInput::Selected(), field->Owner());
    ASSERT_TRUE(field->IsFocused());

    // Nothing typed: the step stays, and the letters typed next (W, A, S, D among them) are the name.
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    EXPECT_TRUE(RealInput::Find("Canvas/NewGamePanel")->ActiveSelf());
    EXPECT_FALSE(RealInput::Find("Canvas/LogoPanel")->ActiveSelf());
    EXPECT_TRUE(field->IsFocused());
    input.Type("Sawdust Labs");
    EXPECT_EQ(field->GetText(), "Sawdust Labs");
    EXPECT_EQ(RealInput::Selected(), field->Owner());

    // Return goes on to the logo step as Next does.
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    EXPECT_EQ(Initialization::Instance()->CompanyName(), "Sawdust Labs");
    EXPECT_FALSE(RealInput::Find("Canvas/NewGamePanel")->ActiveSelf());
    EXPECT_TRUE(RealInput::Find("Canvas/LogoPanel")->ActiveSelf());
    EXPECT_EQ(RealInput::Selected(), RealInput::Find("Canvas/LogoPanel/Panel/Logos/Grid/Logo0"));
}
