#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/AudioMixerBackend.h"
#include "engine/AudioNullBackend.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"
#include "support/TempFolder.h"

using engine::Audio;
using engine::AudioNullBackend;
using Action = engine::AudioNullBackend::Action;

namespace {

// A short mono 16-bit sine tone as a WAV file.
void WriteTone(const std::filesystem::path& file, int samples = 2205) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. With 2205 samples the field holds 36 + 4410 = 4446.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second must agree with the fields around it: 22050 frames of one 2-byte sample
    // give 44100.
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // The phase grows by 0.1 radian a sample, a tone of about 351 Hz at 22050 samples a second.
    // The cast goes through the signed type first, because converting a negative floating-point
    // value straight to an unsigned one is undefined.
    for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
}

// Gives each test its own sound files and a recording backend. The folder is a member, so it
// outlives TearDown and is still there while Audio shuts down.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(folder.path());
        WriteTone(folder.path() / "sounds" / "select.wav");
        WriteTone(folder.path() / "sounds" / "money.wav");
        WriteTone(folder.path() / "Soundtracks" / "night-shift.wav", 22050);
        // Two channels are few enough for a test to fill. The raw pointer is taken before the
        // move, which leaves the local pointer empty.
        auto backend = std::make_unique<AudioNullBackend>(2);
        recorder = backend.get();
        Audio::SetBackend(std::move(backend));
    }
    void TearDown() override {
        Audio::Shutdown();
        engine::Resources::SetRoot(previousRoot);
    }

    TempFolder folder;
    std::filesystem::path previousRoot;
    // Borrowed: Audio holds the backend, so this must not be used after Shutdown.
    AudioNullBackend* recorder = nullptr;
};

TEST_F(AudioTest, ClipsByNameAreCachedAndUnknownNamesPlayNothing) {
    auto first = Audio::Clip("select");
    ASSERT_TRUE(first);
    // Compares pointers, so a second load of the same file would fail here even with equal
    // contents.
    EXPECT_EQ(Audio::Clip("select"), first);
    EXPECT_FALSE(Audio::Clip("no_such_sound"));
    // This path does lead to an existing file, sounds/select.wav, so the refusal comes from the
    // form of the name and not from a missing file.
    EXPECT_FALSE(Audio::Clip("../sounds/select")) << "names cannot climb out of the sounds folder";
    EXPECT_FALSE(Audio::PlayOneShot("no_such_sound").Valid());
    Audio::PlayOneShot("money", 0.4f);
    // The refused sound left no entry, so the list holds the one that played.
    EXPECT_EQ(recorder->Played(), std::vector<std::string>{"money"});
    EXPECT_FLOAT_EQ(recorder->Entries().back().volume, 0.4f);
}

TEST_F(AudioTest, AsynchronousLoadArrivesOnlyThroughPoll) {
    std::vector<std::string> arrived;
    Audio::LoadClipAsync("money", [&](std::shared_ptr<engine::AudioClip> clip) { arrived.push_back(clip ? clip->name : "null"); });
    Audio::LoadClipAsync("missing", [&](std::shared_ptr<engine::AudioClip> clip) { arrived.push_back(clip ? clip->name : "null"); });
    EXPECT_TRUE(arrived.empty());
    // Callbacks run inside Drain, on this thread, so the vector needs no lock. The frame limit
    // turns a load that never finishes into a failed check instead of a hang.
    for (int frame = 0; frame < 1000000 && Audio::PendingLoads() > 0; ++frame) engine::MainThreadQueue::Drain();
    // The two loads may finish in either order.
    std::sort(arrived.begin(), arrived.end());
    EXPECT_EQ(arrived, (std::vector<std::string>{"money", "null"}));
    EXPECT_EQ(Audio::Clip("money")->name, "money");
}

TEST_F(AudioTest, VoicesOfAFullDeviceAndReusedChannelsStayApart) {
    const auto a = Audio::PlayOneShot("select");
    const auto b = Audio::PlayOneShot("money");
    EXPECT_FALSE(Audio::PlayOneShot("select").Valid()) << "both channels are busy";
    recorder->FinishAll();
    const auto c = Audio::PlayOneShot("money");  // takes a's old channel
    ASSERT_EQ(c.channel, a.channel);
    Audio::Backend().Stop(a);  // a's sound is over: must not stop c
    // Voices a and c share a channel number, so a voice has to carry more than its channel for the
    // backend to tell them apart.
    EXPECT_TRUE(Audio::Backend().IsPlaying(c));
    EXPECT_FALSE(Audio::Backend().IsPlaying(b));
}

TEST_F(AudioTest, MusicStreamsPausesAndTakesItsVolume) {
    // Volumes above 1 are cut to 1.
    Audio::SetMusicVolume(1.7f);
    EXPECT_FLOAT_EQ(Audio::MusicVolume(), 1.0f);
    Audio::SetMusicVolume(0.25f);
    ASSERT_TRUE(Audio::PlayMusic("night-shift"));
    EXPECT_EQ(recorder->MusicName(), "night-shift");
    // The volume was set before any music ran and still applies when the track starts.
    EXPECT_FLOAT_EQ(recorder->MusicVolume(), 0.25f);
    Audio::PauseMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
    Audio::ResumeMusic();
    EXPECT_TRUE(Audio::IsMusicPlaying());
    Audio::SetMusicVolume(0.5f);
    EXPECT_FLOAT_EQ(recorder->MusicVolume(), 0.5f);
    EXPECT_FALSE(Audio::PlayMusic("not-a-track"));
    Audio::StopMusic();
    EXPECT_FALSE(Audio::IsMusicPlaying());
}

TEST(AudioMixer, DecodesAndPlaysOnTheDummyDevice) {
    TempFolder folder;
    WriteTone(folder.path() / "tone.wav");
    auto mixer = std::make_shared<engine::AudioMixerBackend>();
    // A machine without a usable audio driver skips the test rather than failing it.
    if (!mixer->Open()) GTEST_SKIP() << "no audio driver here";
    engine::AudioClip clip;
    clip.name = "tone";
    clip.file = folder.path() / "tone.wav";
    ASSERT_TRUE(mixer->LoadClip(clip));
    const auto voice = mixer->Play(clip, 0.5f, -1);
    ASSERT_TRUE(voice.Valid());
    EXPECT_TRUE(mixer->IsPlaying(voice));
    mixer->Pause(voice);
    EXPECT_TRUE(mixer->IsPaused(voice));
    mixer->Stop(voice);
    EXPECT_FALSE(mixer->IsPlaying(voice));
    mixer->FreeClip(clip);
    engine::AudioClip broken;
    broken.file = folder.path() / "missing.wav";
    EXPECT_FALSE(mixer->LoadClip(broken));
}

}  // namespace

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

class AudioSourceTest : public AudioTest {
protected:
    // The scene goes first, so its sources are dropped while the backend they play on is still in
    // place.
    void TearDown() override {
        engine::World::Instance().Reset();
        AudioTest::TearDown();
    }
};

TEST_F(AudioSourceTest, PlaysFromTheStartPausesResumesAndStopsWhenDisabled) {
    auto* object = engine::GameObject::Create("Speaker");
    auto* source = object->AddComponent<engine::AudioSource>();
    engine::World::Instance().Step(1.0f / 60);
    source->SetClip("select");
    source->SetVolume(0.8f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    source->Play();  // from the start: the first sound stops, one new plays
    EXPECT_EQ(recorder->Played(), (std::vector<std::string>{"select", "select"}));
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    source->Resume();
    EXPECT_TRUE(source->IsPlaying());
    source->SetVolume(0.3f);
    // The new volume goes to the voice already playing: the last record is a volume change on its
    // channel, not another start.
    EXPECT_EQ(recorder->Entries().back().action, Action::Volume);
    EXPECT_FLOAT_EQ(recorder->ChannelVolume(recorder->Entries().back().channel), 0.3f);
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(recorder->Entries().back().action, Action::Stop);

    object->SetActive(true);
    // The object is active again, so what keeps the source silent now is the unknown clip name.
    source->SetClip("no_such_sound");
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumesTweenOnTheFrameClock) {
    auto* object = engine::GameObject::Create("Speaker");
    auto* source = object->AddComponent<engine::AudioSource>();
    source->SetClip("money");
    source->SetLoop(true);
    source->Play();
    source->TweenVolume(0.0f, 1.0f);
    Audio::SetMusicVolume(1.0f);
    Audio::PlayMusic("night-shift");
    Audio::TweenMusicVolume(0.2f, 0.5f);
    // A quarter second into the one-second fade the volume lies strictly between its ends. The
    // second call brings the total to 1.25 s, past the end of both the 1 s source fade and the 0.5
    // s music fade.
    engine::World::Instance().Advance(0.25f, 0.05f);
    EXPECT_GT(source->Volume(), 0.0f);
    EXPECT_LT(source->Volume(), 1.0f);
    engine::World::Instance().Advance(1.0f, 0.05f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_FLOAT_EQ(recorder->MusicVolume(), 0.2f);
    EXPECT_TRUE(source->IsPlaying()) << "a silent looping sound keeps playing";
}

}  // namespace

namespace {

// A window opens the sound device after its first frame. Meanwhile a silent stand-in takes the
// calls; once the device is there, the clips asked for are the device's and the music asked for
// plays on it.
TEST(AudioDevice, OpenedLateTakesOverTheClipsAndTheMusicAskedForMeanwhile) {
    // Drops whatever backend an earlier test left, so the deferred opening starts from nothing.
    engine::Audio::Shutdown();
    engine::Audio::DeferDevice();
    EXPECT_TRUE(engine::Audio::DeviceOpening());
    auto clip = engine::Audio::Clip("bell");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(engine::Audio::PlayMusic("night-shift"));
    engine::Audio::SetMusicVolume(0.25f);
    EXPECT_TRUE(engine::Audio::IsMusicPlaying());

    engine::Audio::OpenDeviceInBackground();
    while (engine::Audio::DeviceOpening()) std::this_thread::yield();
    // The clip refers to its backend weakly. Its owner has changed while the pointer handed out
    // earlier stays valid, so callers need not ask for the clip again.
    EXPECT_EQ(clip->owner.lock().get(), &engine::Audio::Backend()) << "the same clip, now the device's";
    EXPECT_EQ(engine::Audio::Clip("bell"), clip);
    EXPECT_TRUE(engine::Audio::IsMusicPlaying()) << "the music asked for meanwhile plays on the device";
    EXPECT_FLOAT_EQ(engine::Audio::MusicVolume(), 0.25f);
    clip.reset();  // a clip kept past the device's end would keep its sound data
    engine::Audio::Shutdown();
}

}  // namespace
