/*
 * Drives AudioController against a recording backend and a simulated clock, so a test can read
 * back which clips played and how loud. The fixture empties the world before booting the store and
 * installs the recorder last; teardown removes the backend again, since it is global state. Sounds
 * asked for too soon after a screen appears are dropped, so the tests advance past one second
 * before expecting playback.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/AudioController.h"
#include "core/Data.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "support/StoreFixture.h"

namespace {

using Action = engine::AudioNullBackend::Action;

class AudioControllerTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Audio::SetBackend(nullptr);
        StoreFixture::TearDown();
    }
    engine::AudioNullBackend& Recorder() { return *engine::Audio::Recorder(); }
};

TEST_F(AudioControllerTest, SilentForTheFirstSecondOfAScreen) {
    AudioController::CreateStandard(engine::GameObject::Create("Screen"));
    // Only 0.9 simulated seconds have passed at this request; the next advance brings the total to
    // 1.1.
    engine::World::Instance().Advance(0.9f, 0.1f);
    AudioController::PlaySound("select");
    EXPECT_TRUE(Recorder().Played().empty());
    engine::World::Instance().Advance(0.2f, 0.1f);
    AudioController::PlaySound("select");
    AudioController::PlaySound("no_such_sound");
    // One entry shows that the early request was dropped, not queued, and that an unknown name
    // plays nothing.
    EXPECT_EQ(Recorder().Played(), std::vector<std::string>{"select"});
}

TEST_F(AudioControllerTest, VolumeIsTheSettingTimesTheSoundsOwnVolume) {
    Data::SetFloatSetting("SoundsVolume", 0.5f);
    auto* object = engine::GameObject::Create("Screen");
    // The object stays inactive until its sounds and keys are filled in, because the controller
    // starts working with them on activation.
    object->SetActive(false);
    auto* player = object->AddComponent<AudioController>();
    auto* source = engine::GameObject::Create("Bell", object)->AddComponent<engine::AudioSource>();
    source->SetClip("bell");
    source->SetVolume(0.8f);
    player->sounds.emplace_back(source);
    player->keys.emplace_back("bell");
    object->SetActive(true);
    engine::World::Instance().Advance(1.1f, 0.1f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.4f);
    AudioController::PlaySound("bell");
    ASSERT_EQ(Recorder().Played(), std::vector<std::string>{"bell"});
    EXPECT_FLOAT_EQ(Recorder().Entries().back().volume, 0.4f);

    Data::SetFloatSetting("SoundsVolume", 0.25f);  // the settings' volume control
    // The new volume is 0.25 * 0.8 = 0.2. Scaling the already scaled 0.4 would give 0.1, so the
    // source's own 0.8 has to be remembered.
    player->UpdateSounds();
    EXPECT_FLOAT_EQ(source->Volume(), 0.2f);
}

TEST_F(AudioControllerTest, EveryKeyHasItsSound) {
    for (auto key : AudioController::SoundKeys) EXPECT_NE(engine::Audio::Clip(key), nullptr) << key;
}

}  // namespace
