/*
 * Checks fades, labels, buttons and the panel stack inside a headless application whose frames are
 * stepped by hand. Cases hang their controls under one canvas, inject keys or mouse moves, play
 * some frames and read back alpha, colour, text width or the current selection. A check placed
 * directly after a call sees the state before any further frame has run. World, event system,
 * navigation and input are shared by the whole process, so the fixture resets them around each
 * case.
 */
#include <gtest/gtest.h>

#include "core/LanguageController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "ui/Builders.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

namespace {

using engine::GameObject;
using engine::World;

class Kit : public ::testing::Test {
protected:
    void SetUp() override {
        World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        engine::Navigation::Reset();
        engine::Input::Reset();
        engine::Application::Options options;
        options.headless = true;
        app_ = std::make_unique<engine::Application>(options);
        app_->Start();
        root_ = GameObject::Create("Canvas");
        root_->Transform().Stretch();
        root_->AddComponent<engine::Canvas>();
    }
    void TearDown() override {
        World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        engine::Navigation::Reset();
        engine::Input::Reset();
        // Destroyed last, so the resets above still run with the application in place.
        app_.reset();
    }
    void Play(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame count. A quotient just under a
        // whole number would otherwise lose a frame; 0.25 seconds gives 5 frames.
        for (int frames = static_cast<int>(seconds / 0.05f + 0.5f); frames > 0; --frames) app_->StepFrame(0.05f);
    }
    // Runs one frame with the key down and one with it up, so a second call counts as a new press.
    // A call therefore also moves time on by 0.1 seconds.
    void Press(engine::Key key) {
        engine::Input::InjectKey(key, true);
        app_->StepFrame(0.05f);
        engine::Input::InjectKey(key, false);
        app_->StepFrame(0.05f);
    }
    GameObject* Selected() { return engine::EventSystem::Instance().CurrentSelectedGameObject(); }

    std::unique_ptr<engine::Application> app_;
    GameObject* root_ = nullptr;
};

TEST_F(Kit, FadeShowsFromZeroAfterItsDelayAndCloseDeactivatesAtTheEnd) {
    auto* panel = GameObject::Create("Panel", root_);
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.4f);
    ui::Fade::In(group);
    Play(0.05f);
    EXPECT_GE(group->Alpha(), 0.4f);  // an open group is not reset to 0
    Play(0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    ui::Fade::Out(group);
    // Fading out ends by switching the object off, which is why the next fade in starts from an
    // inactive panel.
    Play(0.3f);
    EXPECT_FALSE(panel->ActiveSelf());
    ui::Fade::In(group, 0.25f, 0.2f);
    EXPECT_FALSE(panel->ActiveSelf());  // waits for the delay
    Play(0.25f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_LT(group->Alpha(), 0.5f);  // an inactive group starts from 0
    // 0.55 seconds have now been played, more than the 0.25 and 0.2 passed to the fade together.
    Play(0.3f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
}

TEST_F(Kit, LabelsArePlainTextUnlessMarkupIsAskedFor) {
    // Drawn as plain text this is 31 characters, 15 and 8 of them tags, against 8 visible ones as
    // markup. That leaves ample room for the factor of 1.5 in the width check.
    const std::string name = "<color=#ff0000>Red Corp</color>";
    auto* plain = ui::Label(root_, {.text = name});
    auto* rich = ui::Label(root_, {.text = name, .richText = true});
    auto* button = ui::Button(root_, {.text = name});
    EXPECT_FALSE(plain->RichText());
    EXPECT_FALSE(ui::ButtonLabel(button)->RichText());
    EXPECT_TRUE(rich->RichText());
    EXPECT_EQ(plain->GetText(), name);
    // A plain label is wider: the tags are drawn as characters.
    EXPECT_GT(plain->PreferredWidth(), rich->PreferredWidth() * 1.5f);
}

TEST_F(Kit, AQuietButtonBrightensPlainlyUnderThePointer) {
    auto* button = ui::Button(root_, {.position = {0, 0}, .size = {300, 80}, .color = ui::palette::Ghost});
    Play(0.2f);
    const float rest = button->TargetGraphic()->GetColor().a;
    EXPECT_NEAR(rest, ui::palette::Ghost.a, 0.01f);
    // This point lies over the button, while 10, 10 further down lies outside it. The frames
    // played after each move give the colour time to settle.
    engine::Input::InjectMouseMove({800, 450});
    Play(0.2f);
    EXPECT_GT(button->TargetGraphic()->GetColor().a, rest * 2);
    engine::Input::InjectMouseMove({10, 10});
    Play(0.2f);
    EXPECT_NEAR(button->TargetGraphic()->GetColor().a, rest, 0.01f);
}

TEST_F(Kit, PanelStackHandsTheKeysToTheTopPanelAndCancelGivesThemBack) {
    auto* controller = GameObject::Create("Controller", root_);
    auto* stack = controller->AddComponent<ui::PanelStack>();
    auto* menuButton = ui::Button(root_, {.name = "Play", .position = {0, -300}});
    int closes = 0;
    // This close callback does nothing, yet Escape closes the panel at the end of the case:
    // without an action of its own, Cancel is handled by the stack.
    auto first = ui::BuildPanel(root_, {.name = "First", .title = "First", .onClose = [] {}});
    auto* inside = ui::Button(first.content, {.name = "Inside"});
    auto second = ui::BuildPanel(root_, {.name = "Second", .title = "Second", .onClose = [&] { ++closes; }});
    auto* deeper = ui::Button(second.content, {.name = "Deeper"});
    Play(0.1f);
    // Selected before any panel opens, because this is the control that must get the focus back
    // once the stack is empty.
    menuButton->Select();

    stack->Open(first.group);
    EXPECT_EQ(Selected(), inside->Owner());  // its first control, not its close button
    EXPECT_EQ(engine::Navigation::Scope(), first.group->Owner());
    stack->Open(second.group);
    EXPECT_EQ(Selected(), deeper->Owner());
    EXPECT_EQ(stack->Top(), second.group);

    // A panel may ask Cancel for something else than closing.
    stack->SetOnCancel(second.group, [&] { ++closes; stack->Close(second.group); });
    Press(engine::Key::Escape);
    // One and not two: the Cancel action counts once, and closing through the stack does not run
    // the panel's own close callback as well.
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(stack->Top(), first.group);
    EXPECT_EQ(Selected(), inside->Owner());
    EXPECT_EQ(engine::Navigation::Scope(), first.group->Owner());
    // The keys went back at once, but the object stays active until its fade has ended, so time
    // has to pass before this check.
    Play(0.3f);
    EXPECT_FALSE(second.group->Owner()->ActiveSelf());

    Press(engine::Key::Escape);
    EXPECT_EQ(stack->Count(), 0u);
    EXPECT_EQ(Selected(), menuButton->Owner());
    // A null scope means that navigation is no longer confined to a panel.
    EXPECT_EQ(engine::Navigation::Scope(), nullptr);
    Press(engine::Key::Escape);  // nothing open: nothing happens
    EXPECT_EQ(closes, 1);
}

}  // namespace
