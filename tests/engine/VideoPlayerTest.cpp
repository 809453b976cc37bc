// The FFmpeg player on small files of our own: what it plays, frame by frame, and everything it refuses.
#include "engine/VideoPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/Audio.h"
#include "engine/AudioMixerBackend.h"
#include "engine/AudioNullBackend.h"
#include "engine/FileSystem.h"
#include "engine/Texture.h"
#include "support/TempFolder.h"

namespace {

const std::filesystem::path Fixtures = std::filesystem::path(PF_FIXTURES_DIR) / "video";

// The colour at the picture's centre, as 0xRRGGBB.
std::uint32_t Centre(const engine::VideoPlayer& player, int x = -1) {
    const auto picture = player.Picture();
    // Stands for no picture. Read as a colour its green is 0xde, too high for both Reddish and
    // Bluish, so a missing picture fails either check.
    if (!picture) return 0xdead;
    const auto& b = picture->Pixels();
    const int px = x < 0 ? b.width / 2 : x;
    // Four bytes a pixel, rows without gaps: in a 64 by 36 picture the centre is row 18, column
    // 32, so byte (18 * 64 + 32) * 4 = 4736.
    const size_t at = (static_cast<size_t>(b.height / 2) * static_cast<size_t>(b.width) + static_cast<size_t>(px)) * 4;
    return (static_cast<std::uint32_t>(b.rgba[at]) << 16) | (static_cast<std::uint32_t>(b.rgba[at + 1]) << 8) | b.rgba[at + 2];
}

// The limits are loose because video compression shifts colours a little, yet no colour can pass
// both this check and Bluish.
bool Reddish(std::uint32_t c) { return (c >> 16) > 200 && ((c >> 8) & 0xff) < 60 && (c & 0xff) < 60; }
bool Bluish(std::uint32_t c) { return (c >> 16) < 60 && ((c >> 8) & 0xff) < 60 && (c & 0xff) > 200; }

TEST(VideoPlayer, PlaysMp4AndWebmFrameByFrame) {
    for (const char* name : {"red-blue.mp4", "red-blue.webm"}) {
        SCOPED_TRACE(name);
        auto player = engine::VideoPlayer::Create();
        ASSERT_TRUE(player->Open(Fixtures / name, 64, 36)) << player->Error();
        EXPECT_TRUE(player->Ready());
        EXPECT_DOUBLE_EQ(player->FrameRate(), 10.0);
        // Twenty frames at ten a second are two seconds; the samples taken below are red at frames
        // 0 and 5 and blue at 15.
        EXPECT_EQ(player->FrameCount(), 20);
        ASSERT_TRUE(player->ShowFrame(0));
        EXPECT_TRUE(Reddish(Centre(*player))) << std::hex << Centre(*player);
        ASSERT_TRUE(player->ShowFrame(5));
        EXPECT_TRUE(Reddish(Centre(*player)));
        ASSERT_TRUE(player->ShowFrame(15)) << "frames between are skipped";
        EXPECT_TRUE(Bluish(Centre(*player))) << std::hex << Centre(*player);
        // Frame 15 has been shown, so 12 lies behind it. The refusal leaves the player open, and
        // the next call is refused for another reason: the last frame is 19.
        EXPECT_FALSE(player->ShowFrame(12)) << "frames run forwards only";
        EXPECT_FALSE(player->ShowFrame(25)) << "past the end";
        player->Stop();
        EXPECT_FALSE(player->Ready());
        EXPECT_FALSE(player->Picture());
    }
}

TEST(VideoPlayer, KeepsTheVideosAspectInAWiderPicture) {
    auto player = engine::VideoPlayer::Create();
    ASSERT_TRUE(player->Open(Fixtures / "red-blue.mp4", 256, 36));
    ASSERT_TRUE(player->ShowFrame(0));
    EXPECT_EQ(player->Picture()->Width(), 256);
    // Column 4 is close to the left edge, outside the video itself. Centre leaves out alpha, so 0
    // means black and says nothing of opacity.
    EXPECT_EQ(Centre(*player, 4), 0u) << "black bars beside the picture";
    EXPECT_TRUE(Reddish(Centre(*player)));
}

TEST(VideoPlayer, RefusesWhatItMustNotPlay) {
    TempFolder temp;
    // These copies have contents that play under their proper names in the first test, so only the
    // file name can be the cause of the refusal.
    const auto copy = [&](const char* from, const char* to) {
        std::filesystem::copy_file(Fixtures / from, temp.path() / to);
        return temp.path() / to;
    };
    // A folder with an accepted extension: the name alone must not be enough for Open.
    std::filesystem::create_directories(temp.path() / "folder.mp4");
    const struct {
        const char* name;
        std::filesystem::path file;
    } cases[] = {
        {"truncated", Fixtures / "truncated.mp4"},
        {"forbidden codec", Fixtures / "forbidden-codec.mp4"},
        {"webm named .mp4", Fixtures / "webm-named.mp4"},
        {"missing", temp.path() / "missing.mp4"},
        {"a folder", temp.path() / "folder.mp4"},
        {"another extension", copy("red-blue.webm", "clip.mkv")},
        {"no extension", copy("red-blue.mp4", "clip")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto player = engine::VideoPlayer::Create();
        EXPECT_FALSE(player->Open(c.file, 64, 36));
        EXPECT_FALSE(player->Ready());
        // A refusal must come with a message, and the player must stay unusable afterwards, not
        // half open.
        EXPECT_FALSE(player->Error().empty());
        EXPECT_FALSE(player->ShowFrame(0));
    }
    auto player = engine::VideoPlayer::Create();
    // The same file opens at 64 by 36, so it is the requested picture size that is refused here.
    EXPECT_FALSE(player->Open(Fixtures / "red-blue.mp4", 7680, 4320)) << "a picture larger than 4K";
}

// The sound worker runs on its own; the test waits for it (bounded), as the frame loop would poll.
void UntilSoundPlays(engine::VideoPlayer& player) {
    // The steady clock is not moved when the system time is set. Running into the deadline is not
    // reported, so the caller has to check for itself whether sound is playing.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!player.SoundPlaying() && std::chrono::steady_clock::now() < deadline) {
        player.Update();
        std::this_thread::yield();
    }
}

int VideoChannel(const engine::AudioNullBackend& recorder) {
    // The first matching entry wins. The result is -1 when no sound of that name was ever played,
    // which the test below uses to prove silence.
    for (const auto& e : recorder.Entries())
        if (e.action == engine::AudioNullBackend::Action::Play && e.name == "video") return e.channel;
    return -1;
}

TEST(VideoPlayer, PlaysItsSoundTrackThroughTheGamesAudio) {
    for (const char* name : {"red-blue.mp4", "red-blue.webm"}) {  // AAC, Opus
        SCOPED_TRACE(name);
        // A new recorder for each file, so entries from the first do not count for the second.
        // Audio owns it, and the plain pointer below is good only until the backend is replaced or
        // shut down.
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        auto* recorder = engine::Audio::Recorder();
        auto player = engine::VideoPlayer::Create();
        ASSERT_TRUE(player->Open(Fixtures / name, 64, 36));
        player->Update();
        EXPECT_EQ(VideoChannel(*recorder), -1) << "silent until asked";
        // Set before there is any sound: the volume must be remembered and given to the channel
        // when playing starts.
        player->SetVolume(0);
        player->PlaySound();
        UntilSoundPlays(*player);
        ASSERT_TRUE(player->SoundPlaying());
        // Two seconds of sound, at 44.1 kHz whatever the file's rate (48 kHz here).
        EXPECT_NEAR(static_cast<double>(recorder->SampleFrames("video")), 2.0 * 44100, 0.05 * 44100);
        EXPECT_EQ(player->SoundFrames(), recorder->SampleFrames("video"));
        const int channel = VideoChannel(*recorder);
        EXPECT_FLOAT_EQ(recorder->ChannelVolume(channel), 0.0f);
        player->SetVolume(0.6f);
        EXPECT_FLOAT_EQ(recorder->ChannelVolume(channel), 0.6f);
        // Volumes above 1 are cut to 1.
        player->SetVolume(7.0f);
        EXPECT_FLOAT_EQ(recorder->ChannelVolume(channel), 1.0f);
        player->Stop();
        EXPECT_FALSE(player->SoundPlaying());
        // Stop has to reach the backend itself and not just change the player's own state.
        EXPECT_EQ(recorder->Entries().back().action, engine::AudioNullBackend::Action::Stop);
    }
    engine::Audio::Shutdown();
}

TEST(VideoPlayer, SoundAskedForLateStartsWhereThePicturesAre) {
    engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
    auto player = engine::VideoPlayer::Create();
    ASSERT_TRUE(player->Open(Fixtures / "red-blue.mp4", 64, 36));
    // Shows frames 0 to 10, which puts the pictures 1.1 s into the clip before sound is asked for.
    for (int frame = 0; frame <= 10; ++frame) ASSERT_TRUE(player->ShowFrame(frame));
    player->PlaySound();
    UntilSoundPlays(*player);
    // From frame 11 of 20 at 10 a second: the last 0.9 s.
    EXPECT_NEAR(static_cast<double>(engine::Audio::Recorder()->SampleFrames("video")), 0.9 * 44100, 0.05 * 44100);
    player->Stop();
    engine::Audio::Shutdown();
}

// The SDL mixer (the dummy driver in tests) takes decoded samples in its own format and in any other.
TEST(VideoPlayer, TheMixerPlaysDecodedSamples) {
    auto mixer = std::make_unique<engine::AudioMixerBackend>();
    if (!mixer->Open()) GTEST_SKIP() << "no sound device, not even the dummy one";
    // Ownership moves to Audio on the next line; this plain pointer stays usable until Shutdown.
    engine::AudioMixerBackend* device = mixer.get();
    engine::Audio::SetBackend(std::move(mixer));
    for (const auto& [rate, channels] : {std::pair{44100, 2}, std::pair{22050, 1}}) {
        SCOPED_TRACE(rate);
        // Half a second of sound: 44100 * 2 / 2 = 44100 values in stereo, 22050 / 2 = 11025 in
        // mono. That is long enough to be still playing when it is checked right after the start.
        engine::AudioSamples tone{std::vector<std::int16_t>(static_cast<std::size_t>(rate * channels / 2)), rate, channels};
        // A rising ramp that restarts every 100 values. Its peak is 99 * 300 = 29700, inside the
        // 16-bit limit of 32767.
        for (std::size_t i = 0; i < tone.samples.size(); ++i) tone.samples[i] = static_cast<std::int16_t>((i % 100) * 300);
        auto clip = engine::Audio::ClipFromSamples("tone", tone);
        ASSERT_TRUE(clip);
        const auto voice = device->Play(*clip, 0.5f, 0);
        EXPECT_TRUE(device->IsPlaying(voice));
        device->Stop(voice);
    }
    // Samples with nothing in them give no clip, so callers have to test the result before playing
    // it.
    EXPECT_FALSE(engine::Audio::ClipFromSamples("empty", engine::AudioSamples{}));
    engine::Audio::Shutdown();
}

}  // namespace
