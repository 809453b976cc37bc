#include "engine/Audio.h"

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <vector>

#include "engine/AudioMixerBackend.h"
#include "engine/AudioNullBackend.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "engine/Resources.h"

namespace engine {

AudioClip::~AudioClip() {
    if (auto backend = owner.lock(); backend && native) backend->FreeClip(*this);
}

namespace {

struct PendingLoad {
    std::future<std::shared_ptr<AudioClip>> result;
    std::future<void> worker;
    std::function<void(std::shared_ptr<AudioClip>)> done;
    std::string name;
    std::uint64_t generation;
};

struct AudioState {
    std::shared_ptr<AudioBackend> backend;
    std::uint64_t generation = 1;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    std::map<std::string, bool, std::less<>> warned;
    std::vector<PendingLoad> pending;
    float musicVolume = 1.0f;
};

AudioState& State() {
    static AudioState state;
    return state;
}

AudioBackend& EnsureBackend() {
    auto& state = State();
    if (!state.backend) {
        auto mixer = std::make_shared<AudioMixerBackend>();
        if (mixer->Open()) {
            state.backend = mixer;
        } else {
            Log::Info("Sound is off: playing silently");
            state.backend = std::make_shared<AudioNullBackend>();
        }
    }
    return *state.backend;
}

std::optional<std::filesystem::path> FindSound(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return std::nullopt;
    return Resources::Find("sounds/" + std::string(name), {".wav", ".ogg"});
}

std::shared_ptr<AudioClip> LoadWith(const std::shared_ptr<AudioBackend>& backend, const std::string& name,
                                    const std::filesystem::path& file) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->file = file;
    if (!backend->LoadClip(*clip)) return nullptr;
    clip->owner = backend;
    return clip;
}

void WaitForLoads() {
    for (auto& load : State().pending)
        if (load.worker.valid()) load.worker.wait();
    State().pending.clear();
}

}  // namespace

AudioBackend& Audio::Backend() { return EnsureBackend(); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    auto& state = State();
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
    if (auto file = FindSound(name)) clip = LoadWith(state.backend, std::string(name), *file);
    if (!clip) {
        if (!state.warned[std::string(name)]) Log::Warning("No sound named \"" + std::string(name) + "\"");
        state.warned[std::string(name)] = true;
        return nullptr;
    }
    state.clips.emplace(std::string(name), clip);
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
        std::promise<std::shared_ptr<AudioClip>> ready;
        ready.set_value(it->second);
        load.result = ready.get_future();
    } else {
        // The file is looked up here, on the main thread; only the decoding runs on the worker.
        auto file = FindSound(name);
        auto promise = std::make_shared<std::promise<std::shared_ptr<AudioClip>>>();
        load.result = promise->get_future();
        load.worker = std::async(std::launch::async, [backend = state.backend, name, file, promise] {
            promise->set_value(file ? LoadWith(backend, name, *file) : nullptr);
            MainThreadQueue::Post([] { Audio::Poll(); });  // delivered at the start of the next frame
        });
    }
    state.pending.push_back(std::move(load));
}

void Audio::Poll() {
    auto& state = State();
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
            auto [it, inserted] = state.clips.emplace(load.name, clip);
            clip = it->second;  // a clip loaded twice is kept once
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
    if (!clip) return {};
    return Backend().Play(*clip, std::clamp(volume, 0.0f, 1.0f), 0);
}

bool Audio::PlayMusic(std::string_view name, bool loop) {
    std::optional<std::filesystem::path> file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::path(name), ec)) {
        file = std::filesystem::path(name);
    } else if (name.find("..") == std::string_view::npos) {
        file = Resources::Find("Soundtracks/" + std::string(name), {".ogg", ".wav", ".mp3"});
    }
    if (!file) {
        Log::Warning("No music named \"" + std::string(name) + "\"");
        return false;
    }
    return Backend().PlayMusic(*file, State().musicVolume, loop);
}

void Audio::PauseMusic() { Backend().PauseMusic(); }
void Audio::ResumeMusic() { Backend().ResumeMusic(); }
void Audio::StopMusic() { Backend().StopMusic(); }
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

void Audio::Shutdown() {
    auto& state = State();
    WaitForLoads();
    state.clips.clear();
    state.warned.clear();
    state.backend.reset();
    ++state.generation;
}

}  // namespace engine
