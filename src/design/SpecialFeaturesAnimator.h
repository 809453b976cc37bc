#pragma once
// The device preview's answer to a special feature being switched on in the wizard: a short clip per
// feature started by its trigger name, the water-resistance panel with its level bar and name, and the
// bars of the noise-cancellation clip, which change height all the time.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SpecialFeaturesAnimator : public engine::Component {
public:
    enum class FeatureType {
        TouchID = 0, FaceID = 1, OpticID = 2, AlwaysOn = 3, WaterResistance = 4, WirelessCharging = 5,
        ReversedCharging = 6, ActiveCooling = 7, SDCard = 8, NoiseCancellation = 9, StylusSupport = 10, SpatialAudio = 11
    };
    static constexpr std::array<std::string_view, 12> Triggers{
        "touch_id", "face_id", "optic_id", "always_on", "", "wireless_charging", "reversed_charging", "active_cooling",
        "sd_card", "noise_cancellation", "stylus_support", "spatial_audio"};

    // Builds the clips, the water panel and the noise bars over a device screen of this size.
    static SpecialFeaturesAnimator* Build(engine::GameObject* parent, engine::Vector2 screenSize);

    engine::Ref<engine::GameObject> waterResistancePanel;
    engine::Ref<engine::Image> waterResistanceProgressBar;
    engine::Ref<engine::Text> waterResistanceText;
    bool animateNoiseCancellation = false;
    std::vector<engine::Ref<engine::GameObject>> musicImages;
    float musicAnimationDelay = 0.15f;
    float maxMusicWaveHeight = 250.0f;
    engine::Ease musicAnimationEase = engine::Ease::InOutSine;

    void AnimateSpecialFeature(FeatureType type);
    void AnimateWaterResistance(int level);
    // Plays the clip of a trigger name; an unknown name plays nothing.
    void SetTrigger(std::string_view trigger);
    const std::string& LastTrigger() const { return _lastTrigger; }
    bool WaterPanelShown() const { return _waterShown; }

    void Update() override;

private:
    void ShowFirst(int level);
    void ShowNext(int level);
    float Fraction(int level) const;

    std::array<engine::Ref<engine::GameObject>, 12> _clips;
    std::string _lastTrigger;
    bool _waterShown = false;
    float _waterResistanceDelay = 0.0f;
    float _waterResistanceHideDelay = 0.0f;
    int _targetWaterResistanceLevel = -1;
    float _noiseCancellationDelay = 0.0f;
};
