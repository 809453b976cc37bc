#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "engine/World.h"
#include "support/RealInput.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;

class RealInputDriver : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Instance().Reset();
        engine::Navigation::Reset();
        ASSERT_TRUE(input_.Started());
        root_ = GameObject::Create("Canvas");
        root_->Transform().Stretch();
        root_->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Navigation::Reset();
    }
    RealInput input_;
    GameObject* root_ = nullptr;
};

TEST_F(RealInputDriver, ClicksLandAtTheCentreAndKeysAndPadButtonsArriveThroughSdl) {
    int clicks = 0;
    auto* button = ui::Button(root_, {.name = "Go", .text = "Go", .anchor = {0, 0}, .position = {200, 100}, .size = {200, 80},
                                      .onClick = [&] { ++clicks; }});
    input_.Frames(2);
    // The centre in window pixels: y runs down from the top.
    const engine::Vector2 centre = RealInput::CentreOf(button->Owner());
    EXPECT_NEAR(centre.x, 200, 1);
    EXPECT_NEAR(centre.y, 900 - 100, 1);
    EXPECT_EQ(RealInput::HitAt(centre), button->Owner());
    input_.Click(button->Owner());
    EXPECT_EQ(clicks, 1);
    input_.Click(engine::Vector2{5, 5});  // elsewhere: nothing
    EXPECT_EQ(clicks, 1);

    // Submit from the keys and from a controller's A press the selected button.
    button->Select();
    input_.Key(engine::Key::Return);
    EXPECT_EQ(clicks, 2);
    input_.Pad(engine::PadButton::A);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(engine::Input::ControllerCount(), 1);
}

// While a field has the keyboard, keys that type only type: W, A, S, D and Space neither move the
// selection nor press the button below, left and right move the caret, Return submits, Escape
// restores the text without closing the panel the field is in.
TEST_F(RealInputDriver, KeysThatTypeOnlyTypeWhileAFieldHasTheKeyboard) {
    auto* controller = GameObject::Create("Controller", root_);
    auto* stack = controller->AddComponent<ui::PanelStack>();
    auto panel = ui::BuildPanel(root_, {.name = "NamePanel", .title = "Name", .onClose = [] {}});
    std::vector<std::string> submitted;
    int clicks = 0;
    auto* field = ui::Field(panel.content, {.name = "Name", .position = {0, 100},
                                            .onSubmit = [&](const std::string& text) { submitted.push_back(text); }});
    auto* next = ui::Button(panel.content, {.name = "Next", .position = {0, -100}, .onClick = [&] { ++clicks; }});
    input_.Frames(1);
    stack->Open(panel.group);
    input_.Seconds(0.5f);
    ASSERT_EQ(RealInput::Selected(), field->Owner());
    ASSERT_TRUE(field->IsFocused());

    input_.Type("Nimbus Labs wasd");
    EXPECT_EQ(field->GetText(), "Nimbus Labs wasd");
    EXPECT_EQ(RealInput::Selected(), field->Owner());
    EXPECT_EQ(clicks, 0);
    input_.Type("ü");  // several bytes, one character
    EXPECT_EQ(field->GetText(), "Nimbus Labs wasdü");

    input_.Key(engine::Key::Left);
    input_.Key(engine::Key::Left);
    EXPECT_EQ(field->CaretPosition(), 15);
    input_.Key(engine::Key::Backspace);
    EXPECT_EQ(field->GetText(), "Nimbus Labs wadü");

    input_.Key(engine::Key::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Nimbus Labs wadü"}));
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(clicks, 0);

    // Return on the selected field focuses it again, and is not taken as its submit.
    input_.Key(engine::Key::Return);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(submitted.size(), 1u);
    input_.Type("xyz");
    input_.Key(engine::Key::Escape);
    EXPECT_EQ(field->GetText(), "Nimbus Labs wadü");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(stack->IsOpen(panel.group));  // Escape ended the edit only
    EXPECT_EQ(submitted.size(), 1u);

    // One line has no up or down: Down leads on to the button below, ending the edit with its text.
    input_.Key(engine::Key::Return);
    ASSERT_TRUE(field->IsFocused());
    input_.Key(engine::Key::Down);
    EXPECT_EQ(RealInput::Selected(), next->Owner());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "Nimbus Labs wadü");
    EXPECT_EQ(submitted.size(), 1u);
    EXPECT_EQ(clicks, 0);

    input_.Key(engine::Key::Escape);          // now it is the panel's
    EXPECT_FALSE(stack->IsOpen(panel.group));
}

}  // namespace
