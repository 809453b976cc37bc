// The store's long-lived object: created with the first screen, kept across screens, and saving when
// the player leaves: focus loss, quit, a closed window, SIGTERM or SIGINT.
#include <gtest/gtest.h>

#include <csignal>

#include "ShellFixture.h"
#include "core/DataComponent.h"
#include "core/JsonRecord.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Screens.h"
#include "game/ShellGame.h"

namespace {

class SaveOnLeaving : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
        Data::SetIntSetting("Language", 0);
        Data::SetIntSetting("SavesAmount", 1);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
    // What a later start would read from the disk.
    int StoredMarker() {
        engine::PreferenceStore disk(Prefs().File());
        const auto text = disk.GetString("save-0");
        if (text.empty()) return -1;
        const auto save = FromJsonText<Data::SaveObject>(text);
        const int* marker = save.Ints.Find("marker");
        return marker ? *marker : -1;
    }
};

}  // namespace

TEST_F(SaveOnLeaving, TheStoreObjectOutlivesScreensCountsPlayedTimeAndSavesOnFocusLossAndQuit) {
    engine::Screens::Load("InitializationScene");
    Frames(1);
    auto* store = DataComponent::Instance();
    ASSERT_TRUE(store);
    engine::Screens::Load("SampleScene");
    Frames(1);
    EXPECT_EQ(DataComponent::Instance(), store);

    Data::SetInt("marker", 1);
    engine::World::Instance().BroadcastFocus(false);
    EXPECT_EQ(StoredMarker(), 1);
    Data::SetInt("marker", 2);
    engine::World::Instance().BroadcastFocus(true);  // regaining focus writes nothing
    EXPECT_EQ(StoredMarker(), 1);
    engine::World::Instance().BroadcastQuit();
    EXPECT_EQ(StoredMarker(), 2);

    const int minutes = Data::GetIntSetting("Minutes", 0);
    engine::World::Instance().Advance(61.0f, 1.0f / 10);
    EXPECT_EQ(Data::GetIntSetting("Minutes", 0), minutes + 1);
}

TEST_F(SaveOnLeaving, SigtermAndSigintEndTheFrameLoopAndTheGameIsSaved) {
    for (int signal : {SIGTERM, SIGINT}) {
        engine::Application app;  // a window on the test's dummy video driver
        std::string error;
        ASSERT_TRUE(app.Start(&error)) << error;
        engine::Screens::Load("SampleScene");
        app.StepFrame(1.0f / 60);
        Data::SetInt("marker", 10 + signal);
        std::raise(signal);  // only a flag is set; the frame reads it
        EXPECT_EQ(app.Run(), 0);
        EXPECT_FALSE(app.Running());
        EXPECT_EQ(StoredMarker(), 10 + signal);
    }
}
