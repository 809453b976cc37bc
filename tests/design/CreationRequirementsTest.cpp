#include "CreationFixture.h"
#include "core/Data.h"
#include "engine/Resources.h"
#include "design/SystemRequirementsPanel.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace {

class CreationRequirements : public CreationFixture {
protected:
    Creation& StartSystem() {
        Data::SetBool("OSUnlocked", true);
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");  // every system characteristic
        auto& c = OpenWizard();
        Settle();
        c.SelectOffice(3);
        c.SelectOsDeviceType(false);
        if (c.osCreationType != 0) c.SelectOSCreationType(0);
        c.osNameInput->SetText("Nova");
        c.osVersionInput->SetText("One");
        c.StartOSCreation();
        EXPECT_TRUE(c._inCreation);
        Settle();
        return c;
    }
};

// The requirements button opens the panel once (pressing it again does nothing), lights up and closes the
// section shown; choosing a section closes the panel and enters that section, and the panel's own close
// button goes back to the section it covered.
TEST_F(CreationRequirements, OpensOnceAndASectionChoiceOrItsCloseButtonClosesIt) {
    auto& c = StartSystem();
    ASSERT_TRUE(c.osRequirementsButton && c.osRequirementsButton->ActiveSelf());
    auto* panel = c.osSystemRequirementsPanel.Get();
    ASSERT_TRUE(panel);
    c.ClickOsSystemRequirements();
    EXPECT_TRUE(c._inSystemRequirements);
    EXPECT_TRUE(panel->Open());
    EXPECT_EQ(c._selButton, -1);
    EXPECT_FALSE(panel->osSystemRequirementsTexts[0]->GetText().empty());
    Settle();
    EXPECT_NEAR(c.osSystemRequirementsFill->GetColor().a, 1.0f, 1e-3f) << "the button's fill turns white";
    EXPECT_NEAR(c.osSystemRequirementsIcon->GetColor().r, 0.0f, 1e-3f) << "and its icon black";
    c.ClickOsSystemRequirements();
    EXPECT_TRUE(panel->Open()) << "the button does not toggle";

    c.ClickCreationSectionButton(1);
    EXPECT_FALSE(c._inSystemRequirements);
    EXPECT_FALSE(panel->Open());
    EXPECT_EQ(c._selSection, 1);
    Settle();
    EXPECT_NEAR(c.osSystemRequirementsFill->GetColor().a, 0.0f, 1e-3f);

    c.ClickOsSystemRequirements();
    Settle();
    auto* close = panel->Owner()->Find("Close");
    ASSERT_TRUE(close);
    close->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(c._inSystemRequirements);
    EXPECT_FALSE(panel->Open());
    EXPECT_EQ(c._selSection, 1) << "back to the section it covered";
}

}  // namespace
