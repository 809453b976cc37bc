// The game manager's states on the virtual clock: the list and its logos, a game's page, purchases,
// downloads, and the test run in still and video mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "gamebench/GameBenchFixture.h"
#include "gamebench/GameTestingResultsPanel.h"
#include "gamebench/GameTestingUtility.h"
#include "shell/MusicController.h"

namespace {

// Walks the game manager through its states by calling its handlers directly and stepping a
// virtual clock, so timings can be checked to fractions of a second. Remote values, downloads,
// adverts and the video player come from the fixture and are arranged before the screen or action
// that uses them. The fixtures stack: GamePage's Open brings up the list with its logos, and
// TestRun's Ready adds a phone, a downloaded game and its open page. A test then presses, lets
// time pass and checks what is shown and stored. Entries for the remote game list are assembled as
// JSON text.
std::string GameJson(const std::string& id, const std::string& video, const std::string& still = "", int price = 0,
                     const std::string& requirements = "[100,200,300,400]") {
    return R"({"id":")" + id + R"(","title":"T )" + id + R"(","logoLink":"bundled:GameBenchmark/logos/minecraft.png","gameplayVideoLink":")" +
           video + R"(","price":)" + std::to_string(price) + R"(,"cpuRequirements":)" + requirements + R"(,"gpuRequirements":)" +
           requirements + R"(,"releaseOrder":0,"previewImageLink":")" + still + R"("})";
}

TEST(GameList, RemoteTextOrTheBuiltInList) {
    // Text that is blank, malformed, not an object or without games falls back to the 16 built-in
    // ones; a valid list replaces them instead of adding to them.
    const struct {
        const char* name;
        std::string text;
        size_t games;
    } cases[] = {
        {"blank", "  \n", 16},
        {"an array", "[]", 16},
        {"malformed", "{\"values\":[{\"id\":", 16},
        {"no game", "{\"values\":[]}", 16},
        {"custom", "{\"values\":[" + GameJson("a_1", "https://x.test/a.mp4") + "," + GameJson("b", "https://x.test/b.webm") + "]}", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameTesting::ReadGames(c.text).size(), c.games);
    }
    const auto builtIn = GameTesting::ReadGames("");
    EXPECT_EQ(builtIn[10].title, "Read Dead Redemption 2");
    EXPECT_EQ(builtIn[0].gpuRequirements, (std::vector<int>{1250, 1500, 1750, 2000}));
    EXPECT_EQ(builtIn[13].gpuRequirements[2], 87500);
    for (const auto& game : builtIn) {
        SCOPED_TRACE(game.id);
        EXPECT_TRUE(GameTesting::IsUsable(game));
        // Subtracting the addresses gives the game's index in the vector, which its release order
        // must equal.
        EXPECT_EQ(game.releaseOrder, &game - &builtIn[0]);
        EXPECT_FALSE(game.previewImageLink.empty()) << "every built-in game has a still";
    }
}

TEST(GameList, RemoteEntriesThatWouldBuildBadPathsAreNotUsable) {
    // The id ends up in file names, so a slash, a capital or 65 characters rule an entry out. The
    // link must end its path in a video extension, with query and fragment left aside, and four
    // requirements above 0 are needed.
    const struct {
        const char* name;
        std::string json;
        bool usable;
    } cases[] = {
        {"plain", GameJson("cs_2", "https://x.test/v/clip.mp4"), true},
        {"query and fragment", GameJson("cs_2", "https://x.test/clip.webm?sig=a.b#t=3"), true},
        {"path in the id", GameJson("../../x", "https://x.test/clip.mp4"), false},
        {"capital id", GameJson("Game", "https://x.test/clip.mp4"), false},
        {"long id", GameJson(std::string(65, 'a'), "https://x.test/clip.mp4"), false},
        {".exe", GameJson("ok", "https://x.test/setup.exe"), false},
        {"dot in a folder only", GameJson("ok", "https://x.test/v.mp4/clip"), false},
        {"three requirements", GameJson("ok", "https://x.test/c.mp4", "", 0, "[1,2,3]"), false},
        {"a requirement of 0", GameJson("ok", "https://x.test/c.mp4", "", 0, "[1,0,3,4]"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto games = GameTesting::ReadGames("{\"values\":[" + c.json + "]}");
        // An unusable entry is still read; dropping it here would shift the index of the games
        // after it.
        ASSERT_EQ(games.size(), 1u);
        EXPECT_EQ(GameTesting::IsUsable(games[0]), c.usable);
    }
    // The dot in the folder a.b and the .mp4 in the query are both passed over: the last path
    // segment decides.
    EXPECT_EQ(GameTesting::LinkExtension("https://x.test/a.b/clip.webm?x=.mp4#y"), ".webm");
}

class GameManager : public GameBenchFixture {};

TEST_F(GameManager, ListsTheReleasedGamesWithTheirLogos) {
    Screen();
    EXPECT_TRUE(screen->IsLoading()) << "the logos load as the screen starts";
    WaitForLogos();
    ASSERT_TRUE(GameTesting::LogosLoaded);
    for (size_t i = 0; i < 16; ++i) EXPECT_TRUE(GameTesting::GameLogos[i]) << i;
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "GameLogos" / "gta_6.png"));
    screen->OpenGameManager(true);
    Seconds(0.3f);
    EXPECT_TRUE(Shown(screen->list));
    EXPECT_FALSE(Shown(screen->noInternet));
    EXPECT_EQ(screen->titleText->GetText(), "Game Manager");
    EXPECT_EQ(ListedRows(), (std::vector<int>{0, 1, 2, 3})) << "\"games_released\" absent";

    // Three entries are too few and give the default list. In the second case -1 and 99 fall
    // outside the 16 games and are dropped, and the rest come out in ascending order.
    const struct {
        const char* name;
        std::vector<int> released;
        std::vector<int> listed;
    } cases[] = {{"3 entries count as absent", {5, 6, 7}, {0, 1, 2, 3}}, {"5 with -1 and 99", {9, -1, 4, 99, 15}, {4, 9, 15}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Data::SetIntArray("games_released", c.released);
        // The list is chosen on opening, so the manager is closed and opened again to see a new
        // setting.
        screen->CloseGameManager();
        Seconds(0.3f);
        screen->OpenGameManager(false);
        Seconds(0.3f);
        EXPECT_EQ(ListedRows(), c.listed);
    }
    EXPECT_EQ(screen->rows.size(), 16u) << "rows are built once";
}

TEST_F(GameManager, ARemoteEntryThatFailsIsNotListedAndTouchesNoFile) {
    // Entries 1 and 2 fail, one for its id and one for its link, between two good ones that show
    // whether indices hold.
    remote.values["games"] = "{\"values\":[" + GameJson("good", "https://x.test/a.mp4?x=1") + "," +
                             GameJson("../evil", "https://x.test/b.mp4") + "," + GameJson("setup", "https://x.test/s.exe") + "," +
                             GameJson("fine", "https://x.test/c.webm") + "]}";
    Data::SetIntArray("games_released", {0, 1, 2, 3});
    Screen();
    WaitForLogos();
    ASSERT_TRUE(GameTesting::LogosLoaded);
    screen->OpenGameManager(false);
    Seconds(0.3f);
    EXPECT_EQ(ListedRows(), (std::vector<int>{0, 3})) << "failing entries keep their index";
    // Joined to GameLogos, the id ../evil would have landed here, one folder up.
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "evil.png"));
    // Both usable games share this link, so two fetches mean that the failing entries asked for
    // nothing.
    EXPECT_EQ(downloads.GetCount("bundled:GameBenchmark/logos/minecraft.png"), 2);
    screen->ClickGame(1);
    EXPECT_FALSE(screen->InfoOpened());
}

TEST_F(GameManager, AFailingLogoEndsTheDownloadAndRetryRecovers) {
    // This is the third game's logo; logos are fetched one after the other, so the failure keeps
    // later ones from being requested.
    downloads.Fail("bundled:GameBenchmark/logos/minecraft.png");
    Screen();
    WaitForLogos();
    EXPECT_FALSE(GameTesting::LogosLoaded);
    EXPECT_EQ(downloads.GetCount("bundled:GameBenchmark/logos/portal_2.png"), 0) << "nothing after the third";
    screen->OpenGameManager(false);
    EXPECT_TRUE(screen->IsLoading()) << "opening starts the download again";
    WaitForLogos();
    Seconds(0.3f);
    EXPECT_TRUE(Shown(screen->noInternet));
    EXPECT_FALSE(Shown(screen->list));
    downloads.Reset();
    screen->RefreshButtonClick();
    WaitForLogos();
    Seconds(0.3f);
    EXPECT_TRUE(GameTesting::LogosLoaded);
    EXPECT_TRUE(Shown(screen->list));
    EXPECT_FALSE(Shown(screen->noInternet));
}

TEST_F(GameManager, ACorruptCachedLogoIsFetchedOnceMore) {
    std::filesystem::create_directories(DataFolder() / "GameLogos");
    // Two broken cache files: skyrim's source is good and heals on the refetch, while cs_go's
    // serves junk again.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(DataFolder() / "GameLogos" / "skyrim.png", std::string("not a picture")));
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(DataFolder() / "GameLogos" / "cs_go.png", std::string("broken")));
    downloads.Serve("bundled:GameBenchmark/logos/cs_go.png", {'n', 'o', 'p', 'e'});
    Screen();
    WaitForLogos();
    EXPECT_EQ(downloads.GetCount("bundled:GameBenchmark/logos/skyrim.png"), 1);
    EXPECT_EQ(downloads.GetCount("bundled:GameBenchmark/logos/cs_go.png"), 1);
    EXPECT_FALSE(GameTesting::LogosLoaded) << "a download that is no picture fails";
    EXPECT_TRUE(GameTesting::GameLogos[4]) << "the refetched logo loaded";
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "GameLogos" / "cs_go.png")) << "nothing is kept";
}

TEST_F(GameManager, OfflineShowsTheNoticeAndRetryWaitsForTheNetwork) {
    // Set before Screen, which would otherwise start on the logos.
    engine::Device::SetInternetReachability(engine::Device::Reachability::NotReachable);
    Screen();
    EXPECT_FALSE(screen->IsLoading());
    screen->OpenGameManager(false);
    Seconds(0.3f);
    EXPECT_TRUE(Shown(screen->noInternet));
    EXPECT_FALSE(Shown(screen->list));
    EXPECT_FALSE(Shown(screen->loadingMark));
    screen->RefreshButtonClick();
    EXPECT_FALSE(screen->IsLoading());
    engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
    screen->RefreshButtonClick();
    EXPECT_TRUE(screen->IsLoading());
    WaitForLogos();
    Seconds(0.3f);
    EXPECT_TRUE(Shown(screen->list));
}

class GamePage : public GameBenchFixture {
protected:
    // `gems` is the starting balance. Ends with the list open, so a test goes straight on to
    // ClickGame.
    void Open(int gems = 0) {
        Screen(gems);
        WaitForLogos();
        screen->OpenGameManager(false);
        Seconds(0.3f);
    }
};

TEST_F(GamePage, PricesGemsAndSteppers) {
    // One gem short of the price: the buy press must change neither the balance nor the list of
    // bought games.
    Open(24);
    screen->ClickGame(1);  // 25 gems
    Seconds(0.3f);
    EXPECT_EQ(screen->titleText->GetText(), "GTA: San Andreas");
    EXPECT_TRUE(Shown(screen->purchaseControls));
    EXPECT_EQ(screen->priceText->GetText(), "25^");
    screen->ClickBuyGame();
    Seconds(0.3f);
    EXPECT_EQ(Data::GetIntSetting("Gems", 0), 24);
    EXPECT_TRUE(Shown(screen->purchaseControls));
    EXPECT_TRUE(Data::GetIntArraySetting("games_bought")->empty());
    // Exactly the price is enough and leaves 0.
    Data::SetIntSetting("Gems", 25);
    screen->ClickBuyGame();
    Seconds(0.6f);
    EXPECT_EQ(Data::GetIntSetting("Gems", 0), 0);
    EXPECT_FALSE(Shown(screen->purchaseControls));
    EXPECT_TRUE(Shown(screen->downloadButton));
    EXPECT_EQ(*Data::GetIntArraySetting("games_bought"), (std::vector<int>{1}));

    // With a page open this goes back to the list, so the next ClickGame needs no reopening.
    screen->CloseGameManager();
    Seconds(0.3f);
    screen->ClickGame(2);  // free
    Seconds(0.3f);
    EXPECT_FALSE(Shown(screen->purchaseControls));
    // Steps stop at the ends: two down hold at 0 and, below, six up hold at 4. The arrow that can
    // go no further fades to 20/255 from the usual 200/255.
    for (int step : {-1, -1}) screen->ClickResolutionButton(step);
    Seconds(0.3f);
    EXPECT_EQ(screen->SelResolution(), 0);
    EXPECT_NEAR(screen->resolutionArrows[0]->Alpha(), 20.0f / 255.0f, 1e-3f);
    EXPECT_NEAR(screen->resolutionArrows[1]->Alpha(), 200.0f / 255.0f, 1e-3f);
    for (int i = 0; i < 6; ++i) screen->ClickResolutionButton(1);
    screen->ClickGraphicsLevelButton(2);
    Seconds(0.3f);
    EXPECT_EQ(screen->resolutionLabel->GetText(), "8K | 7680x4320");
    EXPECT_EQ(screen->graphicsLabel->GetText(), "High");
    EXPECT_NEAR(screen->resolutionArrows[1]->Alpha(), 20.0f / 255.0f, 1e-3f);
    screen->CloseGameManager();
    screen->ClickGame(0);
    EXPECT_EQ(screen->SelResolution(), 4) << "the selection stays from page to page";
}

TEST_F(GamePage, AFreeRunCarriesOverToTheNextGameUntilARunStarts) {
    Open();
    screen->ClickGame(1);
    adverts->ready = true;
    // The press only asks for the advert; the right to run comes with SendReward and is not tied
    // to the game it was asked for.
    screen->ClickFreeRun();
    EXPECT_FALSE(screen->FreeRun()) << "granted only in the reward";
    adverts->SendReward();
    Frames(1);
    EXPECT_TRUE(screen->FreeRun());
    Seconds(0.6f);
    EXPECT_FALSE(Shown(screen->purchaseControls));
    screen->CloseGameManager();
    Seconds(0.3f);
    screen->ClickGame(3);  // another 25-gem game
    Seconds(0.3f);
    EXPECT_FALSE(Shown(screen->purchaseControls));
    Downloaded(3);
    screen->ClickRunButton();
    EXPECT_FALSE(screen->FreeRun()) << "used up as the run starts";
    Seconds(3.5f);
    screen->CloseGameManager();
    Seconds(0.3f);
    screen->ClickGame(3);
    Seconds(0.3f);
    EXPECT_TRUE(Shown(screen->purchaseControls));
}

TEST_F(GamePage, NoAdvertReadyGrantsNothing) {
    Open();
    screen->ClickGame(1);
    adverts->ready = false;
    screen->ClickFreeRun();
    // Sent although no advert was ready: the refused press must have left nothing for a reward to
    // complete.
    adverts->SendReward();
    Frames(1);
    EXPECT_FALSE(screen->FreeRun());
    EXPECT_EQ(advertErrors, (std::vector<std::string>{"Not loaded"}));
}

TEST_F(GamePage, DownloadsShowProgressAndAFailureItsTimeline) {
    remote.values["games"] = "{\"values\":[" + GameJson("nostill", "https://x.test/a.mp4") + "," +
                             GameJson("still", "https://x.test/b.mp4", "bundled:GameBenchmark/stills/gta_6.png") + "]}";
    Open();
    screen->ClickGame(1);
    Seconds(0.3f);
    ASSERT_TRUE(Shown(screen->downloadButton));
    // Slowed down so that the download lasts several frames and a percentage between 0 and 100 can
    // be seen.
    downloads.SetRate(100000);
    screen->DownloadButtonClick();
    screen->DownloadButtonClick();  // ignored while one runs
    Frames(2);
    EXPECT_TRUE(screen->LoadingGame());
    const std::string percent = screen->progressText->GetText();
    EXPECT_NE(percent, "0%");
    EXPECT_EQ(percent.back(), '%');
    for (int i = 0; i < 120 && screen->LoadingGame(); ++i) Frames(1);
    downloads.SetRate(platform::LocalDownloads::BundledBytesPerSecond);
    EXPECT_EQ(screen->progressText->GetText(), "100%");
    EXPECT_TRUE(std::filesystem::exists(DataFolder() / "GamePreviews" / "still.png"));
    Seconds(0.6f);
    EXPECT_TRUE(Shown(screen->runControls));
    screen->DeleteButtonClick();
    Seconds(0.6f);
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "GamePreviews" / "still.png"));
    EXPECT_TRUE(Shown(screen->downloadButton));

    // An empty still link fails: the error mark from +0.25 s to +1.25 s, then the button again.
    screen->CloseGameManager();
    Seconds(0.3f);
    screen->ClickGame(0);
    Seconds(0.3f);
    // Counting the single frame of 1/60 s, the checks fall at about 0.22, 0.57, 1.27 and 1.57 s:
    // before the mark, during it, after it, and with the button back.
    screen->DownloadButtonClick();
    Frames(1);
    EXPECT_FALSE(screen->LoadingGame());
    Seconds(0.2f);
    EXPECT_FALSE(Shown(screen->errorMark));
    Seconds(0.35f);
    EXPECT_TRUE(Shown(screen->errorMark));
    EXPECT_FALSE(Shown(screen->downloadButton));
    Seconds(0.7f);
    EXPECT_FALSE(Shown(screen->errorMark));
    Seconds(0.3f);
    EXPECT_TRUE(Shown(screen->downloadButton));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "GamePreviews" / "nostill.png"));
}

class TestRun : public GamePage {
protected:
    // Game `index` downloaded, on the player's phone 0 with levels at `level`.
    void Ready(int index, int level = 6) {
        // The phone must be stored first: SetDeviceAssembly reads its levels from there.
        PlayerPhone(0, level);
        GameTesting::SetDeviceAssembly(0, 0);
        Open();
        // The file must suit the mode, so a test that wants video calls UseVideo before Ready.
        Downloaded(index, Data::GetBoolSetting("use_gameplay_videos", false) ? ".mp4" : ".png");
        screen->ClickGame(index);
        Seconds(0.3f);
    }
};

TEST_F(TestRun, AStillRunLoadsStartsFinishesAndKeepsTheBest) {
    Ready(0);
    ASSERT_TRUE(Shown(screen->runControls));
    screen->ClickRunButton();
    // 2.45 s is just short of the start and the next 0.1 s crosses it, which pins the delay to 2.5
    // s.
    Seconds(2.45f);
    EXPECT_FALSE(screen->GameRunning()) << "the run begins 2.5 s after the press";
    Seconds(0.1f);
    EXPECT_TRUE(screen->GameRunning());
    EXPECT_TRUE(Shown(screen->runPanel));
    EXPECT_FLOAT_EQ(screen->TotalTestingTime(), 5.0f);
    EXPECT_GT(screen->RunTargets().fps, 3.0f);
    // 4.05 s into the run, then 5.15 s: either side of the 5 s after which Finish appears.
    Seconds(4.0f);
    EXPECT_FALSE(screen->FinishButtonShown());
    Seconds(1.1f);
    EXPECT_TRUE(screen->FinishButtonShown()) << "once at 5 s";
    // The second call comes while the run is ending and must not add a second result.
    screen->FinishGameTesting();
    screen->FinishGameTesting();
    Seconds(0.3f);
    EXPECT_FALSE(screen->GameRunning());
    EXPECT_TRUE(Shown(screen->resultsCard));
    EXPECT_EQ(screen->ResultsTextValue().rfind("FPS\t|  Avg: ", 0), 0u);
    const auto results = GameTestingUtility::GetGameTestResults(0, -1, 0);
    ASSERT_TRUE(results);
    ASSERT_EQ(results->results.size(), 1u);
    EXPECT_GT(results->results[0].fps, 3.0f);
    EXPECT_EQ(screen->resultsPanel->ShownRows(), 1);
    screen->CloseResults();
}

TEST_F(TestRun, QuitNeedsASecondLeft) {
    Ready(0);
    screen->ClickRunButton();
    // The 2.5 s of loading plus a 5 s run, less 0.9 s: with under a second left, quitting is
    // refused.
    Seconds(2.5f + 5.0f - 0.9f);
    screen->QuitGameTesting();
    EXPECT_TRUE(screen->GameRunning()) << "0.9 s left";
    // Finishing stores the one result that the count at the end expects; the quit run must not add
    // another.
    screen->FinishGameTesting();
    Seconds(0.5f);
    screen->ClickRunButton();
    Seconds(2.5f + 5.0f - 1.55f);
    screen->QuitGameTesting();
    EXPECT_FALSE(screen->GameRunning()) << "1.5 s left";
    Seconds(0.5f);
    EXPECT_FALSE(Shown(screen->runPanel));
    EXPECT_EQ(GameTestingUtility::GetGameTestResults(0, -1, 0)->results.size(), 1u) << "a quit records nothing";
}

TEST_F(TestRun, BothRefusals) {
    Ready(15, 0);  // the weakest phone on the heaviest game
    screen->ClickResolutionButton(4);
    screen->ClickGraphicsLevelButton(3);
    screen->ClickRunButton();
    Seconds(2.6f);
    EXPECT_FALSE(screen->GameRunning());
    EXPECT_TRUE(Shown(screen->errorText));
    EXPECT_EQ(screen->errorTextLabel->GetText(), "This device cannot run the game at these settings");
    Seconds(2.0f);
    EXPECT_FALSE(Shown(screen->errorText));

    // A still that is no picture any more.
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(GameTesting::StillFile(GameTesting::Games[15]), std::string("junk")));
    screen->ClickResolutionButton(-4);
    screen->ClickGraphicsLevelButton(-3);
    GameTesting::SetDeviceAssembly(0, 0);
    // The best phone at low settings: the frame rate no longer refuses, so the broken still has to
    // be the cause. The assembly is built again to take in the new levels.
    PlayerPhone(0, 99);
    GameTesting::SetDeviceAssembly(0, 0);
    screen->ClickRunButton();
    Seconds(2.6f);
    EXPECT_FALSE(screen->GameRunning());
    EXPECT_EQ(screen->errorTextLabel->GetText(), "The game could not be played: download it again");
}

TEST_F(TestRun, LoadsDriftEveryTenthFrameWithinTheirBand) {
    GameTesting::SetDeviceAssembly(std::vector<int>(23, 6), std::vector<int>(23, 6), {5, 5, 5}, std::vector<int>(36, 3), 1, 100, 100, 1);
    Open();
    Downloaded(0);
    screen->ClickGame(0);
    screen->ClickRunButton();
    Seconds(2.55f);
    ASSERT_TRUE(screen->GameRunning());
    while (screen->Frames() % 10 != 1) Frames(1);
    // Taken just after a tenth frame, at a count such as 11, so the next eight steps reach 19
    // without another move.
    const auto targets = screen->RunTargets();
    const int cpu = screen->Cpu(), gpu = screen->Gpu();
    {
        engine::ScriptedDraws none{};
        for (int i = 0; i < 8; ++i) Frames(1);  // frames 1..9 after the first keep the loads
        EXPECT_EQ(screen->Cpu(), cpu);
        EXPECT_EQ(screen->Gpu(), gpu);
    }
    // The loads wander around their targets, by at most 25 points either way.
    EXPECT_LE(std::abs(screen->Cpu() - targets.cpu), 25);
    EXPECT_LE(std::abs(screen->Gpu() - targets.gpu), 25);
    EXPECT_GE(screen->Fps(), 1);
    EXPECT_LE(screen->Fps(), 10000);
}

TEST_F(TestRun, AVideoRunShowsFramesAtTheSimulatedRateAndEndsOnce) {
    // 30 frames a second and 660 frames make a clip of 22 s, so there are 2 s left when the 20 s
    // test time is up.
    UseVideo(30, 660);
    Ready(0);
    screen->ClickRunButton();
    EXPECT_TRUE(video->opened);
    Seconds(2.55f);
    ASSERT_TRUE(screen->GameRunning());
    EXPECT_FLOAT_EQ(screen->TotalTestingTime(), 20.0f);
    const int before = screen->VideoFramesShown();
    Seconds(1.0f);
    const int perSecond = screen->VideoFramesShown() - before;
    // The simulated rate caps what is shown, and the video's own 30 frames a second cap it too.
    EXPECT_LE(perSecond, std::min(31, screen->Fps() + 1));
    EXPECT_GE(perSecond, std::min(29, screen->Fps() - 2));
    for (size_t i = 1; i < video->shown.size(); ++i) EXPECT_GT(video->shown[i], video->shown[i - 1]) << "a frame only when it changes";
    EXPECT_NEAR(video->volumes.back(), 0.0f, 1e-6f) << "\"SoundsVolume\" 0 keeps it silent";
    // 20.05 s into the run Finish is offered; 1.2 s later 0.75 s of the clip is left, and the run
    // ends by itself.
    Seconds(19.0f);
    EXPECT_TRUE(screen->FinishButtonShown());
    EXPECT_FALSE(screen->RunEnding()) << "the player may watch on";
    Seconds(1.2f);
    EXPECT_TRUE(screen->RunEnding()) << "under a second of video left finishes the run";
    // Both come while the run is already ending and must change nothing: one result, one stop of
    // the video.
    screen->FinishGameTesting();
    screen->QuitGameTesting();
    Seconds(0.5f);
    EXPECT_FALSE(screen->GameRunning());
    ASSERT_TRUE(GameTestingUtility::GetGameTestResults(0, -1, 0));
    EXPECT_EQ(GameTestingUtility::GetGameTestResults(0, -1, 0)->results.size(), 1u);
    EXPECT_EQ(video->stops, 1);
    EXPECT_FALSE(screen->Player());
}

TEST_F(TestRun, AVideoThatDoesNotOpenIsRefused) {
    // The false makes the video fail to open, although its file is there.
    UseVideo(30, 660, false);
    Ready(0);
    screen->ClickRunButton();
    Seconds(2.6f);
    EXPECT_FALSE(screen->GameRunning());
    EXPECT_EQ(screen->errorTextLabel->GetText(), "The game could not be played: download it again");
}

TEST_F(TestRun, TwentyFramesShownASecondAtFps20) {
    // A game whose target on this device is 20.x FPS: the loads held on their targets keep FPS at 20.
    const std::vector<int> cpu(23, 6), gpu(23, 6), ram{5, 5, 5}, os(36, 3);
    auto target = [&](int r) { return GameTestingUtility::GetAverageFps(r, r, 0, cpu, gpu, ram, os, 1, 100, 100, 1); };
    int low = 1, high = 100'000'000;  // the target falls as the requirement rises
    // Halving finds the smallest requirement whose target is below 21: such a `mid` stays in range
    // as `high`, while `low` moves past a `mid` that is still too fast. The target moves in small
    // steps there, so it should be 20-something, which the two asserts confirm.
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (target(mid).fps < 21.0f) high = mid;
        else low = mid + 1;
    }
    const auto targets = target(low);
    ASSERT_GE(targets.fps, 20.0f);
    ASSERT_LT(targets.fps, 21.0f);
    const std::string r = std::to_string(low);
    // The same number for all four levels and for processor and graphics, so the chosen level
    // makes no difference to the target.
    remote.values["games"] = "{\"values\":[" + GameJson("fps_20", "https://x.test/clip.mp4", "", 0, "[" + r + "," + r + "," + r + "," + r + "]") + "]}";
    // 200 s of video, so the clip cannot end while the loads are being brought to their targets.
    UseVideo(30, 6000);
    GameTesting::SetDeviceAssembly(cpu, gpu, ram, os, 1, 100, 100, 1);
    Open();
    std::filesystem::create_directories(GameTesting::VideoFile(GameTesting::Games[0], ".mp4").parent_path());
    ASSERT_TRUE(engine::FileSystem::WriteAtomic(GameTesting::VideoFile(GameTesting::Games[0], ".mp4"), std::string("clip")));
    screen->ClickGame(0);
    screen->ClickRunButton();
    Seconds(2.55f);
    ASSERT_TRUE(screen->GameRunning());
    // Each tenth frame draws the loads' moves: the ones that bring them to their targets, then none.
    auto step = [](int target, int value) {
        // The allowed move is half the gap, give or take a tenth of the target; this takes the one
        // that gets closest. From 50 to 83 the gap is 33, a is 16 and t is 8, so the range is 8 to
        // 23 and the load goes to 73; then 10 lies within -3 to 12 and finishes it.
        const int a = (target - value) / 2, t = target / 10;
        // For a target below 10, t is 0 and a + t - 1 falls under a - t; the max keeps the bounds
        // in order, as std::clamp requires.
        return std::clamp(target - value, a - t, std::max(a - t, a + t - 1));
    };
    for (int cycle = 0; cycle < 40; ++cycle) {
        while (screen->Frames() % 10 != 0) Frames(1);
        const bool onTarget = screen->Cpu() == targets.cpu && screen->Gpu() == targets.gpu && cycle > 0;
        if (onTarget) break;
        // A move whose range is one value draws nothing.
        const double c = step(targets.cpu, screen->Cpu()), g = step(targets.gpu, screen->Gpu());
        const bool drawsCpu = targets.cpu / 10 > 0, drawsGpu = targets.gpu / 10 > 0;
        // The script has to hold as many values as the frame draws, processor first.
        if (drawsCpu && drawsGpu) {
            engine::ScriptedDraws draws{c, g};
            Frames(1);
        } else if (drawsCpu || drawsGpu) {
            engine::ScriptedDraws draws{drawsCpu ? c : g};
            Frames(1);
        } else {
            Frames(1);
        }
    }
    ASSERT_EQ(screen->Cpu(), targets.cpu);
    ASSERT_EQ(screen->Gpu(), targets.gpu);
    // Zero moves for the draws to come: this frame and the next 60 meet a tenth frame at most 7
    // times, two draws each, so 16 values are enough for the 14 needed.
    engine::ScriptedDraws still{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Frames(1);
    ASSERT_EQ(screen->Fps(), 20);
    const int before = screen->VideoFramesShown();
    const auto first = video->shown.size();
    Frames(60);  // one second of the virtual clock
    EXPECT_EQ(screen->Fps(), 20);
    EXPECT_EQ(screen->VideoFramesShown() - before, 20);
    // Every third frame of 60 a second, each the frame due at the video's own 30 a second.
    for (auto i = first + 1; i < video->shown.size(); ++i) EXPECT_GE(video->shown[i] - video->shown[i - 1], 1);
}

TEST_F(TestRun, AVideosSoundPlaysAtTheStoredVolumeWhileTheMusicWaits) {
    engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
    auto* recorder = engine::Audio::Recorder();
    auto* music = engine::GameObject::Create("Music")->AddComponent<shell::MusicController>();
    music->autoStart = false;
    // Set by hand instead of through UseVideo, so that the clip itself is opened and decoded.
    Data::SetBoolSetting("use_gameplay_videos", true);
    Data::SetFloatSetting("SoundsVolume", 0.5f);
    PlayerPhone(0, 6);
    GameTesting::SetDeviceAssembly(0, 0);
    Open();
    // Our 2-second fixture (AAC sound) as the first game's clip.
    const auto file = GameTesting::VideoFile(GameTesting::Games[0], ".mp4");
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(std::filesystem::path(PF_FIXTURES_DIR) / "video" / "red-blue.mp4", file);
    screen->ClickGame(0);
    Seconds(0.3f);
    screen->ClickRunButton();
    ASSERT_TRUE(screen->Player() && screen->Player()->Ready());
    // The sound decodes on its worker while the loading cover shows (bounded wait on that thread).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (screen->Player()->SoundFrames() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // Still inside the 2.5 s of loading: the music is already paused but the clip is silent.
    Seconds(2.0f);
    EXPECT_FALSE(screen->Player()->SoundPlaying()) << "not before the run";
    EXPECT_TRUE(music->Paused());
    Seconds(0.55f);
    ASSERT_TRUE(screen->GameRunning());
    EXPECT_TRUE(screen->Player()->SoundPlaying());
    // 2 s at 44100 a second is 88200 sample frames, with 5 % allowed either way.
    EXPECT_NEAR(static_cast<double>(recorder->SampleFrames("video")), 2.0 * 44100, 0.05 * 44100) << "the whole track";
    int channel = -1;
    for (const auto& e : recorder->Entries())
        if (e.action == engine::AudioNullBackend::Action::Play && e.name == "video") channel = e.channel;
    ASSERT_GE(channel, 0);
    // 0.55 s into the run, a 1 s rise to 0.5 has reached about 0.275, within the tolerance around
    // 0.25.
    Seconds(0.5f);
    EXPECT_NEAR(recorder->ChannelVolume(channel), 0.25f, 0.03f) << "rising over 1 s";
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(recorder->ChannelVolume(channel), 0.5f) << "at \"SoundsVolume\"";
    // The clip's last second: the run finishes, and 0.25 s later the sound stops and the music resumes.
    for (int i = 0; i < 120 && !screen->RunEnding(); ++i) Frames(1);
    ASSERT_TRUE(screen->RunEnding());
    Seconds(0.3f);
    EXPECT_FALSE(screen->GameRunning());
    EXPECT_FALSE(screen->Player());
    bool stopped = false;
    for (const auto& e : recorder->Entries())
        if (e.action == engine::AudioNullBackend::Action::Stop && e.name == "video") stopped = true;
    EXPECT_TRUE(stopped);
    EXPECT_FALSE(music->Paused());
    // The recorder comes from the backend set at the top, so it must not be read after this.
    engine::Audio::Shutdown();
}

}  // namespace
