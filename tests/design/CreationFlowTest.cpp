// The design app's frame through its own buttons: opening from the desktop, the office choice, the
// sections and pages, the click delay, cancel and resume.
#include "CreationFixture.h"

#include "core/Data.h"
#include "engine/InputField.h"
#include "shell/AppsManager.h"

namespace {

class CreationFlow : public CreationFixture {};

TEST_F(CreationFlow, TheDesignAppIsSlotZeroAndOpensOnItsNamePage) {
    auto& c = OpenWizard();
    EXPECT_EQ(shell::AppsManager::Creation, &c);
    EXPECT_EQ(c._officeID, 0);
    EXPECT_EQ(c.page, 0);
    EXPECT_EQ(c._selSection, -1);
    EXPECT_TRUE(c.namePanel->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(c.bottomPanel->ActiveSelf());
    // Back on the name page closes the app.
    c.creationInputPanel.closeAction();
    Seconds(1);
    EXPECT_FALSE(shell::UIController::Instance->appOpened);
}

TEST_F(CreationFlow, AnOfficeTheCompanyLacksOpensTheClosedNoticeAndChangesNothing) {
    auto& c = OpenWizard();
    c.SelectOffice(2);
    EXPECT_EQ(c._officeID, 0);
    ASSERT_EQ(services->calls.size(), 1u);
    EXPECT_EQ(services->calls[0], "ShowClosedOfficePanel");
    Data::SetBool("CpuUnlocked", true);
    c.SelectOffice(2);
    EXPECT_EQ(c._officeID, 2);
    EXPECT_EQ(c._officeKey, "Cpu");
}

TEST_F(CreationFlow, AProcessorWalksItsPagesThenDesignThenPriceAndIgnoresClicksInTheDelay) {
    auto& c = OpenWizard();
    Data::SetBool("CpuUnlocked", true);
    c.SelectOffice(2);
    Type(c.seriesInput.Get(), "Core");
    Type(c.modelInput.Get(), "X1");
    c.ConfirmName();
    EXPECT_EQ(c._selSection, 0);
    EXPECT_EQ(c.page, 1);
    EXPECT_EQ(c.CharPages(), 6);
    EXPECT_EQ(c.DesignPages(), 1);
    c.ClickNextPage();  // inside the delay: dropped
    EXPECT_EQ(c.page, 1);
    for (int expected = 2; expected <= 6; ++expected) {
        Settle();
        c.ClickNextPage();
        EXPECT_EQ(c.page, expected);
    }
    Settle();
    c.ClickNextPage();  // the last characteristic page leads to the design section
    EXPECT_EQ(c._selSection, 1);
    EXPECT_EQ(c.page, 7);
    Settle();
    c.ClickNextPage();
    EXPECT_EQ(c._selSection, 2);
    EXPECT_TRUE(c.isPricePanel);
    EXPECT_FALSE(c.nextButton->ActiveSelf());
}

TEST_F(CreationFlow, APhoneWalksItsSelectorsAndCancelAlwaysReturnsToTheNamePage) {
    auto& c = OpenWizard();
    Type(c.seriesInput.Get(), "Nova");
    Type(c.modelInput.Get(), "1");
    c.ConfirmName();
    EXPECT_EQ(c._selSmartphoneSection, 0);  // the processor choice first
    EXPECT_TRUE(c._cpuSelected);
    Settle();
    c.ClickNextPage();
    EXPECT_EQ(c._selSmartphoneSection, 1);
    EXPECT_TRUE(Creation::_osSelected);
    Settle();
    c.ClickNextPage();  // selector 2: pages 1 to 4
    EXPECT_EQ(c._selSmartphoneSection, 2);
    EXPECT_EQ(c._selSection, 0);
    EXPECT_EQ(c.page, 1);
    for (int expected = 2; expected <= 4; ++expected) {
        Settle();
        c.ClickNextPage();
        EXPECT_EQ(c.page, expected);
    }
    Settle();
    c.ClickNextPage();
    EXPECT_EQ(c._selSmartphoneSection, 3);
    EXPECT_EQ(c.page, 5);
    Settle();
    c.ClickNextPage();
    Settle();
    c.ClickNextPage();  // the camera page: camera 0 of a one-camera phone, then on
    EXPECT_EQ(c.page, 7);
    EXPECT_TRUE(Creation::inCamerasEditor);
    Settle();
    EXPECT_EQ(Creation::selCamera, 0);
    c.ClickNextPage();
    EXPECT_EQ(c.page, 8);
    EXPECT_FALSE(Creation::inCamerasEditor);
    // Cancel right after a click, inside the delay: it still leaves the section.
    c.ClickCancelCreation();
    EXPECT_EQ(c._selSection, -1);
    EXPECT_EQ(c.page, 0);
    Seconds(1);
    EXPECT_TRUE(c.namePanel->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(c.pageSelectionPanel->ActiveSelf());
}

}  // namespace
