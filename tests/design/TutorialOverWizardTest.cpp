// The tutorial's steps over the design wizard, played with the mouse as a new player does: every
// control a step asks for can be clicked past its panel, and each gate waits for what its step asks.
#include "CreationFixture.h"

#include <string>

#include "engine/Canvas.h"
#include "engine/RectTransform.h"
#include "shell/TrainingController.h"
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
        auto* object = RealInput::Find(path);
        ASSERT_TRUE(object) << path;
        ASSERT_TRUE(object->ActiveInHierarchy()) << path;
        auto* hit = RealInput::HitAt(RealInput::CentreOf(object));
        ASSERT_TRUE(hit && hit->IsChildOf(object)) << path << " is covered by " << (hit ? hit->Name() : std::string("nothing"))
                                                   << " at step " << T().id;
        input.Click(object);
        input.Seconds(wait);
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

TEST_F(TutorialOverWizard, AMousePlayerFollowsTheStepsThroughTheWizardWithoutSkipping) {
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
    EXPECT_EQ(T().id, 8);
}
