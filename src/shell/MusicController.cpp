/*
 * Keeps a shuffled playlist running by polling the audio player. StartMusic shuffles, plays the
 * first track and sets musicStarted_, which lets Update look for a finished track and hand over to
 * the NextTrack routine. paused_ and nextPending_ are shared between these paths: the first holds
 * the playlist still, the second allows one waiting routine at a time. Volume and the on/off
 * choice are read from the settings when needed and not stored here.
 */
#include "shell/MusicController.h"

#include "core/Data.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "shell/SceneController.h"

#include <nlohmann/json.hpp>

namespace shell {

namespace {
// Read and parsed once, on the first call. Parsing without exceptions gives a discarded value for
// bad text, which like a missing file becomes an empty object, so callers can use find without
// checking.
nlohmann::json& TrackList() {
    static nlohmann::json list = [] {
        auto text = engine::Resources::LoadText("Soundtracks/list");
        auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (!json.is_object()) engine::Log::Warning("Soundtrack list missing: no music");
        return json.is_object() ? json : nlohmann::json::object();
    }();
    return list;
}

float MusicVolumeSetting() { return Data::GetFloatSetting("MusicVolume", 1.0f); }
}  // namespace

// Leaving i itself out of the draw is what keeps a track from staying at its index. With A, B, C,
// drawing 0 for i = 2 gives C, B, A, then 0 for i = 1 gives B, C, A. The size is cast before
// subtracting, so an empty list gives -1 and skips the loop.
void MusicController::ShuffleEveryTrackMoves(std::vector<std::string>& names, engine::Random& random) {
    for (int i = static_cast<int>(names.size()) - 1; i >= 1; --i) {
        int j = random.RangeInclusive(0, i - 1);
        std::swap(names[static_cast<size_t>(i)], names[static_cast<size_t>(j)]);
    }
}

std::vector<std::string> MusicController::LoadTrackNames() {
    std::vector<std::string> names;
    auto it = TrackList().find("soundtracks");
    if (it != TrackList().end() && it->is_array())
        for (const auto& n : *it)
            if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}

std::string MusicController::TrackTitle(const std::string& name) {
    auto titles = TrackList().find("titles");
    if (titles != TrackList().end() && titles->is_object()) {
        auto it = titles->find(name);
        if (it != titles->end() && it->is_string()) return it->get<std::string>();
    }
    return name;
}

void MusicController::Awake() { duplicate_ = !ClaimInstance(); }

void MusicController::Start() {
    // A second copy destroys itself when it wakes; until it is gone it must not start a playlist of its own.
    if (duplicate_) return;
    if (autoStart) LoadMusicFromDirectory();
}

void MusicController::LoadMusicFromDirectory() {
    StartMusic(soundtracksResourcesNames.empty() ? LoadTrackNames() : soundtracksResourcesNames);
}

// The volume drops to 0 before Play so that the first track begins silent and the one-second fade
// brings it in.
void MusicController::StartMusic(std::vector<std::string> names) {
    ShuffleEveryTrackMoves(names, engine::Random::Instance());
    soundtracks_ = std::move(names);
    engine::Audio::SetMusicVolume(0);
    Play(0);
    ShowNotification();
    engine::Audio::TweenMusicVolume(MusicVolumeSetting(), 1.0f).SetEase(engine::Ease::InOutSine);
    musicStarted_ = true;
}

std::string MusicController::CurrentName() const {
    if (track_ < 0 || track_ >= static_cast<int>(soundtracks_.size())) return {};
    return soundtracks_[static_cast<size_t>(track_)];
}

void MusicController::Play(int index) {
    // An index outside the list goes to the first track: with five tracks, the one after index 4
    // is index 0.
    track_ = index >= static_cast<int>(soundtracks_.size()) || index < 0 ? 0 : index;
    if (soundtracks_.empty()) return;
    paused_ = true;
    // The player streams from the file, so the track starts at once and replaces the previous one.
    if (!engine::Audio::PlayMusic(CurrentName(), false)) engine::Log::Warning("Track not played: " + CurrentName());
    paused_ = false;
}

void MusicController::ShowNotification() {
    // ShowMusic is tested because calling an empty std::function throws.
    if (SceneController::CurrentScene == 2 && ShowMusic && !soundtracks_.empty()) ShowMusic(TrackTitle(CurrentName()));
}

void MusicController::UpdateVolume() { engine::Audio::SetMusicVolume(MusicVolumeSetting()); }

void MusicController::Update() {
    if (duplicate_ || !musicStarted_) return;
    delay_ += engine::Time::DeltaTime();
    // The player is checked about every three seconds, so with the two-second wait in NextTrack a
    // new track follows between two and roughly five seconds after the last ended.
    if (delay_ < 3.0f) return;
    delay_ = 0;
    if (!engine::Audio::IsMusicPlaying() && Data::GetIntSetting("Music", 1) == 1 && !paused_ && !nextPending_) {
        nextPending_ = true;
        StartRoutine(NextTrack());
    }
}

engine::Routine MusicController::NextTrack() {
    co_await engine::WaitSeconds(2.0);
    // Cleared before the pause test, otherwise leaving early would block Update from ever
    // scheduling another track.
    nextPending_ = false;
    if (paused_) co_return;  // paused during the wait: the resume picks up from here
    Play(track_ + 1);
    ShowNotification();
}

void MusicController::Pause() {
    engine::Audio::PauseMusic();
    engine::Audio::TweenMusicVolume(0, 0.5f).SetEase(engine::Ease::InOutSine).OnComplete([] {
        // Tested when the fade ends, half a second later, since the callback may have been emptied
        // by then.
        if (ShowPausedButton) ShowPausedButton(true);
    });
    paused_ = true;
}

void MusicController::UnPause() {
    paused_ = false;
    StartRoutine(Resume());
}

engine::Routine MusicController::Resume() {
    co_await engine::WaitSeconds(0.5);
    engine::Audio::ResumeMusic();
    if (ShowPausedButton) ShowPausedButton(false);
    engine::Audio::TweenMusicVolume(MusicVolumeSetting(), 0.5f).SetEase(engine::Ease::InOutSine);
}

}  // namespace shell
