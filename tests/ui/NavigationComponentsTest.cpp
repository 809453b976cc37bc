// The keyboard and pad navigation of the shell, on small screens built for each case and driven
// through real keys and a virtual pad.
#include <gtest/gtest.h>

#include "shell/ShellFixture.h"
#include "core/Data.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "core/AudioController.h"
#include "engine/Graphic.h"
#include "ui/ButtonClickOnKey.h"
#include "ui/ButtonClickOnSelect.h"
#include "ui/ButtonSelector.h"
#include "ui/OnHoverTrigger.h"
#include "shell/SettingSelector.h"
#include "ui/InputController.h"
#include "ui/InputListSelector.h"
#include "ui/InputPanel.h"
#include "ui/ScrollViewNavigation.h"
#include "shell/TrainingController.h"
#include "support/RealInput.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

using namespace shell;
using engine::Key;

namespace {

// Counts how often its object is told it was selected.
class SelectCounter : public engine::Component, public engine::ISelectHandler {
public:
    int count = 0;
    void OnSelect() override { ++count; }
};

// Screen() has to run before Panel(), which uses the root and the stack made there. The pointers
// refer to objects in the world and must not be used once TearDown has reset it.
class NavigationComponents : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Stands in for a sound device. The sound cases read what was played from the audio
        // recorder.
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Navigation::Reset();
        TrainingController::IsTraining = false;
        Boot();
    }
    void TearDown() override {
        // The world is emptied first, so its components are gone before audio and the shell
        // fixture under them are shut down.
        engine::World::Instance().Reset();
        engine::Navigation::Reset();
        // The flag is static and one case ends with it set. Left on, it would block Cancel in
        // whichever case runs next.
        TrainingController::IsTraining = false;
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }

    // A screen with its controller and panel stack, and two buttons "A" and "B" side by side.
    void Screen(RealInput& input) {
        root = engine::GameObject::Create("Canvas");
        root->Transform().Stretch();
        root->AddComponent<engine::Canvas>();
        auto* holder = ui::Child(root, "Controller");
        stack = holder->AddComponent<ui::PanelStack>();
        controller = holder->AddComponent<ui::InputController>();
        // Both buttons share one height with 300 between their centres, so Right leads from A to B
        // and Left leads back.
        a = ui::Button(root, {.name = "A", .position = {-300, 300}, .size = {200, 80}});
        b = ui::Button(root, {.name = "B", .position = {0, 300}, .size = {200, 80}});
        input.Frames(2);
    }
    // A panel of the UI kit with buttons "Row/P0".."Row/P<n-1>", closed by its close button.
    ui::Panel Panel(const char* name, int buttons) {
        // The close callback has to be passed in before the panel's group exists. It therefore
        // holds a shared slot that is filled once the panel is built, and the shared pointer keeps
        // that slot alive after this function returns.
        auto group = std::make_shared<engine::CanvasGroup*>();
        auto* s = stack;
        ui::Panel panel = ui::BuildPanel(root, {.name = name, .size = {1000, 500}, .onClose = [s, group] { s->Close(*group); }});
        *group = panel.group;
        auto* row = ui::Child(panel.content, "Row");
        for (int i = 0; i < buttons; ++i)
            ui::Button(row, {.name = "P" + std::to_string(i), .position = {-300.0f + 200 * i, 0}, .size = {160, 70}});
        // Attached with the close button, which is what Cancel uses. A case that clears this
        // button gets the panel's close action instead.
        ui::InputPanel::Attach(panel.group->Owner(), panel.close);
        return panel;
    }
    static engine::GameObject* Selected() { return RealInput::Selected(); }

    // Null until Screen() has filled them in.
    engine::GameObject* root = nullptr;
    ui::PanelStack* stack = nullptr;
    ui::InputController* controller = nullptr;
    engine::Button* a = nullptr;
    engine::Button* b = nullptr;
};

}  // namespace

TEST_F(NavigationComponents, TheNavigationAndCursorOptionsApplyAtOnce) {
    RealInput input;
    Screen(input);
    // The first two fields are the options, the last two the expected outcome: whether Right moves
    // the selection, and whether the cursor is then hidden. The row with navigation off shows that
    // the wish to hide the cursor has no effect on its own.
    struct Case {
        bool keypad, hide;
        bool moves, hidden;
    };
    float x = 5;
    for (const Case& c : {Case{true, true, true, true}, Case{false, true, false, false}, Case{true, false, true, false}}) {
        SCOPED_TRACE(std::string("keypad ") + (c.keypad ? "on" : "off") + ", hide cursor " + (c.hide ? "on" : "off"));
        Data::SetBoolSetting("keypad_navigation", c.keypad);
        Data::SetBoolSetting("hide_cursor", c.hide);
        // Called after both settings are stored, so the running screen takes up the pair together.
        controller->UpdateKeypadNavigationState();
        // The position differs in each round (45, 85, 125), so the pointer really moves and the
        // cursor is visible before the key is pressed.
        input.MoveTo(engine::Vector2{x += 40, 5});  // the cursor shows
        a->Select();
        input.KeyDown(Key::Right);
        EXPECT_EQ(Selected(), c.moves ? b->Owner() : a->Owner());
        EXPECT_EQ(engine::Input::CursorVisible(), !c.hidden);
        input.KeyUp(Key::Right);
        if (!c.hide) {
            // Hides the cursor behind the controller's back; one frame must be enough to bring it
            // back.
            engine::Input::SetCursorVisible(false);
            input.Frames(1);
            EXPECT_TRUE(engine::Input::CursorVisible()) << "shown every frame";
        }
    }
}

TEST_F(NavigationComponents, APanelCarriesOnlyAKeyUsersSelectionInAndTellsItAgainTwoFramesLater) {
    RealInput input;
    Screen(input);
    ui::Panel panel = Panel("Panel", 3);
    auto* keys = panel.group->Owner()->GetComponent<ui::InputPanel>();
    // The search for the opening object skips the inactive first child, once.
    panel.content->Find("Row/P0")->SetActive(false);
    keys->selectChild = true;
    keys->selectionParentTransform = panel.content->Find("Row");
    // With P0 inactive, P1 is the first child that can take the focus, so the counter sits there.
    auto* counter = panel.content->Find("Row/P1")->AddComponent<SelectCounter>();

    // A mouse user: nothing is selected, and nothing becomes selected.
    stack->Open(panel.group);
    input.Frames(3);
    EXPECT_EQ(Selected(), nullptr);
    // The controller switches to the opened panel even when no control is selected, so the missing
    // selection does not mean that the opening went unnoticed.
    EXPECT_EQ(controller->panel.Get(), keys);
    stack->Close(panel.group);
    // Lets the closing finish before the same panel is opened again.
    input.Seconds(0.5f);
    EXPECT_EQ(controller->panel.Get(), controller->defaultPanel.Get());

    // A key user on A: the focus moves into the panel, and the handlers hear of it again.
    a->Select();
    stack->Open(panel.group);
    EXPECT_EQ(Selected(), panel.content->Find("Row/P1"));
    // The count goes 1 on opening, still 1 after one frame, 2 after the second, and stays at 2 for
    // five more. A repeat on every frame or a missing repeat would both show.
    EXPECT_EQ(counter->count, 1);
    input.Frames(1);
    EXPECT_EQ(counter->count, 1);
    input.Frames(1);
    EXPECT_EQ(counter->count, 2);
    input.Frames(5);
    EXPECT_EQ(counter->count, 2);
    EXPECT_FALSE(keys->selectChild) << "searched once";
    stack->Close(panel.group);
    input.Seconds(0.5f);
    EXPECT_EQ(Selected(), a->Owner());

    // A panel with nothing to focus takes the keys off the control behind it, and gives them back.
    ui::Panel empty = Panel("Empty", 0);
    // This panel still has a close button, yet nothing is selected: the close button is not used
    // as a first focus. The selection must not stay on A either, or keys would act on a control
    // behind the panel.
    stack->Open(empty.group);
    input.Frames(2);
    EXPECT_EQ(Selected(), nullptr);
    stack->Close(empty.group);
    // No frame has run since the close, so the focus is handed back within the call itself.
    EXPECT_EQ(Selected(), a->Owner());
}

TEST_F(NavigationComponents, CancelWaitsAQuarterSecondAndNeverClosesDuringTheTutorial) {
    RealInput input;
    Screen(input);
    ui::Panel panel = Panel("Panel", 2);
    a->Select();
    stack->Open(panel.group);
    input.Key(Key::Escape);  // two frames after opening
    EXPECT_TRUE(stack->IsOpen(panel.group));
    // Goes past the quarter second, so the refusals that follow can come from the tutorial flag
    // and not from the wait.
    input.Seconds(0.3f);
    TrainingController::IsTraining = true;
    input.Key(Key::Escape);
    input.Pad(engine::PadButton::B);
    EXPECT_TRUE(stack->IsOpen(panel.group));
    TrainingController::IsTraining = false;
    // The same press as before, now with the flag off. That it closes the panel shows that the
    // flag was what held it back.
    input.Pad(engine::PadButton::B);
    EXPECT_FALSE(stack->IsOpen(panel.group));
    // The stack lets go of the panel at once, but its object becomes inactive only later, so half
    // a second is played first.
    input.Seconds(0.5f);
    EXPECT_FALSE(panel.group->Owner()->ActiveSelf());
    EXPECT_EQ(Selected(), a->Owner()) << "the focus is back where it was";

    // Without a close button Cancel runs the panel's close action.
    auto* keys = panel.group->Owner()->GetComponent<ui::InputPanel>();
    keys->closeButton = nullptr;
    int closes = 0;
    // The action merely counts. The panel stays open afterwards because the action replaces
    // closing; an action that should close has to do so itself.
    keys->closeAction = [&closes] { ++closes; };
    stack->Open(panel.group);
    input.Seconds(0.3f);
    input.Key(Key::Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(stack->IsOpen(panel.group));
}

TEST_F(NavigationComponents, ClosingANestedPanelGivesTheKeysBackToItsParent) {
    RealInput input;
    Screen(input);
    ui::Panel outer = Panel("Outer", 3);
    ui::Panel inner = Panel("Inner", 2);
    a->Select();
    stack->Open(outer.group);
    input.Seconds(0.3f);
    // Moves off the first button, so getting the focus back on P1 proves that the last position
    // was remembered and not just the first control chosen again.
    input.Key(Key::Right);
    engine::GameObject* second = outer.content->Find("Row/P1");
    ASSERT_EQ(Selected(), second);
    stack->Open(inner.group);
    EXPECT_EQ(Selected(), inner.content->Find("Row/P0"));
    // Opening on top of another panel records that panel as the previous one, which is where the
    // keys go when the inner one closes.
    EXPECT_EQ(controller->panel.Get()->PreviousPanel(), outer.group->Owner()->GetComponent<ui::InputPanel>());
    input.Seconds(0.3f);
    input.Key(Key::Escape);
    EXPECT_FALSE(stack->IsOpen(inner.group));
    EXPECT_TRUE(stack->IsOpen(outer.group));
    EXPECT_EQ(controller->panel.Get(), outer.group->Owner()->GetComponent<ui::InputPanel>());
    EXPECT_EQ(Selected(), second);
    // Outer opened more than half a second ago, yet this press is ignored: the wait runs from the
    // moment a panel gets the keys back, not from its first opening.
    input.Key(Key::Escape);  // the parent's own quarter second first
    EXPECT_TRUE(stack->IsOpen(outer.group));
    input.Seconds(0.3f);
    input.Key(Key::Escape);
    EXPECT_FALSE(stack->IsOpen(outer.group));
    EXPECT_EQ(Selected(), a->Owner());

    // A step that goes on to the next (the first closes as the second opens): closing the second
    // gives the keys to the screen, not to the closed first step.
    input.Seconds(0.5f);
    stack->Open(outer.group);
    stack->Close(outer.group);
    // No frame runs between these three calls, so Outer may still be fading when Inner opens. It
    // is closed for the stack all the same and must not be taken as the panel to return to.
    stack->Open(inner.group);
    input.Seconds(0.5f);
    input.Key(Key::Escape);
    EXPECT_FALSE(stack->IsOpen(inner.group));
    EXPECT_EQ(controller->panel.Get(), controller->defaultPanel.Get());
    // Null means the whole screen can be navigated again.
    EXPECT_EQ(engine::Navigation::Scope(), nullptr);
}

TEST_F(NavigationComponents, ALinkedListWrapsSkipsInactiveItemsAndReturnsToTheLastOne) {
    RealInput input;
    Screen(input);
    auto* list = ui::Placed(root, "List", {0.5f, 0.5f}, {300, -100}, {200, 400});
    list->AddComponent<engine::Image>()->SetColor(engine::Color{1, 1, 1, 0.05f});
    auto* listSelectable = list->AddComponent<engine::Selectable>();
    auto* selector = list->AddComponent<ui::InputListSelector>();
    // Makes the list go back to the item that was last reported to it, which the end of this case
    // checks.
    selector->selectLastSelected = true;
    std::vector<engine::Button*> items;
    for (int i = 0; i < 4; ++i) {
        auto* item = ui::Button(list, {.name = "Item" + std::to_string(i), .anchor = {0.5f, 1}, .position = {0, -50.0f - 90 * i}, .size = {180, 70}});
        // The index reported here has to match the item's place in the selectables list, since the
        // selector finds the item to return to by it. It is captured by value because the loop
        // variable changes.
        item->onSelect.AddListener([selector, i] { selector->OnChildSelected(i); });
        selector->selectables.emplace_back(item);
        items.push_back(item);
    }
    items[2]->Owner()->SetActive(false);
    // An explicit neighbour, so Right from B reaches the list itself and not whichever item
    // happens to be nearest.
    b->Nav().right = listSelectable;
    b->Select();
    input.Key(Key::Right);  // onto the list: it hands the keys to its first item two frames later
    input.Frames(1);
    EXPECT_EQ(Selected(), items[0]->Owner());
    struct Step {
        Key key;
        int expect;
    };
    // Starting on item 0, Up wraps to 3 and Down wraps back to 0. Down then gives 1, skips the
    // inactive 2 to reach 3, wraps to 0 and ends on 1.
    for (const Step& step : {Step{Key::Up, 3}, Step{Key::Down, 0}, Step{Key::Down, 1}, Step{Key::Down, 3}, Step{Key::Down, 0},
                             Step{Key::Down, 1}}) {
        input.Key(step.key);
        EXPECT_EQ(Selected(), items[static_cast<size_t>(step.expect)]->Owner());
    }
    EXPECT_EQ(selector->LastSelected(), 1);
    // Leaves the list and enters it through its own selectable, as a player would. Item 1 must get
    // the focus, although item 0 got it on the first visit.
    b->Select();
    listSelectable->Select();
    input.Frames(2);
    EXPECT_EQ(Selected(), items[1]->Owner()) << "back on the item the player left";
}

TEST_F(NavigationComponents, KeyAndAxisPressesFireAsConfigured) {
    RealInput input;
    Screen(input);
    int clicks = 0;
    a->onClick.AddListener([&clicks] { ++clicks; });
    auto* press = a->Owner()->AddComponent<ui::ButtonClickOnKey>();

    press->type = ui::ButtonClickOnKey::Type::Key;
    // The name stands for the digit key, so pressing 3 has to do nothing.
    press->button = "2";
    input.Key(Key::Num3);
    EXPECT_EQ(clicks, 0);
    input.Key(Key::Num2);
    EXPECT_EQ(clicks, 1);

    press->type = ui::ButtonClickOnKey::Type::Axis;
    press->button = "Horizontal";
    // The axis has to reach this value. Right gives a full 1, while the stick at 0.5 further down
    // stays short of it.
    press->neededValue = 1;
    clicks = 0;
    std::vector<int> pressedOn;
    int frame = 0;
    // Records the frame number of each press. The number is still 0 while the key goes down, which
    // is why the first entry is 0.
    a->onClick.AddListener([&] { pressedOn.push_back(frame); });
    input.KeyDown(Key::Right);
    EXPECT_EQ(clicks, 1) << "at once";
    for (frame = 1; frame < 60; ++frame) input.Frames(1);
    // A quarter second is 15 frames, but the presses are expected 16 apart. A change of a single
    // frame in how the wait is counted will show up here.
    EXPECT_EQ(pressedOn, (std::vector<int>{0, 16, 32, 48})) << "and every quarter second while held, at 60 frames a second";
    input.KeyUp(Key::Right);
    // Removes the plain counter along with the frame recorder, so the counter has to be added
    // again.
    a->onClick.RemoveAllListeners();
    a->onClick.AddListener([&clicks] { ++clicks; });
    clicks = 0;
    input.Stick(engine::PadAxis::LeftX, 0.5f);
    input.Seconds(0.5f);
    EXPECT_EQ(clicks, 0) << "a half-pushed stick";
    input.Stick(engine::PadAxis::LeftX, 1.0f);
    EXPECT_EQ(clicks, 1);
    // Back to the middle, so the held axis does not carry over into the button part.
    input.Stick(engine::PadAxis::LeftX, 0);

    press->type = ui::ButtonClickOnKey::Type::Button;
    // A named input and not a key: pad button B triggers it.
    press->button = "Cancel";
    clicks = 0;
    input.Pad(engine::PadButton::B);
    EXPECT_EQ(clicks, 1);
    TrainingController::IsTraining = true;
    input.Pad(engine::PadButton::B);
    EXPECT_EQ(clicks, 1) << "nothing during the tutorial";
}

TEST_F(NavigationComponents, AScrollViewFollowsTheFocusJustFarEnough) {
    RealInput input;
    Screen(input);
    auto* view = ui::Placed(root, "View", {0.5f, 0.5f}, {0, -100}, {400, 300});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    auto* content = ui::Placed(view, "Content", {0.5f, 1}, {0, 0}, {400, 900});
    // With the pivot on the top edge, the content's anchored y equals the distance scrolled: 0 at
    // the top and 900 - 300 = 600 at the bottom.
    content->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&content->Transform());
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* follow = view->AddComponent<ui::ScrollViewNavigation>();
    follow->topBorder = 20;
    follow->bottomBorder = 20;
    std::vector<engine::Button*> items;
    for (int i = 0; i < 8; ++i) {
        auto* item = ui::Button(content, {.name = "Item" + std::to_string(i), .anchor = {0.5f, 1}, .position = {0, -50.0f - 110 * i},
                                          .size = {360, 100}});
        // Ties the item to the view that has to follow it when it gets the focus.
        item->Owner()->AddComponent<ui::ScrollViewNavigationItem>()->scrollViewNavigation = follow;
        items.push_back(item);
    }
    input.Frames(1);
    auto y = [content] { return content->Transform().AnchoredPosition().y; };
    struct Step {
        int item;
        float offset;  // where the content ends up
    };
    // Item 3 spans 330..430 below the top: its bottom and border need 150 more. Items that fit move
    // nothing; item 0 at the very top cannot have its border above it.
    for (const Step& step : {Step{1, 0}, Step{3, 150}, Step{2, 150}, Step{1, 90}, Step{0, 0}, Step{7, 590}}) {
        // Item i spans 110 * i to 110 * i + 100 below the top. Item 1 ends at 210 and fits at
        // offset 0. With the content at 150, item 2 (220 to 320) fits too, while item 1 needs 110
        // - 20 = 90. Item 0 would need -20 and is held at 0. Item 7 ends at 870 and needs 870 + 20
        // - 300 = 590.
        items[static_cast<size_t>(step.item)]->Select();
        input.Frames(2);
        // Two frames after the selection the content must be partway, which rules out a jump. The
        // 0.1 seconds below must then be enough to arrive.
        if (step.item == 3) {
            EXPECT_GT(y(), 0.0f) << "on its way";
            EXPECT_LT(y(), 150.0f);
        }
        input.Seconds(0.1f);
        EXPECT_NEAR(y(), step.offset, 0.5f) << "item " << step.item;
    }
}

TEST_F(NavigationComponents, TheSelectedLookEasesInAndBackAndOnlyTheButtonsOwnLookHasEventsAndSound) {
    AudioController::CreateStandard(engine::GameObject::Create("Sounds"));
    RealInput input;
    Screen(input);
    input.Seconds(1.0f);  // past the screen's silent first second
    auto& recorder = *engine::Audio::Recorder();
    // Green is the one channel below 1, so the colour checks compare green.
    const engine::Color focused{1, 175.0f / 255.0f, 1, 1};
    // Set before the selector is added, because B has to return to the scale it started with, 0.8.
    // A returns to a configured default of 1 instead.
    b->Transform().SetLocalScale({0.8f, 0.8f});
    auto* button = a->Owner()->AddComponent<ui::ButtonSelector>();
    button->changeColor = true;
    button->onSelectColor = focused;
    button->changeLocalScale = true;
    button->onSelectLocalScale = {1.2f, 1.2f};
    int selects = 0, deselects = 0;
    button->onSelectEvent = [&selects] { ++selects; };
    button->onDeselectEvent = [&deselects] { ++deselects; };
    auto* setting = b->Owner()->AddComponent<SettingSelector>();
    setting->changeLocalScale = true;
    setting->onSelectLocalScale = {1.1f, 1.1f};
    input.Frames(1);
    auto* graphic = a->Owner()->GetComponent<engine::Graphic>();
    const engine::Color rest = graphic->GetColor();
    auto scale = [](engine::Button* x) { return x->Transform().LocalScale().x; };

    for (const bool sound : {true, false}) {
        SCOPED_TRACE(sound ? "selection sound on" : "selection sound off");
        Data::SetBoolSetting("selection_sound", sound);
        // Cleared before B is selected, so the list compared below would also show a sound made by
        // B.
        recorder.ClearEntries();
        b->Select();
        input.Key(Key::Left);  // onto the button
        EXPECT_EQ(Selected(), a->Owner());
        input.Seconds(0.1f);
        EXPECT_NEAR(scale(a), 1.2f, 1e-3f);
        EXPECT_NEAR(graphic->GetColor().g, focused.g, 1e-3f);
        EXPECT_EQ(recorder.Played(), sound ? std::vector<std::string>{"select"} : std::vector<std::string>{});
        recorder.ClearEntries();
        input.Key(Key::Right);  // onto the option row: silent, and back from its own starting scale
        input.Seconds(0.15f);
        EXPECT_NEAR(scale(a), 1.0f, 1e-3f) << "the configured default scale";
        EXPECT_NEAR(graphic->GetColor().g, rest.g, 1e-3f);
        EXPECT_NEAR(scale(b), 1.1f, 1e-3f);
        EXPECT_TRUE(recorder.Played().empty());
        input.Key(Key::Left);
        input.Seconds(0.15f);
        EXPECT_NEAR(scale(b), 0.8f, 1e-3f) << "the scale it started with";
    }
    // A is entered twice in each of the two rounds, which makes 4. It is left once in each round
    // by Right and once more when the second round starts by selecting B, which makes 3; at the
    // end A is still selected.
    EXPECT_EQ(selects, 4) << deselects;
    EXPECT_EQ(deselects, 3);

    // Hidden while selected: it comes back in its resting look.
    a->Owner()->SetActive(false);
    // No frame runs between hiding and showing, so the resting scale has to be set directly and
    // not eased in.
    a->Owner()->SetActive(true);
    EXPECT_NEAR(scale(a), 1.0f, 1e-3f);
}

TEST_F(NavigationComponents, HoverSelectsAsEachHighlightAndThePlayersOptionAllow) {
    RealInput input;
    Screen(input);
    auto* c = ui::Button(root, {.name = "C", .position = {300, 300}, .size = {200, 80}});
    a->Owner()->AddComponent<ui::ButtonSelector>();
    b->Owner()->AddComponent<SettingSelector>();
    auto* forwarded = c->Owner()->AddComponent<ui::ButtonSelector>();
    // Hands hovering over to the child's trigger: C's own box then selects nothing, while the
    // child selects C.
    forwarded->useChildHoverTrigger = true;
    // The child covers roughly 10 to 70 of C's width of 200. The pointer offset of 60 from C's
    // centre, at 160, is thus inside C but clear of the child.
    auto* child = ui::Placed(c->Owner(), "Child", {0, 0.5f}, {40, 0}, {60, 60});
    child->AddComponent<engine::Image>()->SetColor(engine::Color{1, 1, 1, 0.2f});
    child->AddComponent<ui::OnHoverTrigger>()->buttonSelector = forwarded;
    input.Frames(1);
    // Drops the selection and parks the pointer in a corner, so a case starts with nothing
    // selected and a fresh move onto its target.
    auto away = [&input] {
        engine::EventSystem::Instance().SetSelectedGameObject(nullptr);
        input.MoveTo(engine::Vector2{5, 5});
    };
    struct Case {
        const char* name;
        engine::GameObject* over;
        bool hoverOption;
        engine::GameObject* selected;  // while the pointer is over it
    };
    // The hover option governs the plain button alone. The option row and the forwarding child
    // select with the option on or off.
    for (const Case& k : {Case{"button", a->Owner(), true, a->Owner()}, Case{"button, hover off", a->Owner(), false, nullptr},
                          Case{"option row", b->Owner(), true, b->Owner()}, Case{"option row, hover off", b->Owner(), false, b->Owner()},
                          Case{"button's own box, child forwards", c->Owner(), true, nullptr},
                          Case{"child of the button", child, true, c->Owner()}, Case{"child, hover off", child, false, c->Owner()}}) {
        SCOPED_TRACE(k.name);
        Data::SetBoolSetting("select_on_hover", k.hoverOption);
        away();
        // The edge of C's box away from its child.
        input.MoveTo(k.over == c->Owner() ? RealInput::CentreOf(c->Owner()) + engine::Vector2{60, 0} : RealInput::CentreOf(k.over));
        input.Frames(1);
        EXPECT_EQ(Selected(), k.selected);
        input.MoveTo(engine::Vector2{5, 5});
        input.Frames(1);
        // Leaving clears the selection altogether; it does not fall back to an earlier control.
        EXPECT_EQ(Selected(), nullptr) << "leaving lets go";
    }
}

TEST_F(NavigationComponents, ArrivingOnAClickOnSelectButtonPressesItWithItsSound) {
    AudioController::CreateStandard(engine::GameObject::Create("Sounds"));
    RealInput input;
    Screen(input);
    // Waits out the silent first second of the screen, as sounds are expected below.
    input.Seconds(1.0f);
    auto& recorder = *engine::Audio::Recorder();
    Data::SetBoolSetting("selection_sound", false);  // the press sounds whatever the option says
    int clicks = 0;
    b->onClick.AddListener([&clicks] { ++clicks; });
    b->Owner()->AddComponent<ui::ButtonClickOnSelect>();
    a->Select();
    // Cleared after A is selected, so the list holds just what arriving on B plays.
    recorder.ClearEntries();
    input.Key(Key::Right);
    EXPECT_EQ(Selected(), b->Owner());
    EXPECT_EQ(clicks, 1);
    // One entry and not two: arriving and pressing together make a single sound.
    EXPECT_EQ(recorder.Played(), std::vector<std::string>{"select"});
    input.Key(Key::Left);
    EXPECT_EQ(clicks, 1) << "leaving presses nothing";
}
