/*
 * Plays the screens from the boot animation through the menu and the new-game wizard to the game
 * screen, on simulated time. Each test loads the boot screen or calls its static checks, advances
 * the world by set amounts, and reads the state left in the controllers and the saved data. The
 * expected times build on each other: a boot takes under four seconds, so tests that need the menu
 * advance four before touching it. Screens and controllers are reached through static instances,
 * which the fixture has to clear between tests.
 */
#include "ShellFixture.h"
#include "core/Data.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/PreferenceStore.h"
#include "engine/Screens.h"
#include "engine/Task.h"
#include "platform/Gallery.h"
#include "shell/Initialization.h"
#include "shell/InitializationController.h"
#include "shell/MainMenuUI.h"
#include "shell/SceneController.h"
#include "game/ShellGame.h"
#include "engine/InputField.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Adds audio, the registered screens and a booted store to the shell fixture. The language is set
// because its absence marks a first launch, which would open the language panel over the menu.
class Screens : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        // The registry is shared by the whole process, so it is emptied before the game's screens
        // are added and again in the tear-down.
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
        Data::SetIntSetting("Language", 0);  // not a first launch
    }
    void TearDown() override {
        // The world is emptied first, while the screens and the audio its components may use still
        // exist. The base class resets it once more, which is harmless on an empty world.
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
    // Advances the world alone, in steps of 1/60 s. Frames also steps input and events, so a test
    // that injects input needs that one instead.
    void Seconds(float s) { engine::World::Instance().Advance(s, 1.0f / 60); }
    // Loads the boot screen and runs one frame before looking up its controller. The times given
    // in the tests therefore start one frame into the boot.
    InitializationController* Boot0() {
        engine::Screens::Load("InitializationScene");
        Frames(1);
        return engine::World::Instance().Find("Canvas")->GetComponent<InitializationController>();
    }
    std::string Current() { return engine::Screens::CurrentName(); }
};

}  // namespace

// Walks the hand-over in order: the splash ends between 2.3 and 2.6 s, the boot screen stays up
// for its closing animation, and by 3.7 s the menu has replaced it.
TEST_F(Screens, BootHandsOverAfterTwoAndAHalfSecondsWithNoCloudStepPending) {
    auto* boot = Boot0();
    ASSERT_TRUE(boot);
    Seconds(2.3f);
    EXPECT_TRUE(CloudConnection::CloudConnectionSucceded);  // the local service answered at once
    EXPECT_FALSE(boot->SplashFinished());
    Seconds(0.3f);
    EXPECT_TRUE(boot->SplashFinished());
    EXPECT_EQ(Current(), "InitializationScene");  // ring fills, check shows, fade to black
    Seconds(1.1f);
    EXPECT_EQ(Current(), "SampleScene");
    EXPECT_EQ(SceneController::CurrentScene, 1);
    EXPECT_TRUE(MainMenuUI::Instance());
}

TEST_F(Screens, BootWaitsForAPendingCloudStepTwentySecondsAtMost) {
    service->SetAnswerDelay(1'000'000);  // the sign-in never answers
    auto* boot = Boot0();
    // The two checks stand on either side of the limit, at about 19.9 and 20.1 s, so a limit moved
    // by a fraction of a second fails one of them.
    Seconds(19.9f);
    EXPECT_FALSE(boot->SplashFinished());
    EXPECT_TRUE(CloudConnection::CloudConnectionStarted);
    Seconds(0.2f);
    EXPECT_TRUE(boot->SplashFinished());
}

TEST_F(Screens, FirstRunDeviceSettingsAndFullScreenPreference) {
    struct Case { int mb; bool noAnimation; bool newGraphs; };
    // The memory sizes sit on both sides of the two thresholds: below 2048 the opening animation
    // is disabled, and from 4096 the new graphs are used.
    for (const Case c : {Case{2047, true, false}, Case{2048, false, false}, Case{4095, false, false}, Case{4096, false, true}}) {
        // The check writes its choices only when none are stored, so they are deleted to make each
        // case a first run.
        Data::DeleteBoolSetting("disable_app_open_animation");
        Data::DeleteBoolSetting("use_new_graphs");
        InitializationController::CheckInitSettings(c.mb);
        EXPECT_EQ(Data::GetBoolSetting("disable_app_open_animation"), c.noAnimation) << c.mb;
        EXPECT_EQ(Data::GetBoolSetting("use_new_graphs"), c.newGraphs) << c.mb;
    }
    // The loop ended with the 4096 choices stored. Had 1000 been applied, both values would be the
    // other way round.
    InitializationController::CheckInitSettings(1000);  // a later start changes nothing
    EXPECT_FALSE(Data::GetBoolSetting("disable_app_open_animation"));
    EXPECT_TRUE(Data::GetBoolSetting("use_new_graphs"));

    EXPECT_TRUE(InitializationController::OnBeforeSplashScreen());
    // The call answered true before the test stored a preference; a stored 0 turns full screen
    // off.
    engine::PreferenceStore::Instance().SetInt("FullScreen", 0);
    EXPECT_FALSE(InitializationController::OnBeforeSplashScreen());
}

// The times add up from the first LoadScene: at 0.9 s the old scene is still current, at 1.5 s the
// bar is full, and by 2.1 s the new scene has taken over.
TEST_F(Screens, SwitchSavesFillsTheBarAndIgnoresASecondRequest) {
    Boot0();
    Seconds(4);
    ASSERT_EQ(Current(), "SampleScene");
    auto* switcher = SceneController::Instance();
    ASSERT_TRUE(switcher);
    Data::SetIntSetting("switch_marker", 7);
    SceneController::LoadScene("MainScene");
    // Read before any frame has run, so the save happens inside LoadScene and does not depend on
    // the switch finishing.
    EXPECT_NE(Prefs().GetString("settings").find("switch_marker"), std::string::npos);  // saved first
    EXPECT_TRUE(switcher->Switching());
    SceneController::LoadScene("SampleScene");  // covered by the loading screen: ignored
    // The percentage starts at the bar's left end, then rides at its tip.
    auto& label = engine::World::Instance().Find("SceneController/LoadingScreen/ProgressTrack/ProgressText")->Transform();
    EXPECT_EQ(label.AnchorMin(), (engine::Vector2{0, 0.5f}));
    EXPECT_EQ(label.AnchoredPosition(), (engine::Vector2{-35, 0}));
    Seconds(0.6f);
    EXPECT_GT(label.AnchorMin().x, 0.0f);
    // Compared exactly, since the label's anchor is meant to be the fill value itself and not a
    // separate animation.
    EXPECT_EQ(label.AnchorMin().x, switcher->Fill());
    EXPECT_EQ(label.AnchoredPosition(), (engine::Vector2{-50, 0}));
    Seconds(0.3f);
    EXPECT_EQ(SceneController::CurrentScene, 1);
    EXPECT_LT(switcher->Fill(), 1.0f);  // a fast load still fills over about a second
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(switcher->Fill(), 1.0f);
    EXPECT_EQ(switcher->ProgressLabel(), "100%");
    Seconds(0.6f);
    EXPECT_EQ(SceneController::CurrentScene, 2);
    EXPECT_EQ(Current(), "MainScene");
    EXPECT_FALSE(switcher->Switching());

    // A second switcher made with a new screen destroys itself.
    auto* extra = engine::GameObject::Create("Another")->AddComponent<SceneController>();
    (void)extra;
    // Gives the second switcher time to remove itself; the instance must still be the first one.
    Frames(2);
    EXPECT_EQ(SceneController::Instance(), switcher);
}

// Each wizard step is tried with a refused input as well as an accepted one, so the saved result
// also shows that refusals left nothing behind.
TEST_F(Screens, NewGameFromTheMenuReachesTheGameScreenWithTheFoundingSaved) {
    Boot0();
    Seconds(4);
    auto* wizard = Initialization::Instance();
    ASSERT_TRUE(wizard);
    MainMenuUI::Instance()->MenuButtonClick(0);  // play, with no slot yet: the wizard opens
    EXPECT_TRUE(wizard->newGamePanel->Owner()->ActiveSelf());
    wizard->ApplyCompanyName();  // empty: refused
    EXPECT_EQ(wizard->CompanyName(), "");
    wizard->nameField->SetText("Nimbus Devices");
    wizard->ApplyCompanyName();
    wizard->SelectLogo(4);
    wizard->ConfirmLogo();
    wizard->ClickMode(2);  // hard mode is locked at the start
    // -1 means that no mode is selected, so the locked choice was not remembered.
    EXPECT_EQ(wizard->SelectedMode(), -1);
    // The first click on a mode selects it and stays on the menu; a second click on the same mode
    // confirms it and starts the game.
    wizard->ClickMode(1);
    EXPECT_EQ(Current(), "SampleScene");
    wizard->ClickMode(1);  // again: founds with smartphones
    Seconds(3);
    EXPECT_EQ(Current(), "MainScene");
    EXPECT_EQ(SceneController::CurrentScene, 2);

    // The values are read after a restart, so they check what the founding stored and not what was
    // still in memory.
    Restart();
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 1);
    EXPECT_EQ(Data::GetString("CompanyName"), "Nimbus Devices");
    EXPECT_EQ(Data::GetInt("GameMode"), 1);
    EXPECT_EQ(Data::GetInt("LogoID"), 4);
    EXPECT_TRUE(Data::GetBool("SmartphoneUnlocked"));
    EXPECT_EQ(Data::GetLong("Balance"), 15'000'000);
    EXPECT_EQ(Data::GetIntArray("OSCompanies"), (std::vector<int>{0, 2, 3, 4, 11}));
}

TEST_F(Screens, FirstLaunchOpensTheLanguagePanelAndNoticesWaitForTheMenu) {
    // Undoes the fixture's setting, which makes this boot count as a first launch.
    Data::DeleteIntSetting("Language");
    // No menu exists yet, so the request is held as pending. The menu shows it when it opens and
    // clears the mark, which keeps the notice from coming back.
    MainMenuUI::ShowSaveFileTooBig();  // during the boot screen
    Boot0();
    Seconds(4);
    auto* menu = MainMenuUI::Instance();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(MainMenuUI::FirstOpen);
    EXPECT_TRUE(menu->LanguageShown());
    EXPECT_TRUE(menu->SaveTooBigShown());
    EXPECT_FALSE(MainMenuUI::SaveFileTooBigPending());
    EXPECT_EQ(Data::GetStringSetting("ProfileVersion"), engine::Device::ApplicationVersion());
    menu->CloseLanguagePanel();
    EXPECT_FALSE(MainMenuUI::FirstOpen);
    EXPECT_TRUE(Logged("Closing language panel"));
}

TEST_F(Screens, AGalleryPictureDecodesOffTheFrameAndOnlyTheLatestChoiceCounts) {
    platform::GalleryRecorder gallery;
    platform::GalleryPicture picture;
    picture.name = "holiday.png";
    picture.width = picture.height = 2;
    platform::GalleryPicture broken = picture;
    broken.name = "broken.png";
    gallery.pictures = {picture, broken};
    // One bitmap for two pictures: the first decodes to 2 x 2 x 4 = 16 bytes, and the second has
    // no bitmap at its index.
    gallery.bitmaps = {engine::Bitmap{2, 2, std::vector<std::uint8_t>(16, 200)}};  // the second does not decode
    // The recorder is a local object, so the global pointer to it is cleared at the end of the
    // test before it goes out of scope.
    platform::Gallery::SetInstance(&gallery);
    Boot0();
    Seconds(4);
    auto* wizard = Initialization::Instance();
    ASSERT_TRUE(wizard);
    wizard->SelectLogo(3);
    wizard->GetImageFromGallery();

    wizard->PickGalleryPicture(0);
    EXPECT_FALSE(wizard->FromGallery());  // not before the worker is done
    EXPECT_TRUE(wizard->GalleryPictureLoading());
    wizard->ConfirmLogo();  // waits for the picture
    EXPECT_FALSE(wizard->modePanel->Owner()->ActiveSelf());
    // The worker only decodes; its result is taken over in the next frame. Both the wait and the
    // frame are needed before the wizard changes.
    engine::WaitForBackgroundWork();
    Frames(1);
    EXPECT_TRUE(wizard->FromGallery());
    EXPECT_FALSE(wizard->GalleryPictureLoading());

    // A picture that does not decode changes nothing.
    wizard->PickGalleryPicture(1);
    engine::WaitForBackgroundWork();
    Frames(1);
    // Still true from the first picture, so a failed decode keeps the earlier choice.
    EXPECT_TRUE(wizard->FromGallery());

    // A built-in logo chosen while a picture decodes wins.
    wizard->SelectLogo(5);
    wizard->GetImageFromGallery();
    wizard->PickGalleryPicture(0);
    // Chosen after the decode has begun, so the result that arrives later is out of date and must
    // be dropped.
    wizard->SelectLogo(6);
    engine::WaitForBackgroundWork();
    Frames(1);
    EXPECT_FALSE(wizard->FromGallery());
    EXPECT_EQ(wizard->LogoId(), 6);
    // The third entry shows that the overtaken picture was loaded all the same; it is the result
    // that is ignored, not the work that is cancelled.
    EXPECT_EQ(gallery.loaded, (std::vector<std::string>{"holiday.png", "broken.png", "holiday.png"}));
    platform::Gallery::SetInstance(nullptr);
}
