/*
 * Plays short interface sounds by key through one current player, reached by a static pointer that
 * the latest player to wake takes over. Awake records each source's own volume and maps keys to
 * sources; Start then scales those volumes by the setting, so Awake has to run first. Each play
 * looks up the key, sets the loudness afresh and starts the source. CreateStandard builds a whole
 * player from the key list.
 */
#include "core/AudioController.h"

#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

AudioController* AudioController::_instance = nullptr;

namespace {
// Each sound's own loudness, balanced by ear: soft ticks for frequent controls, fuller cues for events.
float OwnVolume(std::string_view key) {
    if (key == "slider") return 0.35f;
    if (key == "development_point") return 0.5f;
    if (key == "select") return 0.6f;
    if (key == "nature" || key == "crowd") return 0.7f;
    if (key == "error" || key == "bell") return 0.75f;
    return 0.8f;
}
}  // namespace

void AudioController::Awake() {
    _soundsDictionary.clear();
    _startVolumes.clear();
    for (size_t i = 0; i < sounds.size(); ++i) {
        engine::AudioSource* source = sounds[i].Get();
        // A missing source still gets an entry, so that index i means the same sound in both
        // lists.
        _startVolumes.push_back(source ? source->Volume() : 1.0f);
        // A sound without a key is only scaled, never found by key; for a repeated key the later
        // sound wins.
        if (i < keys.size()) _soundsDictionary[keys[i]] = sounds[i];
    }
    _instance = this;
    _soundEnabled = false;
    StartRoutine(EnableAfterFirstSecond());
}

// Runs as a routine beside the screen: until the wait ends the flag stays false and PlaySound
// returns early.
engine::Routine AudioController::EnableAfterFirstSecond() {
    co_await engine::WaitSeconds(1.0);
    _soundEnabled = true;
}

void AudioController::Start() { UpdateSounds(); }

void AudioController::OnDestroy() {
    // A newer player may already have taken over, and its pointer must survive the end of the old
    // one.
    if (_instance == this) _instance = nullptr;
}

void AudioController::PlaySound(std::string_view key) { PlaySound(key, 1.0f); }

void AudioController::PlaySound(std::string_view key, float volume) {
    AudioController* player = _instance;
    if (!player || !player->_soundEnabled) return;
    const auto found = player->_soundsDictionary.find(std::string(key));
    if (found == player->_soundsDictionary.end()) return;
    engine::AudioSource* source = found->second.Get();
    if (!source) return;
    // Each play sets its own loudness, so a quieter play leaves the next one at the usual level.
    for (size_t i = 0; i < player->sounds.size() && i < player->_startVolumes.size(); ++i)
        if (player->sounds[i].Get() == source) {
            // A volume that is not finite counts as 1, the rest is held in 0..1: 1.5 plays as 1
            // and -0.2 as 0.
            const float factor = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
            // With the setting at 0.5, an own volume of 0.35 and a factor of 0.5 the source plays
            // at 0.0875.
            source->SetVolume(Data::GetFloatSetting("SoundsVolume", 1.0f) * player->_startVolumes[i] * factor);
        }
    source->Play();
}

void AudioController::UpdateSounds() {
    const float volume = Data::GetFloatSetting("SoundsVolume", 1.0f);
    for (size_t i = 0; i < sounds.size() && i < _startVolumes.size(); ++i)
        if (engine::AudioSource* source = sounds[i].Get()) source->SetVolume(volume * _startVolumes[i]);
}

void AudioController::UpdateMusic() {
    // Without a music component the function is empty, and calling an empty std::function throws.
    if (MusicVolumeChanged) MusicVolumeChanged();
}

AudioController* AudioController::CreateStandard(engine::GameObject* parent) {
    auto* object = engine::GameObject::Create("Sounds", parent);
    // Sources and keys are set before the component wakes: built inactive, activated when complete.
    object->SetActive(false);
    auto* player = object->AddComponent<AudioController>();
    for (std::string_view key : SoundKeys) {
        auto* child = engine::GameObject::Create(std::string(key), object);
        auto* source = child->AddComponent<engine::AudioSource>();
        source->SetClip(key);
        // Awake reads this back as the sound's own volume, so it has to be set before the
        // activation below.
        source->SetVolume(OwnVolume(key));
        player->sounds.emplace_back(source);
        player->keys.emplace_back(key);
    }
    object->SetActive(true);
    return player;
}
