// The desktop played through real input: clicks at the centres of its controls, presses held and
// drags, on the sample desktop (developments in every state, eight products on sale).
#include "DesktopFixture.h"
#include "core/Variables.h"
#include "engine/BackgroundBlur.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "shell/MenuDevelopment.h"
#include "shell/SellingComponent.h"
#include "shell/AppItem.h"
#include "shell/DesktopScreen.h"
#include "ui/RectTransformExtensions.h"
#include "support/RealInput.h"

using namespace shell;

namespace {

// Navigation and the quit request are static state that outlives a test, so they are cleared here.
// A quit asked for in one test would otherwise still be set in the next.
class DesktopPlay : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
    }
    void TearDown() override {
        // The base fixture is set up first and torn down last, so these resets run while it is
        // still in place.
        engine::Device::ClearQuitRequest();
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    static UIController& Sample(RealInput& input) {
        // The store is filled before the scene loads so that the screen starts from the sample
        // data. Instance is dereferenced without a check, so the scene must have made its
        // controller within the second that follows.
        DesktopScreen::FillSample();
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        return *UIController::Instance;
    }
    static void ClickAt(RealInput& input, const std::string& path, float seconds = 0.8f) {
        auto* control = RealInput::Find(path);
        // A failed ASSERT leaves only this helper: the calling test records the failure and goes
        // on. The path is printed because many clicks share this line.
        ASSERT_NE(control, nullptr) << path;
        input.Click(control);
        input.Seconds(seconds);
    }
    static bool Active(const char* path) {
        auto* o = RealInput::Find(path);
        // A path that is not found counts as inactive, so a check for false also passes once the
        // object is gone. Keep the paths in step with the scene, since a misspelled one would pass
        // that check too.
        return o && o->ActiveInHierarchy();
    }
};

TEST_F(DesktopPlay, ATaskbarTapOpensTheAppAndItsCloseButtonResumesTheDesktop) {
    RealInput input;
    auto& d = Sample(input);
    // The clock is set to speed 1 first. Otherwise the stop to 0 under the app and the return to 1
    // after it could not be told from a clock that never ran.
    ClickAt(input, "Canvas/TimeSpeed1", 0.2f);
    ASSERT_EQ(TimeController::TactSpeed, 1);

    ClickAt(input, "Canvas/Taskbar/App1", 1.0f);
    EXPECT_TRUE(d.appOpened);
    EXPECT_EQ(d.openedApp, 1);
    EXPECT_TRUE(Active("App1"));
    EXPECT_EQ(Pauses(), 1);
    EXPECT_EQ(TimeController::TactSpeed, 0);
    EXPECT_FALSE(DesktopDrawn(d));

    ClickAt(input, "App1/Body/TitleBar/Close", 1.0f);
    EXPECT_FALSE(d.appOpened);
    EXPECT_FALSE(Active("App1"));
    EXPECT_TRUE(DesktopDrawn(d));
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(TimeController::TactSpeed, 1);
}

TEST_F(DesktopPlay, HoldingATaskbarButtonShowsItsInfoAndOpensNothing) {
    RealInput input;
    auto& d = Sample(input);
    // Press and release share one point, so the pointer stays still and the hold cannot turn into
    // a drag.
    const auto at = RealInput::CentreOf(RealInput::Find("Canvas/Taskbar/App2"));
    input.Press(at);
    input.Seconds(0.5f);
    auto* info = d.GetApp(2)->infoPanel.Get();
    EXPECT_TRUE(info->Owner()->ActiveInHierarchy());
    // The panel fades in, so the check asks for nearly opaque instead of exactly 1 after the half
    // second of holding.
    EXPECT_GT(info->Alpha(), 0.9f);
    EXPECT_EQ(d.GetApp(2)->infoTitle->GetText(), "Catalogue");
    input.Release(at);
    input.Seconds(0.6f);
    // Letting go after a hold must not count as a tap: no app opens and no pause is taken.
    EXPECT_FALSE(d.appOpened);
    EXPECT_FALSE(info->Owner()->ActiveInHierarchy());
    EXPECT_EQ(Pauses(), 0);
}

TEST_F(DesktopPlay, TheDiscountPanelAppliesTheChosenPercentAndItsCloseAppliesNothing) {
    // One way to leave the panel and the percent the store must hold afterwards. The stored number
    // is the part of the price still charged, so a 30% discount gives 100 - 30 = 70, and 100 means
    // no sale.
    struct Case {
        const char* control;
        int salePercent;
    };
    for (const Case c : {Case{"Canvas/SalePanel/Panel/Sale30", 70}, Case{"Canvas/SalePanel/Panel/Close", 100}}) {
        // Input and sample are made anew for each case, so the discount stored by the first cannot
        // reach the second. The assertion on 100 below confirms that start.
        RealInput input;
        auto& d = Sample(input);
        // The top card of the list: the best week's revenue.
        auto* top = RealInput::Find("Canvas/Sellings/ListMask/List/Selling")->GetComponent<SellingComponent>();
        // The key is built from the office key and the product number: office 0 with product 4,
        // for example, gives SmartphoneSalePercent4.
        const std::string key = std::string(Variables::OfficeKeys[static_cast<size_t>(top->OfficeID())]);
        const std::string percent = key + "SalePercent" + std::to_string(top->ProductID());
        ASSERT_EQ(Data::GetInt(percent), 100);

        // The click on the card's body has to come first, as it brings out the side panel that
        // holds the Sale button.
        ClickAt(input, "Canvas/Sellings/ListMask/List/Selling/Body", 0.5f);
        ClickAt(input, "Canvas/Sellings/ListMask/List/Selling/SidePanel/Sale", 0.6f);
        EXPECT_TRUE(d.SaleOpened());
        EXPECT_EQ(Pauses(), 1);
        ClickAt(input, c.control, 0.6f);
        EXPECT_FALSE(d.SaleOpened()) << c.control;
        EXPECT_FALSE(Active("Canvas/SalePanel"));
        EXPECT_EQ(Pauses(), 0) << "its pause ends either way";
        EXPECT_EQ(Data::GetInt(percent), c.salePercent) << c.control;
        // The badge is visible only with a discount, and it shows the part taken off: 70 is
        // stored, -30% is shown.
        EXPECT_EQ(top->saleText->Owner()->ActiveSelf(), c.salePercent != 100);
        if (c.salePercent != 100) {
            EXPECT_EQ(top->saleText->GetText(), "-30%");
        }
    }
}

TEST_F(DesktopPlay, TheDesktopMenuOpensAnAppGoesToTheMainMenuAndQuits) {
    RealInput input;
    auto& d = Sample(input);
    ClickAt(input, "Canvas/Header/MenuButton", 0.6f);
    EXPECT_TRUE(d.MenuOpened());
    EXPECT_EQ(Pauses(), 1);
    ClickAt(input, "Canvas/MenuPanel/Panel/MenuApp5", 1.0f);
    EXPECT_FALSE(d.MenuOpened());
    EXPECT_TRUE(d.appOpened);
    EXPECT_EQ(d.openedApp, 5);
    EXPECT_EQ(Pauses(), 1) << "the menu's pause ended, the app's holds";
    ClickAt(input, "App5/Body/TitleBar/Close", 1.0f);

    // One opening of the menu serves both remaining buttons, because Quit only raises a request
    // and leaves the menu up for the MainMenu click.
    ClickAt(input, "Canvas/Header/MenuButton", 0.6f);
    ClickAt(input, "Canvas/MenuPanel/Panel/Quit", 0.2f);
    EXPECT_TRUE(engine::Device::QuitRequested());
    // The request is a flag that stays set until cleared, so it is dropped before the test goes on
    // to another screen.
    engine::Device::ClearQuitRequest();

    ClickAt(input, "Canvas/MenuPanel/Panel/MainMenu", 3.0f);
    EXPECT_EQ(engine::Screens::CurrentName(), "SampleScene");
}

TEST_F(DesktopPlay, ADevelopmentCardPausesFromItsButtonsAndResumesOnAClick) {
    RealInput input;
    Sample(input);
    const std::string card = "Canvas/Developments/ListMask/List/Development";
    // The same click has two meanings: on a running card it opens the buttons, on a paused one it
    // resumes the work. That is why the two clicks on this path expect different results.
    ClickAt(input, card, 0.4f);
    ASSERT_TRUE(Active("Canvas/Developments/ListMask/List/Development/Buttons"));
    ClickAt(input, card + "/Buttons/Pause", 0.4f);
    EXPECT_TRUE(Data::GetBool("DevelopmentPaused0"));
    EXPECT_FALSE(Active("Canvas/Developments/ListMask/List/Development/Buttons"));
    ClickAt(input, card, 0.4f);
    EXPECT_FALSE(Data::GetBool("DevelopmentPaused0"));
    EXPECT_FALSE(Active("Canvas/Developments/ListMask/List/Development/Buttons")) << "a resume opens nothing";
}

TEST_F(DesktopPlay, ScrollingTheSaleListBringsItsLastCardIntoViewWithANewBackground) {
    RealInput input;
    auto& d = Sample(input);
    auto* mask = RealInput::Find("Canvas/Sellings/ListMask");
    // The last card in the list: the weakest week's revenue.
    engine::GameObject* last = nullptr;
    // The loop leaves the final child in the pointer. With an empty list it stays null, which the
    // assertion below catches before it is used.
    for (const auto& child : RealInput::Find("Canvas/Sellings/ListMask/List")->Children()) last = child.get();
    ASSERT_TRUE(last && last->GetComponent<SellingComponent>());
    auto* blur = last->Find("Body")->GetComponent<engine::BackgroundBlur>();
    // The card must start wholly outside the mask, or its later hit would prove nothing about
    // scrolling.
    EXPECT_FALSE(ui::RectTransformExtensions::Overlaps(last->Transform(), mask->Transform()));
    // The count is taken before the drag, so the comparison at the end sees only the refreshes
    // that follow.
    const int pictures = blur->Refreshes();

    const engine::Vector2 from = RealInput::CentreOf(mask);
    input.Press(from);
    // Twenty steps of 40 give the list a moving pointer instead of one jump. The release is at the
    // last step's position: 20 * 40 = 800 below the start value of y.
    for (int step = 1; step <= 20; ++step) input.MoveTo({from.x, from.y - 40.0f * static_cast<float>(step)});
    input.Release({from.x, from.y - 800});
    input.Seconds(1.0f);
    // The centre is worked out after the list has come to rest, since the drag moved the card.
    const engine::Vector2 centre = RealInput::CentreOf(last->Find("Body"));
    EXPECT_EQ(RealInput::HitAt(centre), last->Find("Body")) << "the last card takes clicks";
    EXPECT_GT(blur->Refreshes(), pictures) << "its blurred background is taken where it stands now";
    EXPECT_EQ(d.Sellings().size(), 8u);
}

TEST_F(DesktopPlay, TheMarketPutsAnAppOnTheTaskbarAndClosesWithItsButton) {
    RealInput input;
    auto& d = Sample(input);
    // App 4 has to start off the taskbar, because a row offers its download button only for an app
    // that is not there yet.
    ASSERT_FALSE(Data::GetBoolSetting("AppAdded4"));
    ClickAt(input, "Canvas/Taskbar/AddApps", 0.6f);
    ASSERT_TRUE(d.AddAppsPanelOpened());
    // A row's index in the market is also its app slot, so row 4 writes AppAdded4 and changes
    // taskbar button 4.
    input.Click(d.AddApps()[4]->downloadButton->Owner());
    input.Seconds(1.0f);
    EXPECT_TRUE(Data::GetBoolSetting("AppAdded4"));
    EXPECT_TRUE(d.TaskbarButton(4)->Owner()->ActiveSelf());
    EXPECT_TRUE(d.AddApps()[4]->removeButton->Owner()->ActiveSelf());
    ClickAt(input, "Canvas/AddAppsPanel/Close", 0.6f);
    EXPECT_FALSE(d.AddAppsPanelOpened());
    EXPECT_FALSE(Active("Canvas/AddAppsPanel"));
}

TEST_F(DesktopPlay, ATutorialStepContinuesOnItsButtonAndSkipEndsTheTutorial) {
    // Both settings are cleared before the scene loads, so that the tutorial starts with it at
    // step 0.
    Data::SetBoolSetting("TrainingFinished", false);
    Data::SetBoolSetting("BaseTrainingPassed", false);
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.5f);
    auto* training = TrainingController::Instance;
    ASSERT_EQ(training->id, 0);
    ClickAt(input, "Training/Step0/Continue", 0.6f);
    EXPECT_EQ(training->id, 1);
    EXPECT_TRUE(Active("Training/Step1"));
    EXPECT_FALSE(Active("Training/Step0"));
    ClickAt(input, "Training/Step1/Skip", 1.5f);
    EXPECT_TRUE(Data::GetBoolSetting("TrainingFinished"));
    EXPECT_FALSE(TrainingController::IsTraining);
    EXPECT_FALSE(Active("Training"));
    EXPECT_TRUE(Active("Canvas/Taskbar/AddApps")) << "the market button is back";
}

}  // namespace
