// The live system preview inside the design app, as a player reaches it: a new system started from the
// wizard's line choice, its characteristic and design pages with the preview, its view buttons and the
// full-screen button, in the real-input sweep; and pictures of those pages to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../design/CreationFixture.h"
#include "design/Creation.h"
#include "engine/Image.h"
#include "engine/Selectable.h"
#include "engine/Screens.h"
#include "fixtures/market-db/MarketDb.h"
#include "previews/MobileOSPreview.h"
#include "shell/UIController.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

Creation& Wizard() { return *Creation::Instance; }

// A system named "Orbit 1" in design: its first characteristic page is open.
engine::GameObject* NewSystem(RealInput& input) {
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    market_db::Install();
    Data::SetBool("OSUnlocked", true);
    Data::SetBoolSetting("OSInfo", true);  // the tutorial's system notice was read
    shell::UIController::Instance->OpenApp(0);
    input.Seconds(1.5f);
    auto& c = Wizard();
    c.SelectOffice(3);
    c.SelectOSCreationType(0);
    c.osNameInput->SetText("Orbit");
    c.osVersionInput->SetText("1");
    c.StartOSCreation();
    input.Seconds(1.0f);
    return c.root.Get();
}

engine::GameObject* Section(RealInput& input, const char* name, int page) {
    NewSystem(input);
    auto* section = Wizard().pageSelectionPanel->Find(name);
    input.Click(section->Find("Icon"));
    input.Seconds(1.0f);
    if (page > 0) {
        input.Click(section->Find(("Page" + std::to_string(page)).c_str()));
        input.Seconds(1.0f);
    }
    return Wizard().root.Get();
}

const sweep::Add windows[] = {
    {"os previews", "system characteristics with the preview", [](RealInput& input) { return Section(input, "Characteristics", 0); }},
    {"os previews", "system design with the logo panel", [](RealInput& input) { return Section(input, "Design", 0); }},
};

class MobileOSWizardSweep : public CreationFixture, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(MobileOSWizardSweep, EveryControlAnswersAClickAtItsCentre) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, MobileOSWizardSweep, ::testing::ValuesIn(sweep::Names("os previews")), sweep::TestName);

// In the wizard the preview's own buttons switch its views and open full screen, and the pad reaches them.
TEST_F(CreationFixture, TheWizardsPreviewAnswersItsButtons) {
    RealInput input;
    Section(input, "Characteristics", 0);
    MobileOSPreview* preview = MobileOSPreview::SmartphoneOS;
    ASSERT_TRUE(preview);
    ASSERT_TRUE(preview->buttonsGroup->ActiveInHierarchy());
    input.Click(preview->ViewButton(1)->Owner());
    input.Seconds(0.6f);
    EXPECT_EQ(preview->GetPreviewType(), 1);
    input.Click(preview->FullScreenButton());
    input.Seconds(2.0f);
    ASSERT_TRUE(preview->FullScreen());
    input.Pad(engine::PadButton::B);
    input.Seconds(0.8f);
    EXPECT_FALSE(preview->FullScreen());
    EXPECT_TRUE(preview->buttonsGroup->ActiveInHierarchy());
    preview->ViewButton(1)->Owner()->GetComponent<engine::Selectable>()->Select();
    input.Pad(engine::PadButton::DpadRight);
    ASSERT_EQ(RealInput::Selected(), preview->ViewButton(2)->Owner()) << (RealInput::Selected() ? RealInput::Selected()->Name() : "none");
    input.Pad(engine::PadButton::A);
    EXPECT_EQ(preview->GetPreviewType(), 2);
}

// Pictures at 1600 x 900, written only when PF_PREVIEW_SHOTS names a folder.
TEST_F(CreationFixture, PicturesOfTheSystemPages) {
    const char* folder = std::getenv("PF_PREVIEW_SHOTS");
    if (!folder) GTEST_SKIP() << "set PF_PREVIEW_SHOTS to a folder to write the pictures";
    struct Shot { const char* name; const char* section; int page; int view; };
    for (Shot s : {Shot{"wizard-os-characteristics", "Characteristics", 0, -1}, Shot{"wizard-os-lock", "Characteristics", 0, 1},
                   Shot{"wizard-os-installer", "Characteristics", 0, 2}, Shot{"wizard-os-design", "Design", 0, -1},
                   Shot{"wizard-os-design-2", "Design", 1, -1}}) {
        engine::World::Instance().Reset();
        RealInput input;
        Section(input, s.section, s.page);
        if (s.view >= 0) MobileOSPreview::SmartphoneOS->ClickPreviewTypeButton(s.view);
        input.Seconds(1.0f);
        EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / (std::string(s.name) + ".png"))) << s.name;
    }
}
