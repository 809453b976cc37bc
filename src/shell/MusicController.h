#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Random.h"

namespace shell {

// The soundtrack: a shuffled list played in order and wrapped around, a fade-in at the start, the next
// track a little after one ends, pause and resume with fades, and each new title shown on the desktop.
class MusicController : public engine::Singleton<MusicController> {
public:
    // Moves every track: for i from the last index down to 1, swaps i with a j drawn from 0 .. i-1.
    static void ShuffleEveryTrackMoves(std::vector<std::string>& names, engine::Random& random);
    // The track names and titles supplied with the game (resources/Soundtracks/list.json).
    static std::vector<std::string> LoadTrackNames();
    static std::string TrackTitle(const std::string& name);

    // The desktop fills these while it runs: the title of a new track, the music-paused button.
    static inline std::function<void(const std::string& title)> ShowMusic;
    static inline std::function<void(bool shown)> ShowPausedButton;

    void Awake() override;
    void Start() override;
    void Update() override;

    void StartMusic(std::vector<std::string> names);
    void LoadMusicFromDirectory();
    void Play(int index);
    void ShowNotification();
    void UpdateVolume();
    void Pause();
    void UnPause();

    std::vector<std::string> soundtracksResourcesNames;  // empty: the list supplied with the game
    bool autoStart = true;                                // start the music when the component starts

    const std::vector<std::string>& Soundtracks() const { return soundtracks_; }
    int Track() const { return track_; }
    bool Paused() const { return paused_; }
    std::string CurrentName() const;

private:
    engine::Routine NextTrack();
    engine::Routine Resume();

    bool duplicate_ = false;  // a second copy: destroyed at the end of its first frame, does nothing
    bool paused_ = false;
    std::vector<std::string> soundtracks_;
    int track_ = 0;
    bool musicStarted_ = false;
    float delay_ = 0;
    bool nextPending_ = false;
};

}  // namespace shell
