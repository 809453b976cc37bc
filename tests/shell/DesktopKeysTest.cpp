// The game screen played with the keys and a pad alone through real input: from the desktop's default
// control the arrows reach every part of the desktop, Submit presses it and Cancel closes what opened;
// the mouse works on after the keys.
#include <functional>
#include <vector>

#include "DesktopFixture.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Selectable.h"
#include "engine/Navigation.h"
#include "shell/MenuDevelopment.h"
#include "shell/SellingComponent.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

using namespace shell;
using engine::Key;

namespace {

// Plays the sample desktop with input alone and names the focused control by its path in the
// object tree. Navigation holds the focus for the whole process, so it is reset on both sides of a
// test; otherwise the first key could start from a control of an earlier screen.
class DesktopKeys : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
    }
    void TearDown() override {
        // Done before the base class resets the world, so the focus does not point at objects that
        // are about to go.
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    // The store is filled before the screen loads, because the cards are built from the stored
    // records. The second that follows lets the screen start and settle before the first key.
    static UIController& Sample(RealInput& input) {
        DesktopScreen::FillSample(false);
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        return *UIController::Instance;
    }
    // A key, then the frames a list takes to hand the keys on to its element.
    static void Press(RealInput& input, Key key) {
        input.Key(key);
        input.Frames(3);
    }
    static void Walk(RealInput& input, const std::vector<Key>& keys) {
        for (Key k : keys) Press(input, k);
    }
    static std::string SelectedPath() { return sweep::PathOf(RealInput::Selected()); }
    // The selling card at the top of the list (the highest weekly revenue).
    static SellingComponent* TopSelling(UIController& d) {
        SellingComponent* top = nullptr;
        for (auto& card : d.Sellings())
            if (card && (!top || card->Owner()->SiblingIndex() < top->Owner()->SiblingIndex())) top = card.Get();
        return top;
    }
};

}  // namespace

TEST_F(DesktopKeys, TheFirstKeyGivesTheFocusToTheTaskbarAndSubmitOpensAnAppThatCancelCloses) {
    RealInput input;
    auto& d = Sample(input);
    // Nothing has the focus until a key is pressed. The first Down only places it on the first
    // taskbar button, which is why the walks of these tests begin with a Down that moves nowhere.
    ASSERT_EQ(RealInput::Selected(), nullptr);
    Press(input, Key::Down);
    EXPECT_EQ(SelectedPath(), "Canvas/Taskbar/App0");
    EXPECT_TRUE(engine::Navigation::Highlight()->ActiveSelf());

    Walk(input, {Key::Right, Key::Right});
    EXPECT_EQ(SelectedPath(), "Canvas/Taskbar/App2");
    Press(input, Key::Return);
    input.Seconds(1.0f);
    ASSERT_TRUE(d.appOpened);
    EXPECT_EQ(d.openedApp, 2);
    EXPECT_EQ(SelectedPath(), "App2/Body/TitleBar/Close") << "the app takes the keys";

    Press(input, Key::Escape);
    input.Seconds(1.0f);
    EXPECT_FALSE(d.appOpened);
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(SelectedPath(), "Canvas/Taskbar/App2") << "the keys come back to the button that opened it";

    // The taskbar wraps: left from the first button is the market button.
    Walk(input, {Key::Left, Key::Left, Key::Left});
    // The focus had come back to App2, so two Lefts reach App0 and the third goes round to the
    // other end.
    EXPECT_EQ(SelectedPath(), "Canvas/Taskbar/AddApps");
    Press(input, Key::Return);
    input.Seconds(0.6f);
    EXPECT_TRUE(d.AddAppsPanelOpened());
    // An opened panel has to take the focus in, or the arrows would go on moving over the desktop
    // behind it.
    EXPECT_TRUE(RealInput::Selected()->IsChildOf(RealInput::Find("Canvas/AddAppsPanel")));
    Press(input, Key::Escape);
    input.Seconds(0.6f);
    EXPECT_FALSE(d.AddAppsPanelOpened());
    EXPECT_EQ(SelectedPath(), "Canvas/Taskbar/AddApps");
}

// Each route starts on the default control (the first taskbar button) and ends on a control whose
// press the check sees.
TEST_F(DesktopKeys, ArrowsFromTheDefaultControlReachEveryPartAndSubmitPressesIt) {
    // The expected control and the effect are functions of the controller and not fixed values,
    // because the path of a card is known only once the screen of that round has been built.
    struct Route {
        const char* name;
        std::vector<Key> keys;
        std::function<std::string(UIController&)> expected;  // the control the keys end on
        std::function<void(UIController&)> pressed;          // what Submit there did
    };
    // The keys are counted from App0. Up leaves the taskbar for the controls above it. From there
    // one Left ends on TimeSpeed1 and three on the first development card, while one Right ends on
    // the menu button, two on the top selling card and three go round to the development card
    // again.
    const std::vector<Route> routes = {
        {"speed buttons", {Key::Up, Key::Left},
         [](UIController&) { return std::string("Canvas/TimeSpeed1"); },
         [](UIController&) { EXPECT_EQ(TimeController::TactSpeed, 1); }},
        {"desktop menu", {Key::Up, Key::Right},
         [](UIController&) { return std::string("Canvas/Header/MenuButton"); },
         [](UIController& d) {
             EXPECT_TRUE(d.MenuOpened());
             EXPECT_TRUE(RealInput::Selected()->IsChildOf(RealInput::Find("Canvas/MenuPanel")));
         }},
        {"development card", {Key::Up, Key::Left, Key::Left, Key::Left},
         [](UIController& d) { return sweep::PathOf(d.Developments()[0]->Owner()); },
         [](UIController& d) { EXPECT_TRUE(d.Developments()[0]->ButtonsActive()); }},
        {"development wraps up to its last card", {Key::Up, Key::Left, Key::Left, Key::Left, Key::Up},
         [](UIController& d) { return sweep::PathOf(d.Developments().back()->Owner()); },
         [](UIController&) {
             EXPECT_TRUE(UIController::InPresentation && *UIController::InPresentation) << "the finished card opens the release screen";
         }},
        {"selling card", {Key::Up, Key::Right, Key::Right},
         [](UIController& d) { return sweep::PathOf(TopSelling(d)->selectable->Owner()); },
         [](UIController& d) { EXPECT_TRUE(TopSelling(d)->SidePanelActive()); }},
        {"selling list wraps to the development list", {Key::Up, Key::Right, Key::Right, Key::Right},
         [](UIController& d) { return sweep::PathOf(d.Developments()[0]->Owner()); },
         [](UIController& d) { EXPECT_TRUE(d.Developments()[0]->ButtonsActive()); }},
        {"a development card leads back to the taskbar", {Key::Up, Key::Left, Key::Left, Key::Left, Key::Right},
         [](UIController&) { return std::string("Canvas/Taskbar/App0"); },
         [](UIController& d) { EXPECT_TRUE(d.appOpened); }},
    };
    // A round makes its own input, sample data and screen and drops the world at its end, so an
    // app or panel opened by one route is gone when the next begins. The input is made first
    // because Sample steps time through it.
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        RealInput input;
        auto& d = Sample(input);
        Press(input, Key::Down);
        // Asserted and not just expected: from another starting control the rest of the route
        // would tell nothing.
        ASSERT_EQ(SelectedPath(), "Canvas/Taskbar/App0");
        Walk(input, route.keys);
        EXPECT_EQ(SelectedPath(), route.expected(d));
        Press(input, Key::Return);
        input.Seconds(0.6f);
        route.pressed(d);
        engine::World::Instance().Reset();
    }
}

// One continuous walk: a step starts where the one before left the focus, so the order of the keys
// cannot be changed in one place without following it through to the end.
TEST_F(DesktopKeys, CardButtonsAndTheDiscountPanelByKeys) {
    RealInput input;
    auto& d = Sample(input);
    Press(input, Key::Down);

    // A running development: its pause and cancel fold out right of the card.
    Walk(input, {Key::Up, Key::Left, Key::Left, Key::Left, Key::Return});
    // Half a second lets the buttons fold out, so that Right finds them.
    input.Seconds(0.5f);
    Press(input, Key::Right);
    EXPECT_EQ(SelectedPath(), sweep::PathOf(d.Developments()[0]->pauseButtonSelectable->Owner()));
    Press(input, Key::Down);
    EXPECT_EQ(SelectedPath(), sweep::PathOf(d.Developments()[0]->Owner()) + "/Buttons/Cancel");
    // Cancel is the lower of the two buttons, so Down goes round to the pause button again.
    // DevelopmentPaused0 below shows that Return pressed that one.
    Walk(input, {Key::Down, Key::Return});
    input.Seconds(0.5f);
    EXPECT_TRUE(Data::GetBool("DevelopmentPaused0"));
    EXPECT_EQ(SelectedPath(), sweep::PathOf(d.Developments()[0]->Owner())) << "the folded buttons give the focus back to the card";

    // The top selling card: its side panel to the left, stop, discount, catalogue in a column.
    Press(input, Key::Left);
    // Left from the development list goes round to the selling list. The card is remembered here
    // because the checks after the discount compare against this same one.
    SellingComponent* top = TopSelling(d);
    ASSERT_EQ(SelectedPath(), sweep::PathOf(top->selectable->Owner()));
    Press(input, Key::Return);
    input.Seconds(0.5f);
    Press(input, Key::Left);
    EXPECT_EQ(SelectedPath(), sweep::PathOf(top->sidePanelSelectable->Owner()));
    // The focus stands on the first button of the column, so one Down reaches the discount.
    Walk(input, {Key::Down, Key::Return});
    input.Seconds(0.6f);
    ASSERT_TRUE(d.SaleOpened());
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(SelectedPath(), "Canvas/SalePanel/Panel/Sale10");
    // The panel opens with the focus on Sale10, so two steps to the right reach the third choice.
    Walk(input, {Key::Right, Key::Right, Key::Return});  // -30%
    input.Seconds(0.6f);
    EXPECT_FALSE(d.SaleOpened());
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(SelectedPath(), sweep::PathOf(top->selectable->Owner()));
    // The key is joined from the office's prefix, a name and the product's number, as in
    // SmartphoneSalePercent7 for office 0 and product 7.
    const std::string key(Variables::OfficeKeys[static_cast<std::size_t>(top->OfficeID())]);
    // What is stored is the share of the price that remains: 100 - 30 = 70.
    EXPECT_EQ(Data::GetInt(key + "SalePercent" + std::to_string(top->ProductID())), 70);
}

TEST_F(DesktopKeys, NumberKeysSetTheSpeedAndAPadPlaysTheSameWay) {
    RealInput input;
    auto& d = Sample(input);
    // The speed is one less than the digit: 3 sets 2, 1 stops the clock at 0 and 2 sets 1. In this
    // order each press after the first has to change the speed, so a key that did nothing would be
    // noticed.
    for (const auto& [key, speed] : {std::pair{Key::Num3, 2}, std::pair{Key::Num1, 0}, std::pair{Key::Num2, 1}}) {
        input.Key(key);
        EXPECT_EQ(TimeController::TactSpeed, speed);
    }

    // The pad follows the same rule as the keys: the first press only gives App0 the focus, the
    // second moves to App1, A submits and B cancels.
    input.Pad(engine::PadButton::DpadDown);
    input.Frames(3);
    EXPECT_EQ(SelectedPath(), "Canvas/Taskbar/App0");
    input.Pad(engine::PadButton::DpadRight);
    input.Frames(3);
    input.Pad(engine::PadButton::A);
    input.Seconds(1.0f);
    ASSERT_TRUE(d.appOpened);
    EXPECT_EQ(d.openedApp, 1);
    input.Pad(engine::PadButton::B);
    input.Seconds(1.0f);
    EXPECT_FALSE(d.appOpened);
    EXPECT_EQ(SelectedPath(), "Canvas/Taskbar/App1");
}

TEST_F(DesktopKeys, TheMouseWorksAfterTheKeys) {
    RealInput input;
    auto& d = Sample(input);
    // Down places the focus on App0 and Right moves it to App1, so an app is opened and closed by
    // keys before the mouse is used.
    Walk(input, {Key::Down, Key::Right, Key::Return});
    input.Seconds(1.0f);
    ASSERT_TRUE(d.appOpened);
    Press(input, Key::Escape);
    input.Seconds(1.0f);
    ASSERT_FALSE(d.appOpened);

    // The pointer travels from one button to another without a click, which shows that movement
    // alone is enough to hide the highlight of the keys.
    input.MoveTo(RealInput::CentreOf(RealInput::Find("Canvas/Taskbar/App2")));
    input.MoveTo(RealInput::Find("Canvas/Taskbar/App3"));
    input.Frames(2);
    EXPECT_FALSE(engine::Navigation::Highlight()->ActiveSelf()) << "the mouse drives again";
    input.Click(RealInput::Find("Canvas/Taskbar/App3"));
    input.Seconds(1.0f);
    EXPECT_TRUE(d.appOpened);
    EXPECT_EQ(d.openedApp, 3);
    input.Click(RealInput::Find("App3/Body/TitleBar/Close"));
    input.Seconds(1.0f);
    EXPECT_FALSE(d.appOpened);
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    EXPECT_TRUE(d.MenuOpened());
}

TEST_F(DesktopKeys, CancelClosesTheOpenApp) {
    DesktopScreen::FillSample(false);
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    // Both rounds run on the same screen, so the second also shows that the first Cancel left the
    // menu and the app ready to be opened again.
    for (const bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad" : "keys");
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        input.Seconds(0.6f);
        input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp2"));
        input.Seconds(1.0f);
        auto* ui = UIController::Instance;
        ASSERT_TRUE(ui->appOpened);
        // An open app needs its parents active as well to be visible, so the whole chain is asked
        // for here; after closing, its own flag being off is enough.
        EXPECT_TRUE(RealInput::Find("App2")->ActiveInHierarchy());
        if (pad) input.Pad(engine::PadButton::B);
        else input.Key(engine::Key::Escape);
        input.Seconds(1.0f);
        EXPECT_FALSE(ui->appOpened);
        EXPECT_FALSE(RealInput::Find("App2")->ActiveSelf());
    }
}

TEST_F(DesktopKeys, AnAppOpenedFromTheMenuByKeysKeepsTheKeysWhenTheMenuFadesBehindIt) {
    RealInput input;
    auto& d = Sample(input);
    // Down gives App0 the focus, Up and Right lead to the menu button, and Return opens the menu.
    Walk(input, {Key::Down, Key::Up, Key::Right, Key::Return});
    input.Seconds(0.6f);
    ASSERT_TRUE(d.MenuOpened());
    Walk(input, {Key::Right, Key::Return});  // the second app of the menu's first row
    // The wait runs past the fade of the menu. Had the closing menu handed the focus back to its
    // own button, the selected control would lie outside the app's canvas and the last check would
    // fail.
    input.Seconds(1.0f);
    ASSERT_TRUE(d.appOpened);
    ASSERT_NE(RealInput::Selected(), nullptr);
    EXPECT_TRUE(RealInput::Selected()->IsChildOf(d.GetApp(d.openedApp)->canvas.Get())) << SelectedPath();
}

TEST_F(DesktopKeys, ATutorialStepIsContinuedByKeys) {
    // The fixture stores both flags as true. They are cleared before the screen loads, so that it
    // starts with the tutorial at step 0.
    Data::SetBoolSetting("TrainingFinished", false);
    Data::SetBoolSetting("BaseTrainingPassed", false);
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.5f);
    auto* training = TrainingController::Instance;
    ASSERT_EQ(training->id, 0);
    // The step sits above the taskbar: up from the default control, Submit continues.
    Walk(input, {Key::Down, Key::Up});
    EXPECT_EQ(SelectedPath(), "Training/Step0/Continue");
    Press(input, Key::Return);
    input.Seconds(0.6f);
    EXPECT_EQ(training->id, 1);
    EXPECT_EQ(SelectedPath(), "Training/Step1/Continue") << "the next step takes the keys";
    // This step has a Skip button to the left of Continue. Down from there leads to the taskbar,
    // so an open step does not hold the keys captive.
    Walk(input, {Key::Left});
    EXPECT_EQ(SelectedPath(), "Training/Step1/Skip");
    Walk(input, {Key::Down});
    EXPECT_EQ(SelectedPath(), "Canvas/Taskbar/App0");
}
