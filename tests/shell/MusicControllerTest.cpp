/*
 * Checks the playlist's shuffle as a plain function over many seeds, then runs the controller
 * frame by frame against a null audio backend that records what is played. The fixture installs
 * that backend before booting, and the tests end a track by hand with StopMusic and count frames,
 * at 60 to the second, to see when the next one starts. Volume and the music switch come from the
 * settings, so tests that need them set them before creating the controller.
 */
#include "shell/MusicController.h"

#include "ShellFixture.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"

#include <gtest/gtest.h>

using shell::MusicController;

TEST(MusicPlaylist, ShuffleMovesEveryTrack) {
    engine::Random random;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        random.Seed(seed);
        for (int count = 1; count <= 6; ++count) {
            std::vector<std::string> names;
            for (int i = 0; i < count; ++i) names.push_back(std::string(1, char('A' + i)));
            auto shuffled = names;
            // A sorted copy proves that no name was lost or doubled; the place-by-place comparison
            // below proves that each one moved.
            MusicController::ShuffleEveryTrackMoves(shuffled, random);
            auto sorted = shuffled;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, names);
            // A single track has nowhere to go, so the list must come back unchanged.
            if (count == 1) {
                EXPECT_EQ(shuffled, names);
            }
            for (int i = 0; i < count && count > 1; ++i) EXPECT_NE(shuffled[static_cast<size_t>(i)], names[static_cast<size_t>(i)]);
        }
    }
}

TEST(MusicPlaylist, TheGameShipsItsTracks) {
    auto names = MusicController::LoadTrackNames();
    ASSERT_GE(names.size(), 3u);
    for (const auto& n : names) EXPECT_NE(MusicController::TrackTitle(n), n);
}

namespace {
class Music : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        Boot();
    }
    void TearDown() override {
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
    MusicController* Create(std::vector<std::string> names) {
        auto* music = engine::GameObject::Create("Music")->AddComponent<MusicController>();
        // The names arrive after the component is added, so a test runs at least one frame before
        // it reads the order.
        music->soundtracksResourcesNames = std::move(names);
        return music;
    }
    std::string Playing() { return engine::Audio::Recorder()->MusicName(); }
};
}  // namespace

TEST_F(Music, PlaysTheShuffledOrderAroundAndWaitsTwoToFiveSecondsBetweenTracks) {
    auto tracks = MusicController::LoadTrackNames();
    auto* music = Create(tracks);
    Frames(1);
    const auto order = music->Soundtracks();
    ASSERT_EQ(order.size(), tracks.size());
    std::vector<std::string> played{Playing()};
    // The first track is already noted, hence the start at 1; going to twice the size shows the
    // same order repeating after the last track.
    for (size_t n = 1; n < order.size() * 2; ++n) {
        engine::Audio::StopMusic();  // the track ends
        Frames(60 * 2);
        EXPECT_EQ(Playing(), played.back()) << "no track starts within 2 s of an end";
        // 120 + 182 = 302 frames since the end, just past the longest wait of 5 s.
        Frames(60 * 3 + 2);
        ASSERT_TRUE(engine::Audio::IsMusicPlaying());
        played.push_back(Playing());
    }
    for (size_t i = 0; i < played.size(); ++i) EXPECT_EQ(played[i], order[i % order.size()]);
}

TEST_F(Music, PauseSilencesAtOnceAndUnPauseFadesBackAfterHalfASecond) {
    Data::SetFloatSetting("MusicVolume", 0.8f);
    auto* music = Create({"night-shift"});
    Frames(70);
    EXPECT_NEAR(engine::Audio::MusicVolume(), 0.8f, 1e-3);

    music->Pause();
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    Frames(60 * 10);
    EXPECT_FALSE(engine::Audio::IsMusicPlaying()) << "no next track while paused";

    music->UnPause();
    // 25 frames fall short of the half second (30 frames); the next 10 pass it, which catches the
    // fade still below 0.8.
    Frames(25);
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
    Frames(10);
    EXPECT_TRUE(engine::Audio::IsMusicPlaying());
    EXPECT_LT(engine::Audio::MusicVolume(), 0.8f);
    Frames(35);
    EXPECT_NEAR(engine::Audio::MusicVolume(), 0.8f, 1e-3);
}

TEST_F(Music, MusicOffLetsNoFurtherTrackStart) {
    Data::SetIntSetting("Music", 0);
    Create({"night-shift", "open-horizon"});
    Frames(1);
    engine::Audio::StopMusic();
    Frames(60 * 10);
    EXPECT_FALSE(engine::Audio::IsMusicPlaying());
}

TEST_F(Music, ASecondCopyDestroysItselfAndStartsNoPlaylist) {
    const auto tracks = MusicController::LoadTrackNames();
    ASSERT_GE(tracks.size(), 3u);
    auto* first = Create({tracks[0], tracks[1]});
    Frames(1);
    const std::string playing = Playing();
    ASSERT_FALSE(playing.empty());
    auto* recorder = engine::Audio::Recorder();
    recorder->ClearEntries();

    auto* second = Create({tracks[2]});  // a new screen that carries its own copy
    // The Ref can tell that its target is gone, which the raw pointer cannot.
    engine::Ref<MusicController> secondRef(second);
    Frames(2);
    EXPECT_FALSE(secondRef.Alive());
    EXPECT_EQ(MusicController::Instance(), first);
    EXPECT_EQ(Playing(), playing);
    for (const auto& entry : recorder->Entries()) EXPECT_NE(entry.name, tracks[2]);  // the copy played nothing
    EXPECT_EQ(first->Soundtracks().size(), 2u);
}
