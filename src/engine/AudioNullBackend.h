#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"

namespace engine {

// Headless audio: plays nothing and records every request, so tests can check what would have
// been heard. A sound counts as playing until it is stopped or the test calls FinishAll.
class AudioNullBackend final : public AudioBackend {
public:
    enum class Action { Play, Pause, Resume, Stop, Volume, MusicPlay, MusicPause, MusicResume, MusicStop, MusicVolume };
    struct Entry {
        Action action;
        std::string name;  // clip name, or the music file's stem
        float volume = 0;
        int channel = -1;
    };

    explicit AudioNullBackend(int channels = 32) : channels_(channels) {}

    const std::vector<Entry>& Entries() const { return entries_; }
    // The clip names played, in order.
    std::vector<std::string> Played() const;
    void ClearEntries() { entries_.clear(); }
    // Every sound ends as if it had played to its end (music keeps playing).
    void FinishAll();
    float ChannelVolume(int channel) const;

    bool LoadClip(AudioClip& clip) override;
    void FreeClip(AudioClip& clip) override { clip.native = nullptr; }
    bool LoadClipSamples(AudioClip& clip, const AudioSamples& sound) override;
    // The sample frames of the last clip made from samples under `name` (0 when none was).
    std::size_t SampleFrames(const std::string& name) const;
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
    bool IsMusicPlaying() const override { return musicPlaying_ && !musicPaused_; }
    float MusicVolume() const { return musicVolume_; }
    const std::string& MusicName() const { return musicName_; }

private:
    struct Channel {
        std::uint64_t serial = 0;
        bool busy = false;
        bool paused = false;
        float volume = 0;
        std::string name;
    };
    const Channel* Find(AudioVoice voice) const;
    Channel* Find(AudioVoice voice);

    int channels_;
    std::map<int, Channel> state_;
    std::map<std::string, std::size_t> sampleFrames_;
    std::uint64_t nextSerial_ = 1;
    std::vector<Entry> entries_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1;
    std::string musicName_;
};

}  // namespace engine
