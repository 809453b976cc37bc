#pragma once
// The interface's sound effects by key, one player per screen. Silent for the first second after its
// screen starts, so the sounds of a screen being built never play; volume = "SoundsVolume" x own volume.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class AudioController : public engine::Component {
public:
    // The keys the game plays; each has a sound resources/sounds/<key>.wav.
    static constexpr std::array<std::string_view, 15> SoundKeys = {
        "error", "select", "virus", "building", "success", "protest", "money",
        "fire",  "crowd",  "bell",  "slider",   "sign",    "nature", "fire_employee", "development_point"};

    // Set up with the screen: the sound sources and their keys, pairwise.
    std::vector<engine::Ref<engine::AudioSource>> sounds;
    std::vector<std::string> keys;

    // The music player's volume update (filled by the music component while it lives).
    static inline std::function<void()> MusicVolumeChanged;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Plays the sound of `key` from the start on the current screen's player; unknown keys play nothing.
    static void PlaySound(std::string_view key);
    // The same at `volume` (0..1) of the sound's usual loudness.
    static void PlaySound(std::string_view key, float volume);
    // Applies setting "SoundsVolume" (default 1) to every sound.
    void UpdateSounds();
    // Forwards a music-volume change to the music player.
    void UpdateMusic();

    bool SoundEnabled() const { return _soundEnabled; }
    static AudioController* Current() { return _instance; }

    // The screen's standard player: one source per key of SoundKeys, each with its own volume.
    static AudioController* CreateStandard(engine::GameObject* parent);

private:
    engine::Routine EnableAfterFirstSecond();

    std::vector<float> _startVolumes;
    std::unordered_map<std::string, engine::Ref<engine::AudioSource>> _soundsDictionary;
    bool _soundEnabled = false;
    static AudioController* _instance;
};
