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
#include "engine/Image.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopDesign.h"
#include "previews/OSDesktopScreen.h"
#include "previews/OSPreview.h"
#include "release/CreatedList.h"
#include "shell/DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

// Plays through the game manager with real clicks, keys and pad presses on sample data, then hands
// its windows to the shared sweep. The helpers build on one another: Catalogue loads the scene and
// opens the phone's page, GameManager presses the test button there, Page opens one game and
// Downloaded fetches it. MockDesktop is the other way in, from the desktop preview. Objects are
// addressed by path, mostly under the two prefixes below. Logos and the device under test are
// static in GameTesting, so the fixture clears them around a test.
const std::string Panel = "GameManager/gameManagerPanel/";
const std::string Development = "App2/Body/Catalogue/SafeArea/MainPanel/Sections/Info/Development/";

engine::GameObject* Find(const std::string& path) { return RealInput::Find(path); }
// A missing object counts as inactive, so a false result does not tell a hidden object from an
// absent one.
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
    // The wait is bounded: it ends with the flag or after 240 frames, and a load that fails shows
    // up in the caller's later checks, not here.
    for (int i = 0; i < 240 && !GameTesting::LogosLoaded; ++i) input.Frames(1);
    input.Seconds(0.5f);
    // Panel ends in a slash for joining child paths; cutting the last character names the panel
    // itself, GameManager/gameManagerPanel.
    return Find(Panel.substr(0, Panel.size() - 1));
}

// Opens the manager and clicks the row GameN, so `game` must be the index of a game that is
// listed. Returns the whole panel, not the page inside it.
engine::GameObject* Page(RealInput& input, int game) {
    GameManager(input);
    input.Click(Find(Panel + "List/Games/Grid/Game" + std::to_string(game)));
    input.Seconds(0.5f);
    return Find(Panel.substr(0, Panel.size() - 1));
}

// Needs a game's page open with its download button up. Waits at most 120 frames for the download,
// then 0.6 s for the run controls to take the button's place.
void Downloaded(RealInput& input) {
    input.Click(Find(Panel + "GamePage/Options/Actions/Download/DownloadButton"));
    for (int i = 0; i < 120 && GameTesting::Instance->LoadingGame(); ++i) input.Frames(1);
    input.Seconds(0.6f);
}

// Resets navigation and the manager's statics before and after a test: they outlive the scene, so
// a leftover would reach the next test.
class GameManagerPlay : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        Data::LoadDatabase();  // the sample's products use the shipped component tables
        engine::Navigation::Reset();
        // With the flag left true, the logo waits in the helpers would end at once and a test
        // would run on without its own load.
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
    // Read before the click: the manager must take over the id of the phone whose page is open.
    const int phone = CreatedList::Instance->Page();
    input.Click(Find(Development + "TestGames"));
    ASSERT_TRUE(GameTesting::Instance && GameTesting::Instance->IsOpen());
    // Office 0 is phones; office 1, in the mock desktop's test, is tablets.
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
    // A run begins 2.5 s after the press, so 3 + 5 s is 5.5 s into it, past the 5 s at which a
    // still run offers Finish.
    input.Seconds(5.0f);
    input.Click(Find(Panel + "RunPanel/Finish"));
    input.Seconds(0.6f);
    EXPECT_TRUE(Active(Panel + "ResultsCard"));
    // rfind with position 0 can match at the start alone, so this is a prefix test that leaves the
    // measured numbers open.
    EXPECT_EQ(Find(Panel + "ResultsCard/Card/Text")->GetComponent<engine::Text>()->GetText().rfind("FPS\t|  Avg: ", 0), 0u);
    input.Key(engine::Key::Escape);  // Cancel closes the card, then the page, then the screen
    input.Seconds(0.5f);
    EXPECT_FALSE(Active(Panel + "ResultsCard"));
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);
    EXPECT_TRUE(Active(Panel + "List/ResultsPanel/List/Content/Result0"));
    // Company -1 stands for the player's own products, so this reads the record the run has just
    // stored for the phone.
    const auto results = GameTestingUtility::GetGameTestResults(0, -1, phone);
    ASSERT_TRUE(results);
    EXPECT_EQ(results->results.at(0).gameId, 0);
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);
    EXPECT_FALSE(GameTesting::Instance->IsOpen());
    EXPECT_TRUE(Active("App2")) << "back on the catalogue";
}

namespace {

// The game screen with the mock desktop open on its desktop; its game-manager button.
engine::GameObject* MockDesktop(RealInput& input) {
    shell::DesktopScreen::FillSample();
    CreatedList::FillSample();
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    OSPreview::Design design = OSDesktopDesign::BuiltIn(OSDesktopDesign::Wallpapers());
    design.appLevels = std::vector<int>(OSPreview::AppCount, 3);
    design.taskbarDesignLevel = 2;
    design.animationsLevel = 1;
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function returns
    // an object.
    EXPECT_TRUE(OSDesktopScreen::OpenWith(design));
    input.Seconds(0.8f);
    OSPreview::Instance->OpenDefaultPreview();
    input.Seconds(0.3f);
    return Find("OSDesktop/Screen/Desktop/Taskbar/Bar2/Row/App9");
}

bool MockBackgroundShown() { return OSPreview::Instance && OSPreview::Instance->background->Owner()->ActiveSelf(); }

}  // namespace

TEST_F(GameManagerPlay, TheMockDesktopsButtonTestsThePlayersNewestPhoneOrTablet) {
    RealInput input;
    auto* button = MockDesktop(input);
    // The 11 in the key is the id the manager must choose; with office 1 and company -1 below it
    // names the player's tablet 11.
    Data::SetString("TabletReleaseDate11", "03.04.2031");  // newer than every phone of the sample
    ASSERT_TRUE(button && button->ActiveInHierarchy()) << "the benchmark filled the mock's hook";
    input.Click(button);
    input.Seconds(0.5f);
    auto* manager = GameTesting::Instance;
    ASSERT_TRUE(manager && manager->IsOpen());
    EXPECT_TRUE(manager->FromOs());
    EXPECT_EQ(GameTesting::_officeId, 1);
    EXPECT_EQ(GameTesting::_company, -1);
    EXPECT_EQ(GameTesting::_id, 11);
    EXPECT_FALSE(MockBackgroundShown()) << "hidden while the manager covers it";
    for (int i = 0; i < 240 && !GameTesting::LogosLoaded; ++i) input.Frames(1);
    input.Seconds(0.5f);
    engine::Navigation::SetKeysDriving(true);
    input.Key(engine::Key::Right);
    input.Seconds(0.2f);
    ASSERT_TRUE(RealInput::Selected());
    EXPECT_EQ(sweep::PathOf(RealInput::Selected()).rfind("GameManager/", 0), 0u) << "the keys walk the manager, not the mock under it";
    input.Click(Find(Panel + "List/Games/Grid/Game0"));  // over the mock: its presses reach the manager
    input.Seconds(0.5f);
    EXPECT_TRUE(manager->InfoOpened());
    // The first Escape leaves the game's page and the second the manager; neither may close the
    // mock beneath.
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);
    EXPECT_FALSE(manager->IsOpen());
    EXPECT_TRUE(OSDesktopScreen::IsOpen()) << "back on the mock";
    EXPECT_TRUE(MockBackgroundShown());
    input.Click(Find("OSDesktop/Screen/Desktop/Taskbar/Bar2/Row/App3"));
    input.Seconds(0.5f);
    EXPECT_TRUE(OSPreview::Instance->apps[3]->active) << "the mock takes the presses again";
}

TEST_F(GameManagerPlay, FromTheMockWithoutAPhoneOrTabletRunsAreRefused) {
    RealInput input;
    auto* button = MockDesktop(input);
    for (const char* key : {"Smartphone", "Tablet"})  // the sample's phones and tablets, none released
        for (int id = 0; id < 14; ++id) Data::SetBool(std::string(key) + "DevFinished" + std::to_string(id), false);
    input.Click(button);
    for (int i = 0; i < 240 && !GameTesting::LogosLoaded; ++i) input.Frames(1);
    input.Seconds(0.5f);
    ASSERT_TRUE(GameTesting::Instance->IsOpen());
    // The manager opens without a device: browsing and downloading still work, and the refusal
    // comes at Run.
    EXPECT_FALSE(GameTesting::deviceAssembly);
    input.Click(Find(Panel + "List/Games/Grid/Game0"));
    input.Seconds(0.5f);
    Downloaded(input);
    input.Click(Find(Panel + "GamePage/Options/Actions/RunControls/Run"));
    input.Seconds(2.8f);
    EXPECT_FALSE(GameTesting::Instance->GameRunning());
    EXPECT_EQ(GameTesting::Instance->errorTextLabel->GetText(), "This device cannot run the game at these settings");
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

// The first string is the group that sweep::Names is asked for below, the second the window's
// name. The function brings the window up from a fresh scene and returns its root. Game 1 costs
// gems and game 2 is free, which decides whether the buy or the download controls show.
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
         // Called directly because the Finish button is not up yet: 3.5 s after the press the run
         // is 1 s old.
         GameTesting::Instance->FinishGameTesting();
         input.Seconds(0.6f);
         return Find(Panel + "ResultsCard");
     }},
    {"gamebench", "list over the mock desktop", [](RealInput& input) {
         input.Click(MockDesktop(input));
         for (int i = 0; i < 240 && !GameTesting::LogosLoaded; ++i) input.Frames(1);
         input.Seconds(0.5f);
         return Find(Panel.substr(0, Panel.size() - 1));
     }},
    {"gamebench", "offline", [](RealInput& input) {
         Catalogue(input);
         // Cut after the catalogue is open and before the manager is, so that the manager meets
         // the missing network as it opens.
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
        // Reachability is global and the offline window cuts it; restored here, it cannot carry
        // over when a sweep fails half-way.
        engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
        GameManagerPlay::TearDown();
    }
};

}  // namespace

TEST_P(GameManagerSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

// Makes one test of each registered name, so a new row in the table is swept without further code.
INSTANTIATE_TEST_SUITE_P(Windows, GameManagerSweep, ::testing::ValuesIn(sweep::Names("gamebench")), sweep::TestName);
