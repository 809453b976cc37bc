// The whole tutorial played with the mouse as a new player does: over the design wizard, through the
// first development, its release and the ladder's first level, to the last step. Every control a step
// asks for can be clicked past its panel, and each gate waits for what its step asks.
#include "CreationFixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "core/TimeController.h"
#include "release/CopiesPanel.h"
#include "release/Presentation.h"
#include "release/PresentationComponent.h"
#include "shell/MenuDevelopment.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "support/RealInput.h"

namespace {

const std::string W = "App0/Body/Creation/";

class TutorialOverWizard : public CreationFixture {
protected:
    void SetUp() override {
        CreationFixture::SetUp();
        Data::DeleteBoolSetting("TrainingFinished");
        Data::DeleteBoolSetting("BaseTrainingPassed");
    }
    static shell::TrainingController& T() { return *shell::TrainingController::Instance; }
    static engine::GameObject* Panel(int step) { return RealInput::Find("Training/Step" + std::to_string(step)); }
    // A click at a control's centre that reaches it: nothing (no tutorial panel) lies over it.
    static void ClickVisible(RealInput& input, const std::string& path, float wait = 0.6f) {
        ClickVisible(input, RealInput::Find(path), path, wait);
    }
    static void ClickVisible(RealInput& input, engine::GameObject* object, const std::string& path, float wait = 0.6f) {
        ASSERT_TRUE(object) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path;
        auto* hit = RealInput::HitAt(RealInput::CentreOf(object));
        ASSERT_TRUE(hit && hit->IsChildOf(object)) << path << " is covered by " << (hit ? hit->Name() : std::string("nothing"))
                                                   << " at step " << T().id;
        input.Click(object);
        input.Seconds(wait);
        Shot(input);
    }
    // With PF_PICTURES set, what the player saw after each click, numbered in order.
    static void Shot(RealInput& input) {
        static int n = 0;
        const char* folder = std::getenv("PF_PICTURES");
        if (!folder) return;
        const std::string file = std::to_string(100 + n++) + "-step" + std::to_string(T().id) + ".png";
        input.App().SaveScreenshot(std::filesystem::path(folder) / file);
    }
    static void Continue(RealInput& input, int step) {
        ExpectButtonsApart(step);
        ClickVisible(input, "Training/Step" + std::to_string(step) + "/Continue", 0.6f);
    }
    static bool Apart(const engine::Rect& a, const engine::Rect& b) {
        return a.x >= b.x + b.width || b.x >= a.x + a.width || a.y >= b.y + b.height || b.y >= a.y + a.height;
    }
    // On whatever spot the panel stands, its two buttons and its text share no space.
    static void ExpectButtonsApart(int step) {
        const std::string p = "Training/Step" + std::to_string(step) + "/";
        const engine::Rect next = RealInput::Find(p + "Continue")->Transform().WorldRect();
        const engine::Rect skip = RealInput::Find(p + "Skip")->Transform().WorldRect();
        const engine::Rect text = RealInput::Find(p + "Text")->Transform().WorldRect();
        EXPECT_TRUE(Apart(next, skip)) << "step " << step << " on spot " << T().PanelSpot(step) << ": " << next.x << "," << next.y
                                       << " " << next.width << "x" << next.height << " against " << skip.x << "," << skip.y << " "
                                       << skip.width << "x" << skip.height;
        EXPECT_TRUE(Apart(text, skip) && Apart(text, next)) << "step " << step << " on spot " << T().PanelSpot(step);
    }
    // The step's panel covers none of the given controls.
    static void ExpectClear(int step, std::initializer_list<std::string> paths) {
        const engine::Rect panel = Panel(step)->Transform().WorldRect();
        for (const auto& path : paths) {
            auto* object = RealInput::Find(path);
            if (!object || !object->ActiveInHierarchy()) continue;
            const engine::Rect r = object->Transform().WorldRect();
            const bool apart = r.x >= panel.x + panel.width || panel.x >= r.x + r.width || r.y >= panel.y + panel.height ||
                               panel.y >= r.y + r.height;
            EXPECT_TRUE(apart) << "step " << step << " covers " << path;
        }
    }
};

}  // namespace

TEST_F(TutorialOverWizard, AMousePlayerFollowsEveryStepToTheLastWithoutSkipping) {
    market_db::Install();
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    ASSERT_TRUE(shell::TrainingController::IsTraining);
    ASSERT_EQ(T().id, 0);
    Continue(input, 0);
    ASSERT_EQ(T().id, 1);
    ClickVisible(input, "Canvas/Taskbar/App0", 1.5f);  // the design app opens under the tutorial
    ASSERT_TRUE(Creation::Instance);
    Continue(input, 1);
    ASSERT_EQ(T().id, 2);
    input.Seconds(0.5f);

    // Step 2: both names, then Continue; the panel leaves both fields and the confirm button clear.
    ExpectClear(2, {W + "NamePanel/NameBlock/Series/SeriesInput", W + "NamePanel/NameBlock/Model/ModelInput",
                    W + "NamePanel/NameBlock/Confirm"});
    Continue(input, 2);
    EXPECT_EQ(T().id, 2) << "no names yet";
    ClickVisible(input, W + "NamePanel/NameBlock/Series/SeriesInput", 0.1f);
    input.Type("Nova");
    input.Seconds(0.3f);
    Continue(input, 2);
    EXPECT_EQ(T().id, 2) << "the model name is still empty";
    ClickVisible(input, W + "NamePanel/NameBlock/Model/ModelInput", 0.1f);
    input.Type("1");
    input.Seconds(0.3f);
    Continue(input, 2);
    ASSERT_EQ(T().id, 3);

    // Step 3: the wizard's first page behind the names, its rows and next button clear of the panel.
    ClickVisible(input, W + "NamePanel/NameBlock/Confirm", 1.0f);
    ASSERT_TRUE(Creation::Instance->_inCreation);
    ExpectClear(3, {W + "BottomPanel/Next"});
    Continue(input, 3);
    ASSERT_EQ(T().id, 4);
    // Step 4: Continue twice; the component list and the next button stay clear.
    ExpectClear(4, {W + "ComponentsSelection", W + "BottomPanel/Next"});
    Continue(input, 4);
    EXPECT_EQ(T().id, 4);
    Continue(input, 4);
    ASSERT_EQ(T().id, 5);
    // Step 5: the pages of the wizard, walked by its next button up to the price page (step 6 then
    // follows it open by itself).
    Continue(input, 5);
    ASSERT_EQ(T().id, 6);
    for (int i = 0; i < 60 && T().id == 6; ++i) ClickVisible(input, W + "BottomPanel/Next");
    ASSERT_EQ(T().id, 7) << "the price page opened";
    EXPECT_TRUE(Creation::Instance->isPricePanel);
    ExpectClear(7, {W + "PricePanel/PriceUp", W + "PricePanel/Create"});
    Continue(input, 7);
    ASSERT_EQ(T().id, 8);

    // Step 8: the development starts from the price page and its card stands on the desktop.
    ClickVisible(input, W + "PricePanel/Create/CreateButton", 1.5f);
    ASSERT_EQ(Data::GetInt("Developments"), 1);
    // The tests' small component table rates the stock parts at nothing: a dozen days' work.
    if (Data::GetInt("DevelopmentNeeded0") == 0) Data::SetInt("DevelopmentNeeded0", 60);
    Continue(input, 8);
    ASSERT_EQ(T().id, 9);

    // Step 9 waits with the player while the days pass; the finish pauses and moves on.
    if (TimeController::TactSpeed == 0) ClickVisible(input, "Canvas/TimeSpeed1", 0.1f);
    for (int day = 0; day < 400 && T().id == 9; ++day) input.Seconds(2.0f);
    ASSERT_EQ(T().id, 10) << Data::GetInt("DevelopmentGenerated0") << " of " << Data::GetInt("DevelopmentNeeded0");
    EXPECT_EQ(TimeController::TactSpeed, 0);
    input.Seconds(1.0f);
    Shot(input);

    // Steps 10 and 11: the card opens the release; the development is selected there.
    ClickVisible(input, shell::UIController::Instance->Developments()[0]->Owner(), "development card", 1.5f);
    ASSERT_TRUE(Presentation::InPresentation);
    Continue(input, 10);
    ASSERT_EQ(T().id, 11);
    ASSERT_FALSE(Presentation::Instance->Components().empty());
    ClickVisible(input, Presentation::Instance->Components()[0]->Owner(), "presentation row", 0.4f);
    Continue(input, 11);
    ASSERT_EQ(T().id, 12);

    // Step 12: the release's own Continue leads to the production run, sized on its slider.
    ClickVisible(input, "Canvas/Presentation/Selection/Continue", 1.0f);
    for (const char* tier : {"Canvas/Presentation/Tiers/Tier0"})
        if (auto* t = RealInput::Find(tier); t && t->ActiveInHierarchy()) ClickVisible(input, tier, 1.0f);
    auto* run = CopiesPanel::Instance();
    ASSERT_TRUE(run);
    for (int i = 0; i < 600 && !(run->copiesPanel && run->copiesPanel->Owner()->ActiveInHierarchy()); ++i) input.Frames(1);
    input.Seconds(1.0f);
    const std::string card = "Canvas/Release/ProductionRun/Card/";
    ExpectClear(12, {card + "Title", card + "Budget", card + "Sliders/Row0", card + "Confirm"});
    const std::int64_t copies = run->Components[0].Copies;
    EXPECT_GE(copies, 50'000) << "the run proposed fits the step";
    Continue(input, 12);
    ASSERT_EQ(T().id, 13);
    EXPECT_EQ(Data::GetLong("SmartphoneCopiesMade0"), copies) << "the step's Continue confirmed the run";
    input.Seconds(1.5f);
    Shot(input);
    // Its panel stands clear of the four reviews, opaque over what lies behind it.
    ExpectClear(13, {"Canvas/Release/RatingReveal/Card/Reviewer0", "Canvas/Release/RatingReveal/Card/Reviewer1",
                     "Canvas/Release/RatingReveal/Card/Reviewer2", "Canvas/Release/RatingReveal/Card/Reviewer3"});
    EXPECT_EQ(RealInput::HitAt(RealInput::CentreOf(Panel(13))), Panel(13));

    // Step 13 over the reviews; the reveal closes on its own button once it has run.
    Continue(input, 13);
    ASSERT_EQ(T().id, 14);
    for (int i = 0; i < 1200 && !run->RevealDone(); ++i) input.Frames(1);
    input.Seconds(0.5f);
    ClickVisible(input, "Canvas/Release/RatingReveal/Card/Close", 1.5f);
    Continue(input, 14);
    ASSERT_EQ(T().id, 15);
    // Step 15 runs the days by itself and ends within ten of them.
    for (int day = 0; day < 30 && T().id == 15; ++day) input.Seconds(2.0f);
    ASSERT_EQ(T().id, 16);

    // Steps 16 to 18: the research app opened from the taskbar, looked at, and the base part done.
    ClickVisible(input, "Canvas/Taskbar/App1", 1.5f);
    Continue(input, 16);
    ASSERT_EQ(T().id, 17);
    Continue(input, 17);
    ASSERT_EQ(T().id, 18);
    Continue(input, 18);
    EXPECT_TRUE(Data::GetBoolSetting("BaseTrainingPassed"));
    EXPECT_FALSE(shell::TrainingController::IsTraining);
    input.Seconds(1.0f);
    ClickVisible(input, "App1/Body/TitleBar/Close", 1.0f);

    // The second part waits for the ladder's first level, earned by playing on at the fast speed.
    ClickVisible(input, "Canvas/TimeSpeed2", 0.1f);
    for (int day = 0; day < 400 && T().id == 18; ++day) input.Seconds(1.0f);
    ASSERT_EQ(T().id, 19) << "ladder level " << Data::GetIntSetting("PTGLevel", 0);
    EXPECT_EQ(TimeController::TactSpeed, 0) << "the second part pauses";
    input.Seconds(1.0f);

    // Steps 19 to 25: the ladder opened from the taskbar, its apps added on the way, to the last step.
    ClickVisible(input, "Canvas/Taskbar/App3", 1.5f);
    for (int step = 19; step <= 24; ++step) {
        Continue(input, step);
        ASSERT_EQ(T().id, step + 1);
        input.Seconds(1.0f);
    }
    EXPECT_TRUE(RealInput::Find("Canvas/Taskbar/App4")->ActiveInHierarchy()) << "upgrades added";
    EXPECT_TRUE(RealInput::Find("Canvas/Taskbar/App5")->ActiveInHierarchy()) << "staff added";
    Continue(input, 25);
    EXPECT_TRUE(Data::GetBoolSetting("TrainingFinished"));
    EXPECT_FALSE(shell::TrainingController::IsTraining);
    input.Seconds(1.0f);
    EXPECT_FALSE(T().canvas->ActiveSelf()) << "the tutorial's layer is gone";
}
