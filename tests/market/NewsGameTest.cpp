// The news feed after two game years of a new game, opened and browsed by real input: the feed builds
// only the rows scrolled to, every item and product preview shows finite figures, and nothing logs an
// error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Random.h"
#include "engine/ScrollRect.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "game/ShellGame.h"
#include "market/News.h"
#include "market/NewsFeedRow.h"
#include "market/NewsScrollView.h"
#include "release/NewsPreviewPanel.h"
#include "shell/FoundingState.h"
#include "shell/ShellFixture.h"
#include "shell/UIController.h"
#include "support/OfferAnswers.h"
#include "support/RealInput.h"

namespace {

const std::string Window = "App6/Body/News/";

std::vector<NewsFeedRow*> Rows() {
    std::vector<NewsFeedRow*> rows;
    if (auto* content = RealInput::Find(Window + "Feed/Scroll/Viewport/Content"))
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* row = content->Child(i)->GetComponent<NewsFeedRow>()) rows.push_back(row);
    return rows;
}

// Every text under `root` that shows a figure no game could have.
std::vector<std::string> BadFigures(engine::GameObject* root) {
    std::vector<std::string> bad;
    if (!root) return bad;
    for (auto* text : root->GetComponentsInChildren<engine::Text>()) {
        const std::string shown = text->GetText();
        for (const char* word : {"nan", "NaN", "inf%", "Infinity", "-2147483648"})
            if (shown.find(word) != std::string::npos) bad.push_back(shown);
    }
    return bad;
}

}  // namespace

class NewsGame : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
        engine::Navigation::Reset();
        Data::LoadDatabaseFrom(std::filesystem::path(PF_SOURCE_DIR) / "resources/Database");
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        Data::SetBoolSetting("TrainingFinished", true);
        Data::SetBoolSetting("BaseTrainingPassed", true);
        for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
        engine::Random::Instance().Seed(2013);
        shell::NewGameChoice choice;
        choice.companyName = "Foundry";
        choice.mode = 0;
        ASSERT_TRUE(shell::FoundingState::ApplyNewGame(choice));
        Data::SetLong("Balance", 5'000'000'000LL);  // the test is about the feed, not about going broke
        CustomDebug::SetDevelopmentEnvironment(true);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        CustomDebug::SetDevelopmentEnvironment(false);
        engine::Navigation::Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
    std::vector<std::string> errors;
};

TEST_F(NewsGame, TwoYearsOfItemsBrowsedByRealInput) {
    RealInput input;
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    PlayGameDays(731);
    const int items = Data::GetInt("NewId", 0);
    ASSERT_GT(items, NewsScrollView::FirstRows) << "two years of rivals make more than a screen of items";
    // Items that came during play got their rows as they came; a new start builds only the first ones.
    EXPECT_EQ(News::Instance()->newsScrollView->generatedNewID, items);
    Data::Save();
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);

    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp6"));
    input.Seconds(1.0f);
    ASSERT_TRUE(shell::UIController::Instance->appOpened);
    NewsScrollView& feed = *News::Instance()->newsScrollView;
    EXPECT_EQ(feed.newID, items);
    EXPECT_EQ(static_cast<int>(Rows().size()), NewsScrollView::FirstRows);

    // Scrolled to the bottom again and again: rows are built only as they are reached, a few at a time.
    int built = static_cast<int>(Rows().size());
    for (int drag = 0; drag < 800 && built < items; ++drag) {
        feed._scrollRect->SetVerticalNormalizedPosition(0.0f);
        input.Frames(1);
        const int now = static_cast<int>(Rows().size());
        ASSERT_LE(now - built, 3) << "at most three rows a reach";
        built = now;
    }
    EXPECT_EQ(built, items);
    EXPECT_EQ(feed.generatedNewID, items);
    EXPECT_TRUE(BadFigures(RealInput::Find("App6")).empty()) << BadFigures(RealInput::Find("App6")).front();

    // The newest rival presentation, its item and its first product's preview, every section.
    feed._scrollRect->SetVerticalNormalizedPosition(1.0f);
    input.Frames(2);
    NewsFeedRow* rival = nullptr;
    for (auto* row : Rows())
        if (Data::GetInt("NewType" + std::to_string(row->_id), -1) == 0) {
            rival = row;
            break;
        }
    ASSERT_TRUE(rival);
    // Scrolled down until the row lies under the pointer.
    auto underPointer = [&] {
        const engine::GameObject* hit = RealInput::HitAt(RealInput::CentreOf(rival->Owner()));
        while (hit && hit != rival->Owner()) hit = hit->Parent();
        return hit != nullptr;
    };
    for (float position = 1.0f; position >= 0.0f && !underPointer(); position -= 0.01f) {
        feed._scrollRect->SetVerticalNormalizedPosition(position);
        input.Frames(1);
    }
    ASSERT_TRUE(underPointer());
    input.Click(rival->Owner());
    input.Seconds(0.6f);
    input.Click(RealInput::Find(Window + "New/Component0"));
    input.Seconds(0.6f);
    ASSERT_TRUE(NewsPreviewPanel::Instance && NewsPreviewPanel::Instance->Shown());
    for (int section : {1, 2, 3, 0}) {
        auto* button = RealInput::Find(Window + "ComponentPreview/Side/Section" + std::to_string(section));
        if (!button || !button->ActiveInHierarchy()) continue;
        input.Click(button);
        input.Seconds(0.5f);
        EXPECT_TRUE(BadFigures(RealInput::Find(Window + "ComponentPreview")).empty()) << section;
    }
    input.Key(engine::Key::Escape);
    input.Seconds(0.6f);
    EXPECT_FALSE(NewsPreviewPanel::Instance->Shown());
    EXPECT_TRUE(errors.empty()) << errors.front();
}
