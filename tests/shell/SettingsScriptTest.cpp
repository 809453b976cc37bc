/*
 * Drives the main menu as a whole: the version notice, options, saved-game rows, data deletion,
 * cloud buttons, the Halloween look and the opening reveal. A test first writes the stored
 * settings, then loads the menu through OpenMenu, acts on its components or injects keys, and
 * steps frames until fades and delays have run. Results are read from the objects on screen and
 * from the store. The order matters, because the menu takes several settings when it starts and
 * options read theirs when the settings panel opens. Frames run at sixty a second, so the frame
 * counts stand for times.
 */
#include "shell/SettingsScript.h"

#include "ShellFixture.h"
#include "core/BlurDisabler.h"
#include "core/Data.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/FileSystem.h"
#include "engine/Image.h"
#include "engine/Graphic.h"
#include "engine/Input.h"
#include "engine/Shadow.h"
#include "engine/Png.h"
#include "engine/Sprite.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "platform/RemoteSettings.h"
#include "shell/HalloweenMenuAnimator.h"
#include "shell/MainMenuUI.h"
#include "shell/SavePrefab.h"
#include "shell/Setting.h"
#include "shell/ShowFPS.h"
#include "engine/InputField.h"
#include "game/ShellGame.h"

#include <gtest/gtest.h>

using namespace shell;

namespace {

// Tests that loop over cases call TearDown and SetUp by hand between them, so both must work
// several times within one test and leave nothing of the earlier case behind.
class Menu : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        remote = std::make_unique<platform::LocalRemoteSettings>(DataFolder() / "none.json");
        platform::RemoteSettings::SetInstance(remote.get());
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        // RemoteSettings holds a plain pointer to the object owned by remote. It is cleared here
        // because the next SetUp replaces that object and destroys the old one.
        platform::RemoteSettings::SetInstance(nullptr);
        engine::Audio::Shutdown();
        // Deleting all data asks the device to quit. The request is not part of the world, so it
        // would otherwise still be set when the next case checks it.
        engine::Device::ClearQuitRequest();
        ShellFixture::TearDown();
    }
    // Ninety frames let the start sequence and late answers finish before a test looks at the
    // menu.
    void OpenMenu() {
        engine::Screens::Load("SampleScene");
        SceneController::CurrentScene = 1;
        engine::World::Instance().Advance(1.5f, 1.0f / 60);
    }
    std::unique_ptr<platform::LocalRemoteSettings> remote;
};

}  // namespace

TEST_F(Menu, NewerRemoteVersionOpensTheNoticeExceptOnAFirstLaunch) {
    struct Case { const char* remoteVersion; bool firstLaunch; bool notice; };
    for (const Case c : {Case{"99.0", false, true}, Case{"99.0", true, false}, Case{"", false, false}, Case{"0.0.1", false, false}}) {
        // A missing Language key is what marks a first launch; any test that wants an ordinary
        // start must store one.
        if (c.firstLaunch) Data::DeleteIntSetting("Language");
        else Data::SetIntSetting("Language", 0);
        remote->Announce("app_version", c.remoteVersion);
        // The delay ends within OpenMenu's ninety frames, so the notice has to react to an answer
        // that comes after the menu has started.
        remote->SetAnswerDelay(20);  // the service answers late
        OpenMenu();
        auto* settings = SettingsScript::Instance();
        ASSERT_TRUE(settings);
        EXPECT_EQ(settings->newVersionAvailable->Owner()->ActiveSelf(), c.notice) << c.remoteVersion << " " << c.firstLaunch;
        if (c.notice) {
            EXPECT_NE(settings->newVersionText->GetText().find("99.0"), std::string::npos);
        }
        EXPECT_EQ(settings->versionText->GetText(), "v" + engine::Device::ApplicationVersion());
        // The next case needs an empty store and a new remote object, or the version announced
        // here would carry over.
        TearDown();
        SetUp();
    }
}

TEST_F(Menu, AStoredValueOutsideTheChoicesBecomesTheLastChoice) {
    Data::SetIntSetting("Language", 0);
    Data::SetIntSetting("Fps", 45);
    // 0.5 is a valid choice for the volume, so opening the settings must leave it as it is while
    // 45 is replaced.
    Data::SetFloatSetting("MusicVolume", 0.5f);
    OpenMenu();
    EXPECT_EQ(Data::GetIntSetting("Fps"), 45);  // the options read their keys when the settings open
    MainMenuUI::Instance()->MenuButtonClick(4);
    Frames(40);  // the panel opens behind the black cover
    EXPECT_EQ(Data::GetIntSetting("Fps"), 120);
    EXPECT_FLOAT_EQ(Data::GetFloatSetting("MusicVolume"), 0.5f);
    auto* options = engine::World::Instance().Find("Canvas/SettingsPanel/Panel/Options/List/max_frame_rate");
    ASSERT_TRUE(options);
    auto* fps = options->GetComponent<Setting>();
    fps->ChangeSetting(1);  // wraps to the first choice
    EXPECT_EQ(Data::GetIntSetting("Fps"), 30);
    // Stepping back from the first choice wraps to the last, so 30 becomes 120 again.
    fps->ChangeSetting(-1);
    EXPECT_EQ(Data::GetIntSetting("Fps"), 120);
    EXPECT_EQ(fps->valueText->GetText(), "120");
}

TEST_F(Menu, DeletingAllDataWipesLogosUploadsNothingAndSaysWhenTheCloudCopyStays) {
    for (bool cloudFails : {false, true}) {
        Data::SetIntSetting("Language", 0);
        Data::SetIntSetting("SavesAmount", 1);
        Data::Save();
        engine::FileSystem::WriteAtomic(Data::LogoFile(0), std::string("picture"));
        // Only one game is saved, yet slot 4 has a logo too: the wipe must not stop at the stored
        // slot count.
        engine::FileSystem::WriteAtomic(Data::LogoFile(4), std::string("picture"));
        OpenMenu();
        auto* social = engine::GameObject::Create("Social")->AddComponent<SocialPlatformsController>();
        (void)social;
        Frames(5);  // signed in
        // The failure starts after the sign-in frames, so it meets the deletion and not the
        // sign-in.
        if (cloudFails) service->SetFailure(platform::ServiceStatus::NetworkError);
        SettingsScript::Instance()->DeleteAllData();
        Frames(5);
        EXPECT_FALSE(Prefs().HasKey("settings"));
        EXPECT_FALSE(Prefs().HasKey("save-0"));
        EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(0)));
        EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(4)));
        auto* notice = SettingsScript::Instance()->deleteNotice;
        EXPECT_EQ(notice->Owner()->ActiveSelf(), cloudFails);
        // When the cloud copy is deleted the game asks to quit within five frames. When that fails
        // the notice comes up first, and the quit follows within the next 3.5 seconds.
        EXPECT_EQ(engine::Device::QuitRequested(), !cloudFails);
        engine::World::Instance().Advance(3.5f, 1.0f / 60);
        EXPECT_TRUE(engine::Device::QuitRequested());

        // Quitting uploads nothing: the emptied state never replaces the cloud copy.
        service->SetFailure(std::nullopt);
        Data::OnApplicationQuit();
        Frames(5);
        // The failure was lifted before quitting, so an upload would have succeeded and been
        // logged; no such line means none was made.
        EXPECT_FALSE(Logged("Save game status: Success"));
        TearDown();
        SetUp();
    }
}

TEST_F(Menu, EscapeClosesTheLatestOpenPanel) {
    Data::SetIntSetting("Language", 0);
    OpenMenu();
    auto* menu = MainMenuUI::Instance();
    menu->MenuButtonClick(4);
    menu->MenuButtonClick(3);
    menu->MenuButtonClick(7);  // no such button: nothing opens
    // Twenty frames are a third of a second, enough to pass the quarter second after which a
    // chosen panel appears.
    Frames(20);
    // One full key stroke: down for one frame, then up, with time for the panel to close. Without
    // the release the second call would not be a new press.
    auto press = [&] {
        engine::Input::InjectKey(engine::Key::Escape, true);
        Frames(1);
        engine::Input::InjectKey(engine::Key::Escape, false);
        engine::Input::EndFrame();
        Frames(20);
    };
    press();
    // Saves (3) was opened after settings (4), so the first Escape takes saves and leaves settings
    // open.
    EXPECT_FALSE(menu->savesPanel->Owner()->ActiveSelf());
    EXPECT_TRUE(menu->settingsPanel->Owner()->ActiveSelf());
    press();
    EXPECT_FALSE(menu->settingsPanel->Owner()->ActiveSelf());
}

TEST_F(Menu, FrameCounterShowsTheRateThenTheAverageAfterThirtyRefreshes) {
    Data::SetIntSetting("Language", 0);
    Data::SetBoolSetting("ShowFps", true);
    Data::SetBoolSetting("count_average_fps", true);
    OpenMenu();
    auto* counter = engine::World::Instance().Find("Canvas/MenuController")->GetComponent<ShowFPS>();
    ASSERT_TRUE(counter && counter->fpsText);
    EXPECT_TRUE(counter->fpsObject->ActiveSelf());
    // 1.5 s at 60 frames a second: about 15 refreshes so far, so the plain rate shows.
    EXPECT_EQ(counter->fpsText->GetText().find("Avg"), std::string::npos);
    // A refresh comes about every tenth of a second, so thirty take some 3 seconds. Ten more
    // seconds go well past that.
    engine::World::Instance().Advance(10, 1.0f / 60);
    const auto text = counter->fpsText->GetText();
    // Searching backwards from position 0 can match only at the very start, so this tests how the
    // text begins.
    EXPECT_EQ(text.rfind("Avg: ", 0), 0u) << text;
    EXPECT_NE(text.find('\n'), std::string::npos);
}

TEST_F(Menu, RivalNamesIgnoreBlankTextAndStoreAnyOther) {
    Data::SetIntSetting("Language", 0);
    OpenMenu();
    MainMenuUI::Instance()->MenuButtonClick(2);
    Frames(40);  // the panel opens behind the black cover
    auto* field = engine::World::Instance().Find("Canvas/EditorPanel/Panel/Names/List/Row3/Rival3")->GetComponent<engine::InputField>();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->GetText(), "Huawey");
    field->ActivateInputField();
    field->SetText("   ");
    field->DeactivateInputField();  // Return, a click elsewhere or the keys moving on end the edit
    // Blank text is dropped when the edit ends, and the field goes back to the name still in
    // force.
    EXPECT_EQ(Data::COMPANY_NAMES[3], "Huawey");
    EXPECT_EQ(field->GetText(), "Huawey");
    field->ActivateInputField();
    field->SetText("Red Petal");
    field->DeactivateInputField();
    EXPECT_EQ(Data::COMPANY_NAMES[3], "Red Petal");
    // The name must be in the list used during play and under its own settings key, numbered like
    // the row.
    EXPECT_EQ(Data::GetStringSetting("CompanyName3"), "Red Petal");
}

TEST_F(Menu, CloudButtonsShowOnlyOnPhonesThatAreSignedIn) {
    Data::SetIntSetting("Language", 0);
    struct Case { engine::Device::Platform platform; bool signedIn; bool cloudButtons; bool signInButton; };
    const Case cases[] = {
        {engine::Device::Platform::Linux, true, false, false},
        {engine::Device::Platform::Linux, false, false, false},
        {engine::Device::Platform::Android, true, true, false},
        {engine::Device::Platform::Android, false, false, true},
    };
    for (const auto& c : cases) {
        // The platform is set before the menu loads, so the menu starts on it; the sign-in state
        // is then passed in directly without a real service.
        engine::Device::SetPlatform(c.platform);
        OpenMenu();
        auto* menu = MainMenuUI::Instance();
        menu->ChangeAuthStatus(c.signedIn);
        EXPECT_EQ(menu->cloudSaveButtons->ActiveSelf(), c.cloudButtons);
        EXPECT_EQ(menu->signInButton->ActiveSelf(), c.signInButton);
    }
    // The platform is a static setting that no TearDown here resets, so later tests would
    // otherwise run as Android.
    engine::Device::SetPlatform(engine::Device::Platform::Linux);
}

TEST_F(Menu, AFocusedOptionStepsWhileHeldEasesItsLookAndKeepsTheFocusFromItsButtons) {
    Data::SetIntSetting("Language", 0);
    OpenMenu();
    MainMenuUI::Instance()->MenuButtonClick(4);
    Frames(40);  // the panel opens behind the black cover
    auto* box = engine::World::Instance().Find("Canvas/SettingsPanel/Panel/Options/List/music_volume");
    auto* other = engine::World::Instance().Find("Canvas/SettingsPanel/Panel/Options/List/sounds");
    ASSERT_TRUE(box && other);
    auto* option = box->GetComponent<Setting>();
    int steps = 0;
    // The handler counts the steps, so the timing checks do not depend on the volume's range or on
    // wrapping.
    option->changedEvent = [&steps] { ++steps; };
    auto& events = engine::EventSystem::Instance();

    events.SetSelectedGameObject(box);
    Frames(8);
    EXPECT_TRUE(option->Selected());
    EXPECT_NEAR(box->Transform().LocalScale().x, 1.03f, 1e-4);

    // Held right: one step at once, then one every 0.2 s.
    engine::Input::InjectKey(engine::Key::Right, true);
    Frames(1);
    EXPECT_EQ(steps, 1);
    Frames(30);  // half a second more
    // Half a second holds two repeats, at 0.2 and 0.4 s; with the first step that makes three.
    EXPECT_EQ(steps, 3);
    engine::Input::InjectKey(engine::Key::Right, false);
    // Twenty frames are longer than the 0.2 s repeat time, so a repeat that went on after the
    // release would be counted.
    Frames(20);
    EXPECT_EQ(steps, 3);

    // A change button taking the focus hands it back to the option.
    events.SetSelectedGameObject(box->Find("Right"));
    Frames(2);
    EXPECT_EQ(events.CurrentSelectedGameObject(), box);
    EXPECT_TRUE(option->Selected());

    // Any other object keeps it: the option settles back to its own look.
    Frames(12);  // past the change button's grace
    events.SetSelectedGameObject(other);
    Frames(10);
    EXPECT_FALSE(option->Selected());
    EXPECT_NEAR(box->Transform().LocalScale().x, 1.0f, 1e-4);

    // Hover selects only while the cursor shows and the option "select_on_hover" holds.
    engine::PointerEventData pointer;
    struct Case { bool hoverSetting; bool cursorVisible; bool focuses; };
    // Each case starts with nothing selected, so a selected option can only come from the pointer
    // entering it. Leaving it must clear the selection again, whichever way the case went.
    for (const Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        events.SetSelectedGameObject(nullptr);
        Frames(2);
        Data::SetBoolSetting("select_on_hover", c.hoverSetting);
        engine::Input::SetCursorVisible(c.cursorVisible);
        option->OnPointerEnter(pointer);
        Frames(2);
        EXPECT_EQ(option->Selected(), c.focuses) << c.hoverSetting << c.cursorVisible;
        option->OnPointerExit(pointer);
        Frames(2);
        EXPECT_FALSE(option->Selected());
    }
    // The last case hid the cursor, and that state is not part of the menu.
    engine::Input::SetCursorVisible(true);
}

TEST_F(Menu, TheRenameViewShowsTheSlotsLogoAndOneThatFinishesLoadingLater) {
    Data::SetIntSetting("Language", 0);
    for (int s = 0; s < 2; ++s) {
        Data::StartNewSlot(s);
        Data::SetIntSetting("SavesAmount", s + 1);
        Data::SetString("CompanyName", s == 0 ? "Plain" : "Pictured");
        Data::SetInt("LogoFromGallery", s);
        Data::Save();
    }
    // A 3 by 3 picture with four bytes a pixel takes 36 bytes. Its width of 3 is how the checks
    // below recognise the logo read from the file.
    auto png = engine::Png::Encode(engine::Bitmap{3, 3, std::vector<std::uint8_t>(36, 90)});
    ASSERT_TRUE(png && engine::FileSystem::WriteAtomic(Data::LogoFile(1), *png));
    // Slot 0 is made current so that the row for slot 1 has to select its own slot when its edit
    // view opens.
    Data::LoadSave(0);
    OpenMenu();
    MainMenuUI::Instance()->MenuButtonClick(3);
    Frames(40);  // the panel opens behind the black cover
    auto* row = SettingsScript::Instance()->Rows().at(1);
    ASSERT_TRUE(row->companyIcon);
    // Gives -1 when the icon has no sprite, which tells an untouched icon from one that received
    // the picture.
    auto iconWidth = [row] { return row->companyIcon->GetSprite() ? row->companyIcon->GetSprite()->GetTexture()->Width() : -1; };

    row->EditClick();  // selects slot 1, whose logo is its gallery picture
    Frames(20);
    EXPECT_EQ(iconWidth(), 3);
    EXPECT_TRUE(row->editCg->Owner()->ActiveSelf());
    EXPECT_FALSE(row->defaultCg->Owner()->ActiveSelf());  // faded out

    // The icon is emptied first, so a width of 3 afterwards proves that the reload filled it.
    row->companyIcon->SetSprite(nullptr);
    Data::LoadSave(1);  // the logo reads again: the open rename view receives it
    EXPECT_EQ(iconWidth(), 3);

    row->companyNameInputField->SetText("Renamed");
    EXPECT_TRUE(row->ConfirmEditClick());
    row->companyIcon->SetSprite(nullptr);
    Data::LoadSave(1);  // closed: the icon is left alone
    EXPECT_EQ(iconWidth(), -1);
    // Slot 1 was loaded again after the confirm, so the name comes from the stored slot.
    EXPECT_EQ(Data::GetString("CompanyName"), "Renamed");
}

TEST_F(Menu, TheHalloweenLookShowsOnlyOnceUnlockedAndItsSmokeDriftsWhileItShows) {
    struct Case { bool unlocked; bool selected; bool halloween; };
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("HaloweenMenuUnlocked", c.unlocked);
        Data::SetBoolSetting("HaloweenMenuSelected", c.selected);
        OpenMenu();
        auto& world = engine::World::Instance();
        auto* theme = world.Find("Canvas/MenuController")->GetComponent<HalloweenMenuAnimator>();
        ASSERT_TRUE(theme);
        const std::string what = std::to_string(c.unlocked) + std::to_string(c.selected);
        EXPECT_EQ(theme->IsHaloweenTheme(), c.halloween) << what;
        EXPECT_EQ(world.Find("Canvas/HalloweenBackdrop")->ActiveSelf(), c.halloween) << what;
        EXPECT_EQ(world.Find("Canvas/MenuGroup/GameIcon")->ActiveSelf(), !c.halloween) << what;
        EXPECT_EQ(world.Find("Canvas/MenuGroup/PumpkinIcon")->ActiveSelf(), c.halloween) << what;
        // The two buttons never show together: the first offers the look once it is unlocked, the
        // second leaves it while it is on. A locked look shows neither.
        EXPECT_EQ(theme->haloweenThemeButtons[0]->ActiveSelf(), c.unlocked && !c.halloween) << what;
        EXPECT_EQ(theme->haloweenThemeButtons[1]->ActiveSelf(), c.halloween) << what;
        EXPECT_EQ(theme->haloweenShadows[0]->Enabled(), c.halloween) << what;
        const auto colour = theme->graphics[0]->GetColor();
        EXPECT_FLOAT_EQ(colour.r, (c.halloween ? theme->haloweenColor : theme->defaultColor).r) << what;
        // While the look is locked its option is not in the list at all, so the lookup gives null.
        EXPECT_EQ(world.Find("Canvas/SettingsPanel/Panel/Options/List/halloween_menu") != nullptr, c.unlocked) << what;
        TearDown();
        SetUp();
    }

    Data::SetIntSetting("Language", 0);
    Data::SetBoolSetting("HaloweenMenuUnlocked", true);
    OpenMenu();
    auto* theme = engine::World::Instance().Find("Canvas/MenuController")->GetComponent<HalloweenMenuAnimator>();
    theme->ClickThemeButton(true);
    EXPECT_FALSE(Data::GetBoolSetting("HaloweenMenuSelected"));  // the switch is for the open menu only
    const float first = theme->SmokeSeconds();
    EXPECT_GE(first, 20);
    EXPECT_LE(first, 29);
    // The run takes between 20 and 29 seconds, so the test steps by the time this run reports. The
    // path is centred on 0, which puts the smoke near 0 at half time, give or take 60.
    engine::World::Instance().Advance(first / 2, 1.0f / 60);
    EXPECT_NEAR(theme->smoke->AnchoredPosition().x, 0, 60);  // linear: halfway at half time
    engine::World::Instance().Advance(first / 2 + 0.1f, 1.0f / 60);
    EXPECT_LT(theme->smoke->AnchoredPosition().x, -2000);  // arrived and started again
    theme->ClickThemeButton(false);
    EXPECT_FALSE(theme->smoke->Owner()->ActiveSelf());
    // 31 seconds outlast the longest run of 29, so a drift still alive would have ended and
    // started over by now.
    engine::World::Instance().Advance(31, 1.0f / 60);
    EXPECT_FLOAT_EQ(theme->smoke->AnchoredPosition().x, HalloweenMenuAnimator::SmokeTo.x);  // no further drift
}

TEST_F(Menu, TheRevealWaitsFourSecondsThenTheLanguageChoiceOrThePollBeforeTheMenuFadesIn) {
    for (bool firstLaunch : {false, true}) {
        // Language is stored in both cases, so the menu itself sees an ordinary start; the first
        // launch is played by calling ShowLanguageAfterSplash.
        Data::SetIntSetting("Language", 0);
        OpenMenu();
        auto* menu = MainMenuUI::Instance();
        auto* group = menu->menuGroups.at(0);
        // The poll is asked for in both cases. With a language choice waiting as well, the
        // language panel comes up and the poll stays closed.
        menu->ShowPollAfterSplash();
        if (firstLaunch) menu->ShowLanguageAfterSplash();
        menu->languagePanel->Owner()->SetActive(false);
        menu->RevealMenu();
        Frames(1);
        EXPECT_FLOAT_EQ(group->Alpha(), 0);
        // One frame and 3.8 s stay just under the four-second wait; the next half second brings
        // the total to about 4.3 s and passes it.
        engine::World::Instance().Advance(3.8f, 1.0f / 60);
        EXPECT_FALSE(menu->pollPanel->Owner()->ActiveSelf());
        engine::World::Instance().Advance(0.5f, 1.0f / 60);
        EXPECT_EQ(menu->languagePanel->Owner()->ActiveSelf(), firstLaunch);
        EXPECT_EQ(menu->pollPanel->Owner()->ActiveSelf(), !firstLaunch);
        if (firstLaunch) {
            engine::World::Instance().Advance(2, 1.0f / 60);
            EXPECT_FLOAT_EQ(group->Alpha(), 0);  // waits for the language choice
            menu->CloseLanguagePanel();
        }
        engine::World::Instance().Advance(0.4f, 1.0f / 60);
        // The poll does not hold the menu back: the group is fully visible before AnswerPoll is
        // called. The language choice does, until CloseLanguagePanel.
        EXPECT_FLOAT_EQ(group->Alpha(), 1);
        if (!firstLaunch) {
            menu->AnswerPoll(2);
            EXPECT_EQ(Data::GetIntSetting("poll_answer", -1), 2);
            EXPECT_FALSE(menu->PollRequested());
        }
        TearDown();
        SetUp();
    }
}

TEST_F(Menu, TheBlurSwitchFollowsItsOptionFromTheMenusStart) {
    Data::SetIntSetting("Language", 0);
    Data::SetBoolSetting("disable_blur", true);
    // The switch is a static that earlier tests may have set. Starting from false, a true after
    // loading can only come from the stored option.
    BlurDisabler::DisableBlur = false;
    OpenMenu();
    EXPECT_TRUE(BlurDisabler::DisableBlur);
    MainMenuUI::Instance()->MenuButtonClick(4);
    Frames(40);  // the panel opens behind the black cover
    // The option has been on, so one step turns it off, and both the stored value and the running
    // switch must follow at once.
    engine::World::Instance().Find("Canvas/SettingsPanel/Panel/Options/List/disable_blur")->GetComponent<Setting>()->ChangeSetting(1);
    EXPECT_FALSE(Data::GetBoolSetting("disable_blur"));
    EXPECT_FALSE(BlurDisabler::DisableBlur);
}

// The panel appears about a quarter second after the click, hidden by the cover, which then lifts.
// Other tests wait forty frames, two thirds of a second, for this to be over before they use a
// panel.
TEST_F(Menu, ButtonPanelsOpenBehindTheBlackCover) {
    Data::SetIntSetting("Language", 0);
    OpenMenu();
    auto* settings = engine::World::Instance().Find("Canvas/SettingsPanel");
    auto* cover = engine::World::Instance().Find("Canvas/PanelCover");
    ASSERT_TRUE(settings && cover);
    MainMenuUI::Instance()->MenuButtonClick(4);
    Frames(6);  // a tenth of a second: the screen is going black, the panel not there yet
    EXPECT_TRUE(cover->ActiveSelf());
    EXPECT_FALSE(settings->ActiveSelf());
    Frames(12);  // past the quarter second: the panel is up behind the cover
    EXPECT_TRUE(settings->ActiveSelf());
    Frames(30);  // the cover has lifted and gone
    EXPECT_FALSE(cover->ActiveSelf());
    EXPECT_TRUE(settings->ActiveSelf());
}
