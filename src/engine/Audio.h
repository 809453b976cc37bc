#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioBackend.h"
#include "engine/Tween.h"

namespace engine {

class AudioNullBackend;

// The game's audio: sound clips by name (resources/sounds/<name>.wav or .ogg, cached), loaded at
// once or on a worker thread, and one piece of music streamed from its file. The device is the
// SDL2_mixer backend; without a sound device, or in tests, the null backend records what plays.
class Audio {
public:
    // The backend in use; the mixer is opened on first use, the null backend serves when it cannot.
    static AudioBackend& Backend();
    // Replaces the backend (tests install an AudioNullBackend); the clip cache is dropped.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // The null backend when it is the one in use, else null.
    static AudioNullBackend* Recorder();
    // Bumped by SetBackend, so voices of the old backend are never steered on the new one.
    static std::uint64_t BackendGeneration();

    // A clip by name; cached; null (with one logged warning) when no such sound exists.
    static std::shared_ptr<AudioClip> Clip(std::string_view name);
    // A clip made from decoded samples (not cached; null when the device cannot take them).
    static std::shared_ptr<AudioClip> ClipFromSamples(std::string name, const AudioSamples& sound);
    // Loads on a worker thread; `done` runs on the main thread in a later frame, through the
    // main-thread queue (null clip on failure).
    static void LoadClipAsync(std::string name, std::function<void(std::shared_ptr<AudioClip>)> done);
    // Delivers finished asynchronous loads (the worker queues a call of it when it is done).
    static void Poll();
    static std::size_t PendingLoads();

    // Plays a clip once without a source (fire and forget).
    static AudioVoice PlayOneShot(std::string_view name, float volume = 1.0f);

    // Music: `name` is a file under resources/Soundtracks without extension (.ogg, .wav, .mp3),
    // or a path to a file. Returns false when it cannot be played.
    static bool PlayMusic(std::string_view name, bool loop = true);
    static void PauseMusic();
    static void ResumeMusic();
    static void StopMusic();
    static bool IsMusicPlaying();
    static float MusicVolume();
    static void SetMusicVolume(float volume);  // clamped to 0..1; applies at once
    // Moves the music volume over `duration` seconds (a newer call replaces a running one).
    static Tween TweenMusicVolume(float volume, float duration);

    // Opening the sound device can take a while (a missing one is probed for about 100 ms), so a
    // window opens it on a worker once its first frame is shown. From DeferDevice until the device
    // is there a silent stand-in takes every call; clips asked for meanwhile are loaded again on
    // the device, and the music asked for starts there.
    static void DeferDevice();
    static bool OpenDeviceInBackground();  // false when a device (or a test's backend) is there already
    static bool DeviceOpening();  // true while the stand-in serves (takes the device once it is open)

    // Waits for loads still running and closes the device (end of the program, tests).
    static void Shutdown();
};

}  // namespace engine
