/*
 * Shows rating analyses in a real widget tree and reads back what the widgets hold. SetUp starts
 * an off-screen application, makes a canvas with a Rating on it and lets
 * RatingAnalysisPanel::Build create the panel for that Rating. The tests then call
 * ShowRatingAnalysis, either with an analysis in hand or with the line and number of a product
 * stored in Data. Frames must run between a call and its checks. Rows stay in rating->analysisRows
 * when hidden, so a later, shorter analysis uses the same objects.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "release/Rating.h"
#include "release/RatingAnalysisPanel.h"
#include "release/RatingAnalysisRow.h"
#include "support/StoreFixture.h"

// The analysis panel on an off-screen frame: rows made as needed and reused, labels, bars and the
// explanation pop-up. Set PF_RATING_PANEL_SHOT (and PF_RATING_INFO_SHOT) to a file name to keep a
// picture of the panel (and of its explanation).
class RatingAnalysisPanelTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::EventSystem::Instance().Reset();
        // The English texts are loaded before the panel is built, as the tests compare titles and
        // explanations word for word. If loading fails, the fatal assertion skips the test body,
        // but TearDown still runs.
        const auto english = engine::Resources::LoadText("Languages/lang-0");
        ASSERT_TRUE(english && LanguageController::LoadFromText(*english));
        engine::Application::Options o;
        // Lets the panel be drawn and saved as a picture without a visible window.
        o.offscreen = true;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->Start());
        auto* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
        rating = engine::GameObject::Create("Rating", canvas)->AddComponent<Rating>();
        panel = RatingAnalysisPanel::Build(canvas, rating);
    }
    void TearDown() override {
        // Scene objects go first, while the application still exists; `app` may be null here if
        // SetUp stopped early.
        engine::World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        app.reset();
        LanguageController::Reset();
        StoreFixture::TearDown();
    }
    void Frames(int n) {
        // Fixed steps of a thirtieth of a second keep timing independent of the machine: 12 frames
        // are 0.4 seconds and 2 are about 0.07.
        for (int i = 0; i < n; ++i) app->StepFrame(1.0f / 30.0f);
    }
    int ActiveRows() const {
        int active = 0;
        // Counts the rows shown. The size of analysisRows would not do, because it includes hidden
        // ones.
        for (auto* row : rating->analysisRows) active += row->Owner()->ActiveSelf() ? 1 : 0;
        return active;
    }

    std::unique_ptr<engine::Application> app;
    Rating* rating = nullptr;
    // The object whose active state shows whether the analysis is open; its texts, bar and rows
    // are reached through `rating`.
    engine::GameObject* panel = nullptr;
};

TEST_F(RatingAnalysisPanelTest, FifteenRowsThenSevenReusingTheRows) {
    RatingAnalysis full;
    const char* keys[] = {"price_to_technology_rate", "extra_charge", "fans_bonus", "upgrades", "technology_rate",
                          "random_points", "obsolete_technologies", "private_os", "components_rating", "camera",
                          "beginner_bonus", "last_ratings", "last_release", "price_category", "hard_mode"};
    // Each triple is value, maximum, minimum, in the order Add takes them, and belongs to the key
    // at the same index. A maximum and minimum of 0 mark a bonus row, which has no range.
    const float values[][3] = {{3.5f, 5, 0.5f}, {0.25f, 1, -1}, {0.8f, 1.5f, 0}, {0, 0.75f, 0}, {1.2f, 4, 0},
                               {-0.12f, 0.5f, -0.5f}, {-0.05f, 0, 0}, {0.25f, 0, 0}, {0.4f, 1, -0.5f}, {0.1f, 0.5f, -0.25f},
                               {1.06f, 0, 0}, {0.5f, 1.5f, -0.75f}, {0.15f, 0.5f, -0.3f}, {0.6f, 1, -0.5f}, {-1, 0, 0}};
    for (int i = 0; i < 15; ++i) full.Add(keys[i], values[i][0], values[i][1], values[i][2]);

    rating->ShowRatingAnalysis("Nova", 450, 7.36f, full);
    Frames(12);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(rating->ratingAnalysisTitle->GetText(), "Nova | 450$");
    EXPECT_EQ(rating->analysisRatingText->GetText(), "7.4 / 10");
    EXPECT_NEAR(rating->analysisRatingProgressBar->FillAmount(), 0.736f, 1e-6);  // the bar is not rounded
    // Fatal, because the lines below index the rows directly.
    ASSERT_EQ(rating->analysisRows.size(), 15u);
    EXPECT_EQ(ActiveRows(), 15);
    RatingAnalysisRow* first = rating->analysisRows[0];
    EXPECT_EQ(first->titleText->GetText(), "Price to technology");
    EXPECT_EQ(first->ratingText->GetText(), "3.5 / 5");
    EXPECT_TRUE(first->infoButton->Owner()->ActiveSelf());
    // Row 7 is private_os with no range, so its label is a signed number instead of "value /
    // maximum".
    EXPECT_EQ(rating->analysisRows[7]->ratingText->GetText(), "+0.25");
    if (const char* shot = std::getenv("PF_RATING_PANEL_SHOT")) app->SaveScreenshot(shot);

    // Calls the button's handler directly, so no pointer position or hit test is involved.
    first->infoButton->onClick.Invoke();
    Frames(12);
    EXPECT_TRUE(rating->analysisInfoPanel->Owner()->ActiveSelf());
    // rfind with position 0 matches only at the start, so this checks how the explanation begins
    // and leaves the rest free.
    EXPECT_EQ(rating->analysisInfoText->GetText().rfind("How much technology the buyer gets", 0), 0u);
    if (const char* shot = std::getenv("PF_RATING_INFO_SHOT")) app->SaveScreenshot(shot);
    rating->CloseRatingAnalysisInfo();
    Frames(12);
    EXPECT_FALSE(rating->analysisInfoPanel->Owner()->ActiveSelf());

    // Seven entries: the same row objects, eight of them hidden. A key without an explanation has no button.
    RatingAnalysis seven;
    for (int i = 0; i < 6; ++i) seven.Add(keys[i], values[i][0], values[i][1], values[i][2]);
    // Takes row 6, which showed technology_rate before. The info button has to be set on each use
    // of a row, or the old key's state would remain.
    seven.Add("no_such_contribution", 0.2f, 0, 0);
    rating->ShowRatingAnalysis("Nova", 450, 5.0f, seven);
    Frames(2);
    EXPECT_EQ(rating->analysisRows.size(), 15u);
    // The same pointer as before proves reuse; an equal count alone would also fit rows destroyed
    // and made again.
    EXPECT_EQ(rating->analysisRows[0], first);
    EXPECT_EQ(ActiveRows(), 7);
    EXPECT_FALSE(rating->analysisRows[6]->infoButton->Owner()->ActiveSelf());

    rating->CloseRatingAnalysis();
    Frames(12);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(RatingAnalysisPanelTest, ShowsTheStoredAnalysisOfAProduct) {
    Data::SetString("TabletName2", "Slate Pro");
    Data::SetInt("TabletPrice2", 899);
    Data::SetFloat("TabletRating2", 8.25f);
    // Keys stand before the bar and one triple for each after it, in the same order: upgrades is
    // 0.5 in a range of 0 to 0.75, hard_mode is -1 with no range.
    Data::SetString("TabletRatingAnalysis2", "upgrades;hard_mode|0.5;0.75;0/-1;0;0");
    rating->ShowRatingAnalysis(1, 2);
    Frames(2);
    EXPECT_EQ(rating->ratingAnalysisTitle->GetText(), "Slate Pro | 899$");
    EXPECT_EQ(rating->analysisRatingText->GetText(), "8.2 / 10");  // halves to even
    // The bar comes from the stored 8.25, not from the rounded label, which would give 0.82.
    EXPECT_NEAR(rating->analysisRatingProgressBar->FillAmount(), 0.825f, 1e-6);
    EXPECT_EQ(ActiveRows(), 2);
    EXPECT_EQ(rating->analysisRows[1]->ratingText->GetText(), "-1");
}
