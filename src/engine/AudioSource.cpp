/*
 * Plays a clip through the shared audio backend and keeps the voice it returns together with the
 * backend generation it came from. Later calls reach the backend only while the voice is valid and
 * the generation still matches; otherwise they do nothing.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/Audio.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // The old clip's sound ends before the pointer is replaced, while setting the same clip again
    // lets it play on.
    if (clip != clip_) Stop();
    clip_ = std::move(clip);
}

void AudioSource::SetClip(std::string_view name) { SetClip(Audio::Clip(name)); }

void AudioSource::SetVolume(float volume) {
    if (!(volume >= 0.0f)) volume = 0.0f;  // also NaN
    volume_ = std::min(volume, 1.0f);
    if (VoiceIsCurrent()) Audio::Backend().SetVolume(voice_, volume_);
}

Tween AudioSource::TweenVolume(float volume, float duration) {
    return Tweens::Float([this] { return volume_; }, [this](float value) { SetVolume(value); }, volume, duration, this, this,
                         "volume");
}

bool AudioSource::VoiceIsCurrent() const { return voice_.Valid() && generation_ == Audio::BackendGeneration(); }

void AudioSource::Play() {
    Stop();
    // Stop has already run, so a call without a clip or on an inactive source still silences the
    // previous sound.
    if (!clip_ || !IsActiveAndEnabled()) return;
    // The loop flag is read only here, so SetLoop takes effect at the next Play.
    voice_ = Audio::Backend().Play(*clip_, volume_, loop_ ? -1 : 0);
    generation_ = Audio::BackendGeneration();
}

void AudioSource::Pause() {
    if (VoiceIsCurrent()) Audio::Backend().Pause(voice_);
}

void AudioSource::Resume() {
    if (VoiceIsCurrent()) Audio::Backend().Resume(voice_);
}

void AudioSource::Stop() {
    if (VoiceIsCurrent()) Audio::Backend().Stop(voice_);
    voice_ = {};
}

bool AudioSource::IsPlaying() const { return VoiceIsCurrent() && Audio::Backend().IsPlaying(voice_); }
bool AudioSource::IsPaused() const { return VoiceIsCurrent() && Audio::Backend().IsPaused(voice_); }

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
