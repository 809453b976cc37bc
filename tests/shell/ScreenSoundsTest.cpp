// Both playing screens have their interface sounds: a key plays its sound on the audio device once the
// screen's first second has passed.
#include "RealMenuFixture.h"
#include "core/AudioController.h"

namespace {

class ScreenSounds : public RealMenuFixture {
protected:
    static std::vector<std::string> Played() { return engine::Audio::Recorder()->Played(); }
};

TEST_F(ScreenSounds, TheMenuAndTheGameScreenPlayTheirSoundKeys) {
    RealInput input;
    struct Case {
        const char* screen;
        const char* key;
    };
    for (const Case& c : {Case{"SampleScene", "select"}, Case{"MainScene", "error"}}) {
        SCOPED_TRACE(c.screen);
        if (std::string(c.screen) == "MainScene") {
            Data::SetBoolSetting("TrainingFinished", true);
            Data::SetBoolSetting("BaseTrainingPassed", true);
        }
        engine::Screens::Load(c.screen);
        input.Seconds(1.5f);
        ASSERT_TRUE(AudioController::Current());
        engine::Audio::Recorder()->ClearEntries();
        AudioController::PlaySound(c.key);
        AudioController::PlaySound("no_such_sound");
        EXPECT_EQ(Played(), std::vector<std::string>{c.key});
    }
}

}  // namespace
