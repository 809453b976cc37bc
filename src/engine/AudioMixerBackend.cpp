#include "engine/AudioMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

namespace {
int MixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioMixerBackend::~AudioMixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    StopMusic();
    Mix_CloseAudio();
    Mix_Quit();
    if (initialisedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixerBackend::Open() {
    if (open_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("No sound device: ") + SDL_GetError());
            return false;
        }
        initialisedSubsystem_ = true;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("Sound device cannot be opened: ") + Mix_GetError());
        if (initialisedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initialisedSubsystem_ = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

bool AudioMixerBackend::LoadClip(AudioClip& clip) {
    if (!open_) return false;
    Mix_Chunk* chunk = Mix_LoadWAV(clip.file.string().c_str());
    if (!chunk) {
        Log::Warning("Sound cannot be loaded: " + clip.file.string() + " (" + Mix_GetError() + ")");
        return false;
    }
    clip.native = chunk;
    return true;
}

void AudioMixerBackend::FreeClip(AudioClip& clip) {
    if (!clip.native) return;
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(clip.native);
    // A chunk must not be freed while a channel still plays it.
    for (int channel = 0; channel < kChannels; ++channel)
        if (Mix_GetChunk(channel) == chunk && Mix_Playing(channel)) Mix_HaltChannel(channel);
    Mix_FreeChunk(chunk);
    clip.native = nullptr;
}

bool AudioMixerBackend::Owns(AudioVoice voice) const {
    return open_ && voice.channel >= 0 && voice.channel < kChannels && serials_[voice.channel] == voice.serial;
}

AudioVoice AudioMixerBackend::Play(const AudioClip& clip, float volume, int loops) {
    if (!open_ || !clip.native) return {};
    // Choose a free channel first so its volume is right before the first sample plays.
    int channel = -1;
    for (int index = 0; index < kChannels; ++index) {
        if (!Mix_Playing(index)) {
            channel = index;
            break;
        }
    }
    if (channel < 0) return {};
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.native), loops) < 0) return {};
    serials_[channel] = nextSerial_++;
    paused_[channel] = false;
    return {channel, serials_[channel]};
}

void AudioMixerBackend::Pause(AudioVoice voice) {
    if (!Owns(voice)) return;
    Mix_Pause(voice.channel);
    paused_[voice.channel] = true;
}
void AudioMixerBackend::Resume(AudioVoice voice) {
    if (!Owns(voice)) return;
    Mix_Resume(voice.channel);
    paused_[voice.channel] = false;
}
void AudioMixerBackend::Stop(AudioVoice voice) {
    if (Owns(voice)) Mix_HaltChannel(voice.channel);
}
void AudioMixerBackend::SetVolume(AudioVoice voice, float volume) {
    if (Owns(voice)) Mix_Volume(voice.channel, MixVolume(volume));
}
bool AudioMixerBackend::IsPlaying(AudioVoice voice) const {
    return Owns(voice) && Mix_Playing(voice.channel) && !paused_[voice.channel];
}
bool AudioMixerBackend::IsPaused(AudioVoice voice) const {
    return Owns(voice) && Mix_Playing(voice.channel) && paused_[voice.channel];
}

bool AudioMixerBackend::PlayMusic(const std::filesystem::path& file, float volume, bool loop) {
    if (!open_) return false;
    StopMusic();
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        Log::Warning("Music cannot be loaded: " + file.string() + " (" + Mix_GetError() + ")");
        return false;
    }
    music_ = music;
    Mix_VolumeMusic(MixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        Log::Warning(std::string("Music cannot be played: ") + Mix_GetError());
        StopMusic();
        return false;
    }
    return true;
}

void AudioMixerBackend::PauseMusic() {
    if (music_) Mix_PauseMusic();
}
void AudioMixerBackend::ResumeMusic() {
    if (music_) Mix_ResumeMusic();
}
void AudioMixerBackend::StopMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
}
void AudioMixerBackend::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}
bool AudioMixerBackend::IsMusicPlaying() const {
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

}  // namespace engine
