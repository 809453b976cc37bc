#pragma once
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

// The SDL2_mixer device. Open() fails cleanly without a sound device; the game then uses the
// null backend and stays silent.
class AudioMixerBackend final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    AudioMixerBackend() = default;
    ~AudioMixerBackend() override;

    bool Open();
    bool IsOpen() const { return open_; }

    bool LoadClip(AudioClip& clip) override;
    void FreeClip(AudioClip& clip) override;
    bool LoadClipSamples(AudioClip& clip, const AudioSamples& sound) override;
    AudioVoice Play(const AudioClip& clip, float volume, int loops) override;
    void Pause(AudioVoice voice) override;
    void Resume(AudioVoice voice) override;
    void Stop(AudioVoice voice) override;
    void SetVolume(AudioVoice voice, float volume) override;
    bool IsPlaying(AudioVoice voice) const override;
    bool IsPaused(AudioVoice voice) const override;

    bool PlayMusic(const std::filesystem::path& file, float volume, bool loop) override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override;

private:
    bool Owns(AudioVoice voice) const;

    bool open_ = false;
    bool initialisedSubsystem_ = false;
    std::vector<std::uint64_t> serials_ = std::vector<std::uint64_t>(kChannels, 0);
    // Kept here: SDL_mixer marks a pause with the tick count, which reads as "not paused" at tick 0.
    std::vector<bool> paused_ = std::vector<bool>(kChannels, false);
    std::uint64_t nextSerial_ = 1;
    void* music_ = nullptr;  // Mix_Music
};

}  // namespace engine
