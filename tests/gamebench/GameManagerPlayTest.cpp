// The game manager as a player reaches it: from a phone's catalogue page, by pointer and keys, on the
// game screen; and every window of it in the sweep.
#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "engine/Device.h"
#include "engine/Navigation.h"
#include "engine/Text.h"
#include "gamebench/GameTesting.h"
#include "gamebench/GameTestingResultsPanel.h"
#include "gamebench/GameTestingUtility.h"
#include "release/CreatedList.h"
#include "shell/DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

const std::string Panel = "GameManager/gameManagerPanel/";
const std::string Development = "App2/Body/Catalogue/SafeArea/MainPanel/Sections/Info/Development/";

engine::GameObject* Find(const std::string& path) { return RealInput::Find(path); }
bool Active(const std::string& path) {
    auto* object = Find(path);
    return object && object->ActiveInHierarchy();
}

// The sample desktop and catalogue, the catalogue open on its newest phone.
void Catalogue(RealInput& input) {
    shell::DesktopScreen::FillSample();
    CreatedList::FillSample();
    for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
    Data::SetBool("StartRelease", true);
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    input.Click(Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(Find("Canvas/MenuPanel/Panel/MenuApp2"));
    input.Seconds(1.0f);
}

// "test games", then the logos load.
engine::GameObject* GameManager(RealInput& input) {
    Catalogue(input);
    input.Click(Find(Development + "TestGames"));
    for (int i = 0; i < 240 && !GameTesting::LogosLoaded; ++i) input.Frames(1);
    input.Seconds(0.5f);
    return Find(Panel.substr(0, Panel.size() - 1));
}

engine::GameObject* Page(RealInput& input, int game) {
    GameManager(input);
    input.Click(Find(Panel + "List/Games/Grid/Game" + std::to_string(game)));
    input.Seconds(0.5f);
    return Find(Panel.substr(0, Panel.size() - 1));
}

void Downloaded(RealInput& input) {
    input.Click(Find(Panel + "GamePage/Options/Actions/Download/DownloadButton"));
    for (int i = 0; i < 120 && GameTesting::Instance->LoadingGame(); ++i) input.Frames(1);
    input.Seconds(0.6f);
}

class GameManagerPlay : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        Data::LoadDatabase();  // the sample's products use the shipped component tables
        engine::Navigation::Reset();
        GameTesting::LogosLoaded = false;
        GameTesting::GameLogos.clear();
    }
    void TearDown() override {
        engine::Navigation::Reset();
        GameTesting::LogosLoaded = false;
        GameTesting::GameLogos.clear();
        GameTesting::deviceAssembly.reset();
        DesktopFixture::TearDown();
    }
};

}  // namespace

TEST_F(GameManagerPlay, APhoneIsTestedFromItsCatalogueAndKeepsItsBestFrameRate) {
    RealInput input;
    Catalogue(input);
    ASSERT_TRUE(Active(Development + "TestGames")) << "a released phone's page offers the test";
    const int phone = CreatedList::Instance->Page();
    input.Click(Find(Development + "TestGames"));
    ASSERT_TRUE(GameTesting::Instance && GameTesting::Instance->IsOpen());
    EXPECT_EQ(GameTesting::_officeId, 0);
    EXPECT_EQ(GameTesting::_id, phone);
    for (int i = 0; i < 240 && !GameTesting::LogosLoaded; ++i) input.Frames(1);
    input.Seconds(0.5f);
    EXPECT_TRUE(Active(Panel + "List/ResultsPanel/NoResults"));

    input.Click(Find(Panel + "List/Games/Grid/Game0"));  // Half-Life 2, free
    input.Seconds(0.5f);
    Downloaded(input);
    input.Click(Find(Panel + "GamePage/Options/Actions/RunControls/Run"));
    input.Seconds(3.0f);
    ASSERT_TRUE(GameTesting::Instance->GameRunning());
    input.Seconds(5.0f);
    input.Click(Find(Panel + "RunPanel/Finish"));
    input.Seconds(0.6f);
    EXPECT_TRUE(Active(Panel + "ResultsCard"));
    EXPECT_EQ(Find(Panel + "ResultsCard/Card/Text")->GetComponent<engine::Text>()->GetText().rfind("FPS\t|  Avg: ", 0), 0u);
    input.Key(engine::Key::Escape);  // Cancel closes the card, then the page, then the screen
    input.Seconds(0.5f);
    EXPECT_FALSE(Active(Panel + "ResultsCard"));
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);
    EXPECT_TRUE(Active(Panel + "List/ResultsPanel/List/Content/Result0"));
    const auto results = GameTestingUtility::GetGameTestResults(0, -1, phone);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->results.at(0).gameId, 0);
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);
    EXPECT_FALSE(GameTesting::Instance->IsOpen());
    EXPECT_TRUE(Active("App2")) << "back on the catalogue";
}

TEST_F(GameManagerPlay, KeysAndPadWalkTheListAndThePage) {
    RealInput input;
    GameManager(input);
    engine::Navigation::SetKeysDriving(true);
    input.Key(engine::Key::Right);
    input.Seconds(0.2f);
    auto* selected = RealInput::Selected();
    ASSERT_TRUE(selected);
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    ASSERT_TRUE(GameTesting::Instance->InfoOpened()) << sweep::PathOf(selected);
    EXPECT_TRUE(RealInput::Selected() && RealInput::Selected()->ActiveInHierarchy()) << "the keys land on the page";
    input.Pad(engine::PadButton::B);
    input.Seconds(0.6f);
    EXPECT_FALSE(GameTesting::Instance->InfoOpened());
}

namespace {

const sweep::Add windows[] = {
    {"gamebench", "list", [](RealInput& input) { return GameManager(input); }},
    {"gamebench", "page to buy", [](RealInput& input) { return Page(input, 1); }},
    {"gamebench", "page to download", [](RealInput& input) { return Page(input, 2); }},
    {"gamebench", "page to run", [](RealInput& input) {
         auto* root = Page(input, 0);
         Downloaded(input);
         return root;
     }},
    {"gamebench", "run", [](RealInput& input) {
         Page(input, 0);
         Downloaded(input);
         input.Click(Find(Panel + "GamePage/Options/Actions/RunControls/Run"));
         input.Seconds(3.8f);  // the loading cover has faded
         return Find(Panel + "RunPanel");
     }},
    {"gamebench", "results card", [](RealInput& input) {
         Page(input, 0);
         Downloaded(input);
         input.Click(Find(Panel + "GamePage/Options/Actions/RunControls/Run"));
         input.Seconds(3.5f);
         GameTesting::Instance->FinishGameTesting();
         input.Seconds(0.6f);
         return Find(Panel + "ResultsCard");
     }},
    {"gamebench", "offline", [](RealInput& input) {
         Catalogue(input);
         engine::Device::SetInternetReachability(engine::Device::Reachability::NotReachable);
         GameTesting::LogosLoaded = false;  // as on a first start with no network
         input.Click(Find(Development + "TestGames"));
         input.Seconds(0.5f);
         EXPECT_TRUE(GameTesting::Instance && GameTesting::Instance->IsOpen());
         EXPECT_TRUE(Active(Panel + "NoInternet/Retry"));
         return Find(Panel.substr(0, Panel.size() - 1));
     }},
};

class GameManagerSweep : public GameManagerPlay, public ::testing::WithParamInterface<std::string> {
protected:
    void TearDown() override {
        engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
        GameManagerPlay::TearDown();
    }
};

}  // namespace

TEST_P(GameManagerSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, GameManagerSweep, ::testing::ValuesIn(sweep::Names("gamebench")), sweep::TestName);
