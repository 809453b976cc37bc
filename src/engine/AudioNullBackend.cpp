/*
 * Imitates a sound device with a table of channels and a log of requests, without producing sound.
 * Play takes the lowest idle channel, gives it a new serial and logs the play; later voice calls
 * reach the channel through Find, which rejects a voice whose channel has been reused. No time
 * passes here, so a channel stays busy until Stop or FinishAll releases it. Music has its own
 * state and is logged with channel -1.
 */
#include "engine/AudioNullBackend.h"

#include <system_error>

namespace engine {


std::vector<std::string> AudioNullBackend::Played() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_)
        if (entry.action == Action::Play) names.push_back(entry.name);
    return names;
}

// Serial, name and volume stay, so old voices are still found but report neither playing nor
// paused. Nothing is logged.
void AudioNullBackend::FinishAll() {
    for (auto& [index, channel] : state_) {
        channel.busy = false;
        channel.paused = false;
    }
}

// Gives the last volume set, even after the sound ended, and 0 for a channel never used.
float AudioNullBackend::ChannelVolume(int channel) const {
    auto it = state_.find(channel);
    return it == state_.end() ? 0.0f : it->second.volume;
}

bool AudioNullBackend::LoadClip(AudioClip& clip) {
    // The file must exist, so a misspelt sound name fails the same way with and without a device.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(clip.file, ec)) return false;
    // There is nothing to hold, so native stays null on success too; only the return value tells
    // success from failure.
    clip.native = nullptr;
    return true;
}

bool AudioNullBackend::LoadClipSamples(AudioClip& clip, const AudioSamples& sound) {
    if (sound.samples.empty() || sound.channels <= 0 || sound.rate <= 0) return false;
    clip.native = nullptr;
    // Counts frames, not samples: 8 samples in 2 channels are stored as 4. A later clip of the
    // same name replaces the number.
    sampleFrames_[clip.name] = sound.Frames();
    return true;
}

std::size_t AudioNullBackend::SampleFrames(const std::string& name) const {
    auto it = sampleFrames_.find(name);
    return it == sampleFrames_.end() ? 0 : it->second;
}

// Ended sounds are found as well, as long as their channel was not taken again, so callers that
// need a live one also check busy.
const AudioNullBackend::Channel* AudioNullBackend::Find(AudioVoice voice) const {
    auto it = state_.find(voice.channel);
    if (it == state_.end() || it->second.serial != voice.serial) return nullptr;
    return &it->second;
}

AudioNullBackend::Channel* AudioNullBackend::Find(AudioVoice voice) {
    return const_cast<Channel*>(static_cast<const AudioNullBackend*>(this)->Find(voice));
}

// The loop count is ignored, since one-shot and looping sounds both stay busy until ended from
// outside. With 2 channels both busy, even if paused, a third play returns an invalid voice and
// logs nothing.
AudioVoice AudioNullBackend::Play(const AudioClip& clip, float volume, int) {
    for (int index = 0; index < channels_; ++index) {
        // The first use of an index creates its entry, which starts idle.
        Channel& channel = state_[index];
        if (channel.busy) continue;
        channel = Channel{nextSerial_++, true, false, volume, clip.name};
        entries_.push_back({Action::Play, clip.name, volume, index});
        return {index, channel.serial};
    }
    return {};
}

void AudioNullBackend::Pause(AudioVoice voice) {
    if (Channel* channel = Find(voice); channel && channel->busy) {
        channel->paused = true;
        entries_.push_back({Action::Pause, channel->name, channel->volume, voice.channel});
    }
}

void AudioNullBackend::Resume(AudioVoice voice) {
    // Only a paused sound is resumed and logged, whereas Pause logs repeated calls too.
    if (Channel* channel = Find(voice); channel && channel->busy && channel->paused) {
        channel->paused = false;
        entries_.push_back({Action::Resume, channel->name, channel->volume, voice.channel});
    }
}

void AudioNullBackend::Stop(AudioVoice voice) {
    if (Channel* channel = Find(voice); channel && channel->busy) {
        channel->busy = false;
        channel->paused = false;
        entries_.push_back({Action::Stop, channel->name, channel->volume, voice.channel});
    }
}

void AudioNullBackend::SetVolume(AudioVoice voice, float volume) {
    // Busy is not required, so a change to an ended sound is still logged. The volume is kept as
    // given, without clamping.
    if (Channel* channel = Find(voice)) {
        channel->volume = volume;
        entries_.push_back({Action::Volume, channel->name, volume, voice.channel});
    }
}

bool AudioNullBackend::IsPlaying(AudioVoice voice) const {
    const Channel* channel = Find(voice);
    return channel && channel->busy && !channel->paused;
}

bool AudioNullBackend::IsPaused(AudioVoice voice) const {
    const Channel* channel = Find(voice);
    return channel && channel->busy && channel->paused;
}

bool AudioNullBackend::PlayMusic(const std::filesystem::path& file, float volume, bool) {
    std::error_code ec;
    // A missing file leaves the current music and the log untouched. The error code overload
    // returns false on a file system error instead of throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    musicPlaying_ = true;
    musicPaused_ = false;
    musicVolume_ = volume;
    // "theme.ogg" is logged as "theme". Music that was already playing is replaced without a
    // MusicStop entry.
    musicName_ = file.stem().string();
    entries_.push_back({Action::MusicPlay, musicName_, volume, -1});
    return true;
}

void AudioNullBackend::PauseMusic() {
    // Only a real change is logged, so a second pause in a row adds no entry.
    if (!musicPlaying_ || musicPaused_) return;
    musicPaused_ = true;
    entries_.push_back({Action::MusicPause, musicName_, musicVolume_, -1});
}

void AudioNullBackend::ResumeMusic() {
    if (!musicPlaying_ || !musicPaused_) return;
    musicPaused_ = false;
    entries_.push_back({Action::MusicResume, musicName_, musicVolume_, -1});
}

void AudioNullBackend::StopMusic() {
    if (!musicPlaying_) return;
    musicPlaying_ = false;
    musicPaused_ = false;
    entries_.push_back({Action::MusicStop, musicName_, musicVolume_, -1});
}

void AudioNullBackend::SetMusicVolume(float volume) {
    // Works without music as well; the entry then carries the last name played, or an empty one.
    musicVolume_ = volume;
    entries_.push_back({Action::MusicVolume, musicName_, volume, -1});
}

}  // namespace engine
