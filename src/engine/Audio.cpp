#include "engine/Audio.h"

#include <SDL.h>

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/AudioMixerBackend.h"
#include "engine/AudioNullBackend.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"

namespace engine {

// The backend is held weakly, so a clip that outlives it skips FreeClip.
AudioClip::~AudioClip() {
    if (auto backend = owner.lock(); backend && native) backend->FreeClip(*this);
}

namespace {

// One load between LoadClipAsync and Poll. The worker future is empty when the clip came from the
// cache.
struct PendingLoad {
    std::future<std::shared_ptr<AudioClip>> result;
    std::future<void> worker;
    std::function<void(std::shared_ptr<AudioClip>)> done;
    std::string name;
    std::uint64_t generation;
};

struct AudioState {
    std::shared_ptr<AudioBackend> backend;
    // Raised when the backend is replaced or shut down, so a load begun before that can be told
    // apart.
    std::uint64_t generation = 1;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, bool, std::less<>> warned;
    std::vector<PendingLoad> pending;
    float musicVolume = 1.0f;
    // The device opened late: until it is there a silent stand-in takes the calls, and the music
    // asked for meanwhile starts on the device.
    bool deferred = false;
    std::shared_ptr<AudioBackend> standIn;
    std::future<std::shared_ptr<AudioBackend>> opening;
    struct Music {
        std::filesystem::path file;
        bool loop = true;
        bool paused = false;
    };
    std::optional<Music> music;
};

AudioState& State() {
    static AudioState state;
    return state;
}

// Does not return null: a mixer that fails to open gives way to the silent backend. It also runs
// on the opening thread, so it must not touch the shared state.
std::shared_ptr<AudioBackend> OpenMixer() {
    auto mixer = std::make_shared<AudioMixerBackend>();
    if (mixer->Open()) return mixer;
    Log::Info("Sound is off: playing silently");
    return std::make_shared<AudioNullBackend>();
}

// A clip the stand-in loaded, loaded again on the device (in place: sources keep their pointer).
void Rehome(AudioClip& clip) {
    auto& state = State();
    // Clips owned by another backend stay as they are, which lets Poll call this on every clip it
    // delivers.
    if (!state.backend || clip.owner.lock() != state.standIn) return;
    clip.native = nullptr;
    clip.owner.reset();
    if (state.backend->LoadClip(clip)) clip.owner = state.backend;
}

void Adopt(std::shared_ptr<AudioBackend> device) {
    auto& state = State();
    // The device has to be in place before the loop, because Rehome loads onto state.backend.
    state.backend = std::move(device);
    state.deferred = false;
    for (auto& [name, clip] : state.clips) Rehome(*clip);
    state.backend->SetMusicVolume(state.musicVolume);
    if (state.music) {
        state.backend->PlayMusic(state.music->file, state.musicVolume, state.music->loop);
        // Music paused while waiting is started and paused straight away, so a later resume has
        // something to continue.
        if (state.music->paused) state.backend->PauseMusic();
    }
    state.music.reset();
}

AudioBackend& EnsureBackend() {
    auto& state = State();
    // A zero wait only asks whether the device is ready and does not block. Taking the result
    // empties the future, so each opening is adopted once.
    if (!state.backend && state.opening.valid() && state.opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready)
        Adopt(state.opening.get());
    if (!state.backend && (state.deferred || state.opening.valid())) {
        if (!state.standIn) state.standIn = std::make_shared<AudioNullBackend>();
        return *state.standIn;
    }
    if (!state.backend) {
        // Nothing was deferred, so the device opens here and the caller waits for it.
        state.backend = OpenMixer();
    }
    return *state.backend;
}

// The backend that takes calls now: the device, or the stand-in while it opens.
std::shared_ptr<AudioBackend> Current() {
    EnsureBackend();
    auto& state = State();
    return state.backend ? state.backend : state.standIn;
}

std::optional<std::filesystem::path> FindSound(std::string_view name) {
    // Two dots anywhere in the name refuse it, which keeps a name from stepping up out of the
    // sounds folder.
    if (name.empty() || name.find("..") != std::string_view::npos) return std::nullopt;
    return Resources::Find("sounds/" + std::string(name), {".wav", ".ogg"});
}

std::shared_ptr<AudioClip> LoadWith(const std::shared_ptr<AudioBackend>& backend, const std::string& name,
                                    const std::filesystem::path& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->file = file;
    if (!backend->LoadClip(*clip)) return nullptr;
    // The owner is set only after loading succeeded, so a failed clip does not call FreeClip when
    // it is dropped.
    clip->owner = backend;
    return clip;
}

// Waits for the workers, then drops their loads without calling the callbacks.
void WaitForLoads() {
    for (auto& load : State().pending)
        if (load.worker.valid()) load.worker.wait();
    State().pending.clear();
}

}  // namespace

AudioBackend& Audio::Backend() { return EnsureBackend(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    auto& state = State();
    if (state.opening.valid()) state.opening.get();  // a device still opening is not wanted now
    state.deferred = false;
    state.music.reset();
    // Workers hold the old backend and must finish before it is replaced. The clips go next, while
    // that backend still exists to free them.
    WaitForLoads();
    state.clips.clear();  // clips belong to the old backend
    state.warned.clear();
    state.backend = std::move(backend);
    ++state.generation;
}

AudioNullBackend* Audio::Recorder() { return dynamic_cast<AudioNullBackend*>(&EnsureBackend()); }

std::uint64_t Audio::BackendGeneration() { return State().generation; }

std::shared_ptr<AudioClip> Audio::Clip(std::string_view name) {
    auto& state = State();
    EnsureBackend();
    if (auto it = state.clips.find(name); it != state.clips.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    if (auto file = FindSound(name)) clip = LoadWith(Current(), std::string(name), *file);
    if (!clip) {
        // A missing name is looked up again on each call but warned about only once.
        if (!state.warned[std::string(name)]) Log::Warning("No sound named \"" + std::string(name) + "\"");
        state.warned[std::string(name)] = true;
        return nullptr;
    }
    state.clips.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<AudioClip> Audio::ClipFromSamples(std::string name, const AudioSamples& sound) {
    auto backend = Current();
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    if (!backend || !backend->LoadClipSamples(*clip, sound)) return nullptr;
    clip->owner = backend;
    return clip;
}

void Audio::LoadClipAsync(std::string name, std::function<void(std::shared_ptr<AudioClip>)> done) {
    auto& state = State();
    EnsureBackend();
    PendingLoad load;
    load.name = name;
    load.done = std::move(done);
    load.generation = state.generation;
    if (auto it = state.clips.find(name); it != state.clips.end()) {
        // A cached clip gets a result that is ready at once, yet its callback still waits for Poll
        // and does not run inside this call.
        std::promise<std::shared_ptr<AudioClip>> ready;
        ready.set_value(it->second);
        load.result = ready.get_future();
    } else {
        // The file is looked up here, on the main thread; only the decoding runs on the worker.
        auto file = FindSound(name);
        auto promise = std::make_shared<std::promise<std::shared_ptr<AudioClip>>>();
        load.result = promise->get_future();
        // Current() is evaluated here, before the worker starts, and the captured pointer keeps
        // that backend alive during decoding. The result is set before Poll is posted, so that
        // Poll finds it ready.
        load.worker = std::async(std::launch::async, [backend = Current(), name, file, promise] {
            promise->set_value(file ? LoadWith(backend, name, *file) : nullptr);
            MainThreadQueue::Post([] { Audio::Poll(); });  // delivered at the start of the next frame
        });
    }
    state.pending.push_back(std::move(load));
}

void Audio::Poll() {
    auto& state = State();
    // Finished loads are moved out first, because a callback may start another load and change the
    // pending list.
    std::vector<PendingLoad> ready;
    for (auto it = state.pending.begin(); it != state.pending.end();) {
        if (it->result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            ready.push_back(std::move(*it));
            it = state.pending.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& load : ready) {
        std::shared_ptr<AudioClip> clip = load.result.get();
        if (load.generation != state.generation) clip = nullptr;  // the backend changed meanwhile
        if (clip) {
            // If two loads of one name finish, the second finds the first clip in the map and its
            // callback receives that one.
            auto [it, inserted] = state.clips.emplace(load.name, clip);
            clip = it->second;  // a clip loaded twice is kept once
            Rehome(*clip);      // loaded by the stand-in while the device opened
        } else if (!state.warned[load.name]) {
            Log::Warning("No sound named \"" + load.name + "\"");
            state.warned[load.name] = true;
        }
        if (load.done) load.done(clip);
    }
}

std::size_t Audio::PendingLoads() { return State().pending.size(); }

AudioVoice Audio::PlayOneShot(std::string_view name, float volume) {
    auto clip = Clip(name);
    // A missing sound gives an empty voice.
    if (!clip) return {};
    return Backend().Play(*clip, std::clamp(volume, 0.0f, 1.0f), 0);
}

bool Audio::PlayMusic(std::string_view name, bool loop) {
    std::optional<std::filesystem::path> file;
    std::error_code ec;
    // A name that is itself an existing file is played directly; others are searched for under
    // Soundtracks. The error code makes a failed check count as no file instead of throwing.
    if (std::filesystem::is_regular_file(std::filesystem::path(name), ec)) {
        file = std::filesystem::path(name);
    } else if (name.find("..") == std::string_view::npos) {
        file = Resources::Find("Soundtracks/" + std::string(name), {".ogg", ".wav", ".mp3"});
    }
    if (!file) {
        Log::Warning("No music named \"" + std::string(name) + "\"");
        return false;
    }
    EnsureBackend();
    if (!State().backend) State().music = AudioState::Music{*file, loop, false};
    return Backend().PlayMusic(*file, State().musicVolume, loop);
}

void Audio::PauseMusic() {
    // There is a remembered request only while the device is awaited; the flag carries the pause
    // over to it.
    if (auto& music = State().music) music->paused = true;
    Backend().PauseMusic();
}
void Audio::ResumeMusic() {
    if (auto& music = State().music) music->paused = false;
    Backend().ResumeMusic();
}
void Audio::StopMusic() {
    // Forgotten first, or the device would start the stopped music once it opens.
    State().music.reset();
    Backend().StopMusic();
}
bool Audio::IsMusicPlaying() { return Backend().IsMusicPlaying(); }
float Audio::MusicVolume() { return State().musicVolume; }

void Audio::SetMusicVolume(float volume) {
    if (!(volume >= 0.0f)) volume = 0.0f;  // also NaN
    State().musicVolume = std::min(volume, 1.0f);
    Backend().SetMusicVolume(State().musicVolume);
}

Tween Audio::TweenMusicVolume(float volume, float duration) {
    return Tweens::Float([] { return Audio::MusicVolume(); }, [](float value) { Audio::SetMusicVolume(value); }, volume, duration,
                         nullptr, &State().musicVolume, "music volume");
}

void Audio::DeferDevice() {
    auto& state = State();
    // Has no effect once a backend exists or is being opened.
    if (!state.backend && !state.opening.valid()) state.deferred = true;
}

// True only when this call began the opening, which tells the caller that the device is its own to
// shut down.
bool Audio::OpenDeviceInBackground() {
    auto& state = State();
    if (state.backend || state.opening.valid()) return false;
    state.deferred = true;
    // An SDL thread, detached: SDL frees what it keeps for a thread (its error text) when it ends.
    auto* promise = new std::promise<std::shared_ptr<AudioBackend>>();
    // The future is taken before the thread starts, since the thread deletes the promise when
    // done.
    state.opening = promise->get_future();
    SDL_Thread* thread = SDL_CreateThread(
        [](void* data) -> int {
            auto* p = static_cast<std::promise<std::shared_ptr<AudioBackend>>*>(data);
            p->set_value(OpenMixer());
            delete p;
            return 0;
        },
        "sound device", promise);
    if (thread) {
        SDL_DetachThread(thread);
    } else {
        // The future is then ready on return, and the next EnsureBackend adopts the result.
        promise->set_value(OpenMixer());  // no thread to be had: open it here
        delete promise;
    }
    return true;
}

bool Audio::DeviceOpening() {
    // Adopts a device that has just become ready, so the answer is current. It is also true while
    // the device is deferred and its opening has not begun.
    EnsureBackend();
    return !State().backend;
}

void Audio::Shutdown() {
    auto& state = State();
    // Waits for an opening still under way, so its thread does not deliver a device after the
    // shutdown.
    if (state.opening.valid()) Adopt(state.opening.get());
    state.deferred = false;
    state.standIn.reset();
    state.music.reset();
    WaitForLoads();
    // Clips are dropped before the backend so that their destructors can still reach it.
    state.clips.clear();
    state.warned.clear();
    state.backend.reset();
    ++state.generation;
}

}  // namespace engine
