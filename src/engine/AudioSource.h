#pragma once
#include <memory>
#include <string_view>

#include "engine/AudioBackend.h"
#include "engine/Component.h"
#include "engine/Tween.h"

namespace engine {

// Plays one clip on its object. Volume (0..1) applies at once, also to a sound already playing;
// disabling or destroying the source stops its sound.
class AudioSource : public Component {
public:
    void SetClip(std::shared_ptr<AudioClip> clip);
    void SetClip(std::string_view name);  // Audio::Clip(name); null when there is no such sound
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    // Moves the volume to `volume` over `duration` seconds; dies with the source.
    Tween TweenVolume(float volume, float duration);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    void Play();    // from the start, replacing its own sound if one plays
    void Pause();
    void Resume();  // UnPause: carries on where it paused
    void Stop();
    bool IsPlaying() const;  // false while paused
    bool IsPaused() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    bool VoiceIsCurrent() const;

    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    AudioVoice voice_;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
