/*
 * Plays sound effects and music through SDL2_mixer once Open has succeeded; before that, loads and
 * plays fail and voice calls do nothing. A clip's samples end up in a Mix_Chunk held in its native
 * pointer, and Play puts that chunk on a free channel. Each play gets a fresh serial, kept per
 * channel and returned in the voice, and later voice calls act only while the two still match.
 * Music runs beside the channels, with one Mix_Music owned here at a time.
 */
#include "engine/AudioMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine {

namespace {
// Maps 0..1 to the mixer's 0..128, rounded to nearest: 0.3 gives 38.4, so 38. Anything above 1
// becomes 128, and the negated test sends NaN to 0 before it can reach the integer cast.
int MixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

// Channels and music are stopped before the device closes, since the music must be freed while the
// mixer is still open. The SDL audio subsystem is shut down only if Open started it, so another
// user of it is left alone.
AudioMixerBackend::~AudioMixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    StopMusic();
    Mix_CloseAudio();
    Mix_Quit();
    if (initialisedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Calling it again after success changes nothing. After a failure every flag is back to its start
// value, so a later call may try again.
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
    // The buffer of 1024 sample frames at 44100 Hz is about 23 ms of sound, roughly the delay
    // before a new sound is heard.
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

// Takes one of two routes: a plain copy when rate, channel count and sample format all equal the
// device's, otherwise a WAV image built in memory for the mixer to convert.
bool AudioMixerBackend::LoadClipSamples(AudioClip& clip, const AudioSamples& sound) {
    if (!open_ || sound.samples.empty() || sound.channels <= 0 || sound.rate <= 0) return false;
    const std::size_t bytes = sound.samples.size() * sizeof(std::int16_t);
    if (bytes > 0x7fffffffu) return false;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_Chunk* chunk = nullptr;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && rate == sound.rate && channels == sound.channels && format == AUDIO_S16SYS) {
        // The device's own format: the samples are taken as they are (the chunk frees its copy).
        auto* copy = static_cast<Uint8*>(SDL_malloc(bytes));
        if (!copy) return false;
        std::memcpy(copy, sound.samples.data(), bytes);
        chunk = Mix_QuickLoad_RAW(copy, static_cast<Uint32>(bytes));
        // Mix_QuickLoad_RAW leaves the buffer with the caller. Setting allocated makes
        // Mix_FreeChunk release it too, which is why it has to come from SDL_malloc.
        if (chunk) chunk->allocated = 1;
        else SDL_free(copy);
    } else {
        // Any other: a WAV image in memory, which the mixer converts.
        const auto wavChannels = static_cast<Uint16>(std::min(sound.channels, 8));
        std::vector<Uint8> wav(44 + bytes);
        // WAV numbers are stored low byte first whatever the machine's byte order: 44100 is 0xAC44
        // and is written as 44 AC 00 00.
        auto put32 = [&wav](std::size_t at, Uint32 v) { for (int i = 0; i < 4; ++i) wav[at + static_cast<std::size_t>(i)] = static_cast<Uint8>(v >> (8 * i)); };
        auto put16 = [&wav](std::size_t at, Uint16 v) { wav[at] = static_cast<Uint8>(v); wav[at + 1] = static_cast<Uint8>(v >> 8); };
        std::memcpy(wav.data(), "RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes, so it is 44 + bytes - 8. With 4000 bytes
        // of samples it reads 4036.
        put32(4, static_cast<Uint32>(36 + bytes));
        std::memcpy(wav.data() + 8, "WAVEfmt ", 8);
        // The format block is 16 bytes long, and format 1 is uncompressed PCM.
        put32(16, 16);
        put16(20, 1);
        put16(22, wavChannels);
        put32(24, static_cast<Uint32>(sound.rate));
        // Bytes per second, then bytes per frame, at 2 bytes a sample: 44100 Hz stereo gives
        // 176400 and 4.
        put32(28, static_cast<Uint32>(sound.rate * wavChannels * 2));
        put16(32, static_cast<Uint16>(wavChannels * 2));
        put16(34, 16);
        std::memcpy(wav.data() + 36, "data", 4);
        put32(40, static_cast<Uint32>(bytes));
        for (std::size_t i = 0; i < sound.samples.size(); ++i) put16(44 + 2 * i, static_cast<Uint16>(sound.samples[i]));
        // The mixer decodes into a buffer of its own during this call, so the local vector may go
        // afterwards. The last argument makes it close the stream as well.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) {
        Log::Warning("Sound cannot be made: " + clip.name + " (" + Mix_GetError() + ")");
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

// A match means no later sound took the channel, not that this one is still audible; the queries
// ask Mix_Playing for that.
bool AudioMixerBackend::Owns(AudioVoice voice) const {
    return open_ && voice.channel >= 0 && voice.channel < kChannels && serials_[voice.channel] == voice.serial;
}

AudioVoice AudioMixerBackend::Play(const AudioClip& clip, float volume, int loops) {
    if (!open_ || !clip.native) return {};
    // Choose a free channel first so its volume is right before the first sample plays.
    int channel = -1;
    for (int index = 0; index < kChannels; ++index) {
        // Mix_Playing also counts a paused channel, so a paused sound keeps its place.
        if (!Mix_Playing(index)) {
            channel = index;
            break;
        }
    }
    if (channel < 0) return {};
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(clip.native), loops) < 0) return {};
    // The serial changes only after the start succeeded. From here on, voices of the channel's
    // previous sound no longer match.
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
    // The old piece is stopped first, so it is gone even when the new file fails to load.
    StopMusic();
    Mix_Music* music = Mix_LoadMUS(file.string().c_str());
    if (!music) {
        Log::Warning("Music cannot be loaded: " + file.string() + " (" + Mix_GetError() + ")");
        return false;
    }
    // Stored before starting, so StopMusic can free it if the start fails.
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
    // Playback is halted before the music is freed, and the pointer is cleared so a second call
    // does nothing.
    Mix_HaltMusic();
    Mix_FreeMusic(static_cast<Mix_Music*>(music_));
    music_ = nullptr;
}
void AudioMixerBackend::SetMusicVolume(float volume) {
    if (open_) Mix_VolumeMusic(MixVolume(volume));
}
bool AudioMixerBackend::IsMusicPlaying() const {
    // Mix_PlayingMusic stays true during a pause, so the pause is asked for separately.
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

}  // namespace engine
