#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackend;

// A loaded sound effect, shared by every source that plays it. `native` belongs to the backend
// that loaded it (a Mix_Chunk for the mixer, null for the null backend).
struct AudioClip {
    std::string name;
    std::filesystem::path file;
    void* native = nullptr;
    std::weak_ptr<AudioBackend> owner;  // frees `native` while the backend lives
    ~AudioClip();
};

// Sound decoded in memory (a video's sound track): interleaved signed 16-bit samples.
struct AudioSamples {
    std::vector<std::int16_t> samples;
    int rate = 44100;
    int channels = 2;
    std::size_t Frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

// One playing sound: the channel it took and the serial of that play, so a source whose sound
// ended and whose channel was reused by another sound does not steer the newcomer.
struct AudioVoice {
    int channel = -1;
    std::uint64_t serial = 0;
    bool Valid() const { return channel >= 0; }
};

// What the audio device does. Volumes run from 0 to 1.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    virtual bool LoadClip(AudioClip& clip) = 0;  // fills clip.native; false when the file cannot be read
    virtual void FreeClip(AudioClip& clip) = 0;
    // Fills clip.native from decoded samples; false when the device cannot take them.
    virtual bool LoadClipSamples(AudioClip& clip, const AudioSamples& sound) = 0;

    // Plays from the start; loops = -1 repeats for ever. An invalid voice when no channel is free.
    virtual AudioVoice Play(const AudioClip& clip, float volume, int loops) = 0;
    virtual void Pause(AudioVoice voice) = 0;
    virtual void Resume(AudioVoice voice) = 0;
    virtual void Stop(AudioVoice voice) = 0;
    virtual void SetVolume(AudioVoice voice, float volume) = 0;
    virtual bool IsPlaying(AudioVoice voice) const = 0;  // false once ended, stopped or while paused
    virtual bool IsPaused(AudioVoice voice) const = 0;

    // Music is streamed from its file, one piece at a time.
    virtual bool PlayMusic(const std::filesystem::path& file, float volume, bool loop) = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual bool IsMusicPlaying() const = 0;  // false while paused
};

}  // namespace engine
