/*
 * Plays short clips for special features and shows a panel for the water resistance level. Build
 * creates clips and panel hidden; SetTrigger wakes a clip, and the clip's own tween sequence hides
 * it again. The panel has separate state, made of _waterShown, two countdowns and a waiting level,
 * which AnimateWaterResistance sets and Update runs down. Update also keeps the noise cancellation
 * bars moving, whether or not their clip is visible.
 */
#include "design/SpecialFeaturesAnimator.h"

#include <algorithm>

#include "core/Data.h"
#include "ui/DeviceParts.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "engine/Time.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
constexpr int kWaterproof = 48;  // the phone line's "waterproof"; tablets read the same levels

// Fades work on a CanvasGroup, so one is added at first use and found again on later calls.
engine::CanvasGroup* Group(GameObject* o) {
    auto* g = o->GetComponent<engine::CanvasGroup>();
    return g ? g : o->AddComponent<engine::CanvasGroup>();
}
}  // namespace

SpecialFeaturesAnimator* SpecialFeaturesAnimator::Build(GameObject* parent, Vector2 screen) {
    auto* root = DeviceParts::Stretched(parent, "SpecialFeaturesAnimator");
    auto* animator = root->AddComponent<SpecialFeaturesAnimator>();
    for (std::size_t i = 0; i < Triggers.size(); ++i) {
        // An empty name marks a type without a clip; its slot in _clips stays unset and SetTrigger
        // passes over it.
        if (Triggers[i].empty()) continue;
        auto* clip = DeviceParts::Child(root, "Clip_" + std::string(Triggers[i]), {}, {160, 160});
        DeviceParts::Rounded(clip, "Halo", {}, {160, 160}, 80, Color{0.05f, 0.55f, 1.0f, 0.35f});
        DeviceParts::Picture(clip, "Icon", "sprites/devices/features/" + std::string(Triggers[i]), {}, {110, 110})->SetPreserveAspect(true);
        Group(clip)->SetAlpha(0.0f);
        clip->SetActive(false);
        animator->_clips[i] = clip;
    }
    // Noise-cancellation bars along the bottom of the screen.
    auto* bars = animator->_clips[static_cast<std::size_t>(FeatureType::NoiseCancellation)].Get();
    // The bars hang from the NoiseCancellation clip, so that type needs a non-empty name in
    // Triggers. Subtracting 3 centres them: x runs from -54 to 54 in steps of 18.
    for (int i = 0; i < 7; ++i) {
        auto* bar = DeviceParts::Rounded(bars, "Bar" + std::to_string(i), {(i - 3) * 18.0f, -120}, {10, 25}, 5);
        // With the pivot at the foot, a change of height grows the bar upwards only.
        bar->Owner()->Transform().SetPivot({0.5f, 0.0f});
        animator->musicImages.push_back(bar->Owner());
    }
    // Water resistance: a panel with the level bar and the level's name.
    auto* panel = DeviceParts::Child(root, "WaterResistance", {0, -screen.y * 0.25f}, {std::min(screen.x - 20, 240.0f), 90});
    DeviceParts::Rounded(panel, "Background", {}, panel->Transform().SizeDelta(), 24, Color{0.02f, 0.1f, 0.2f, 0.85f});
    // Places follow the panel's width: at the full 240 the drop sits at x = -86 and the track is
    // 150 wide.
    DeviceParts::Picture(panel, "Drop", "sprites/devices/features/water", {-panel->Transform().SizeDelta().x / 2 + 34, 10}, {36, 36});
    auto* track = DeviceParts::Rounded(panel, "Track", {14, -22}, {panel->Transform().SizeDelta().x - 90, 10}, 5, Color{1, 1, 1, 0.2f});
    auto* fill = DeviceParts::Child(panel, "Bar", track->Owner()->Transform().AnchoredPosition(), track->Owner()->Transform().SizeDelta())
                     ->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetColor(Color{0.25f, 0.75f, 1.0f, 1});
    animator->waterResistanceProgressBar = fill;
    animator->waterResistanceText = DeviceParts::Label(panel, "Level", "", 24, {14, 14}, {panel->Transform().SizeDelta().x - 90, 32});
    Group(panel)->SetAlpha(0.0f);
    panel->SetActive(false);
    animator->waterResistancePanel = panel;
    return animator;
}

void SpecialFeaturesAnimator::AnimateSpecialFeature(FeatureType type) {
    const int index = static_cast<int>(type);
    // Water resistance needs a level, which this call doesn't carry; AnimateWaterResistance takes
    // one.
    if (type == FeatureType::WaterResistance) {
        engine::Log::Error("Wrong water resistance animation!");
        return;
    }
    if (index < 0 || index >= static_cast<int>(Triggers.size())) {
        // A feature outside the table is a caller's mistake; it plays nothing rather than stopping the game.
        engine::Log::Error("AnimateSpecialFeature: type " + std::to_string(index) + " is out of range");
        return;
    }
    SetTrigger(Triggers[static_cast<std::size_t>(index)]);
}

void SpecialFeaturesAnimator::SetTrigger(std::string_view trigger) {
    for (std::size_t i = 0; i < Triggers.size(); ++i) {
        // A name that matches no clip plays nothing and leaves _lastTrigger as it was.
        if (Triggers[i].empty() || Triggers[i] != trigger || !_clips[i]) continue;
        _lastTrigger = std::string(trigger);
        GameObject* clip = _clips[i].Get();
        clip->SetActive(true);
        clip->SetAsLastSibling();
        auto* group = Group(clip);
        auto& rt = clip->Transform();
        group->SetAlpha(0.0f);
        // A finished run leaves the scale at 1, so the pop from 0.7 needs this reset.
        rt.SetLocalScale({0.7f, 0.7f});
        auto seq = engine::Tweens::NewSequence();
        seq.Append(engine::Tweens::Fade(group, 1.0f, 0.2f));
        seq.Join(engine::Tweens::Scale(&rt, 1.0f, 0.35f).SetEase(engine::Ease::OutBack));
        // Charging clips pulse, the cooling fan turns, the others hold still.
        if (trigger == "wireless_charging" || trigger == "reversed_charging")
            seq.Append(engine::Tweens::Scale(&rt, 1.12f, 0.3f).SetEase(engine::Ease::InOutSine).SetLoops(2, true));
        else if (trigger == "active_cooling")
            seq.Append(engine::Tweens::Rotate(&rt, -360.0f, 0.6f).SetEase(engine::Ease::Linear));
        else
            seq.AppendInterval(0.6f);
        seq.Append(engine::Tweens::Fade(group, 0.0f, 0.3f));
        // The clip can be destroyed while the sequence runs, so the callback holds a Ref and tests
        // it. Rotation goes back to 0 because the cooling clip ends at -360.
        seq.AppendCallback([ref = engine::Ref<GameObject>(clip)] {
            if (!ref) return;
            ref->Transform().SetRotation(0);
            ref->SetActive(false);
        });
        return;
    }
}

float SpecialFeaturesAnimator::Fraction(int level) const {
    const int max = Data::ComponentMaxLevel(0, kWaterproof);
    // A maximum of 0 gives an empty bar instead of a division by zero. Level 2 of 8 fills 0.25.
    return max > 0 ? std::clamp(static_cast<float>(level) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
}

void SpecialFeaturesAnimator::ShowFirst(int level) {
    GameObject* panel = waterResistancePanel.Get();
    // Returning here leaves _waterShown false, so callers don't go on to ShowNext, which uses the
    // bar and text without testing them.
    if (!panel) return;
    waterResistanceProgressBar->SetFillAmount(0.0f);
    engine::Tweens::FillAmount(waterResistanceProgressBar.Get(), Fraction(level), 0.25f).SetDelay(0.25f).SetEase(engine::Ease::InOutSine);
    waterResistanceText->SetText(Data::ComponentStringValue(0, kWaterproof, level));
    panel->SetActive(true);
    panel->SetAsLastSibling();
    engine::Tweens::Fade(Group(panel), 1.0f, 0.25f);
    _waterShown = true;
    // -1 stands for no waiting level. The countdowns below run one after the other: 0.25 s in
    // which new levels have to wait, then 1.25 s until hiding, so a lone level starts to fade out
    // after about 1.5 s.
    _targetWaterResistanceLevel = -1;
    _waterResistanceDelay = 0.25f;
    _waterResistanceHideDelay = 1.25f;
}

void SpecialFeaturesAnimator::ShowNext(int level) {
    engine::Tweens::FillAmount(waterResistanceProgressBar.Get(), Fraction(level), 0.25f).SetEase(engine::Ease::InOutSine);
    waterResistanceText->SetText(Data::ComponentStringValue(0, kWaterproof, level));
    _waterResistanceHideDelay = 1.0f;
    _targetWaterResistanceLevel = -1;
}

void SpecialFeaturesAnimator::AnimateWaterResistance(int level) {
    if (!_waterShown) {
        ShowFirst(level);
    } else if (_waterResistanceDelay <= 0.0f) {
        ShowNext(level);
    } else {
        // Only the newest level is kept: if 3, 4 and 5 arrive within 0.25 s, 3 opens the panel, 4
        // is overwritten and 5 follows when the delay ends.
        _waterResistanceHideDelay = 1.0f;
        _targetWaterResistanceLevel = level;
    }
}

void SpecialFeaturesAnimator::Update() {
    const float dt = engine::Time::DeltaTime();
    if (_waterShown) {
        if (_waterResistanceDelay > 0.0f) {
            _waterResistanceDelay = std::max(0.0f, _waterResistanceDelay - dt);
            if (_waterResistanceDelay <= 0.0f && _targetWaterResistanceLevel != -1) ShowNext(_targetWaterResistanceLevel);
        } else if (_waterResistanceHideDelay > 0.0f) {
            _waterResistanceHideDelay = std::max(0.0f, _waterResistanceHideDelay - dt);
            if (_waterResistanceHideDelay <= 0.0f) {
                _waterResistanceDelay = 0.25f;
                // Cleared as the fade starts, not when it ends, so a level arriving meanwhile goes
                // through ShowFirst. The callback then finds _waterShown true and leaves the
                // reopened panel active.
                _waterShown = false;
                GameObject* panel = waterResistancePanel.Get();
                engine::Tweens::Fade(Group(panel), 0.0f, 0.25f).OnComplete([ref = engine::Ref<GameObject>(panel), this] {
                    if (ref && !_waterShown) ref->SetActive(false);
                });
            }
        }
    } else if (_targetWaterResistanceLevel != -1) {
        ShowFirst(_targetWaterResistanceLevel);
    }
    _noiseCancellationDelay -= dt;
    if (_noiseCancellationDelay <= 0.0f) {
        _noiseCancellationDelay = musicAnimationDelay;
        auto& random = engine::Random::Instance();
        for (auto& bar : musicImages) {
            if (!bar) continue;
            auto& rt = bar->Transform();
            // The tween lasts as long as the interval between draws, so a bar is about to reach
            // its height when the next one is chosen. The width is passed back unchanged.
            engine::Tweens::SizeDelta(&rt, {rt.SizeDelta().x, random.RangeFloat(25.0f, maxMusicWaveHeight)}, musicAnimationDelay)
                .SetEase(musicAnimationEase);
        }
    }
}
