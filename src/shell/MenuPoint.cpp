/*
 * Creates a floating amount marker and plays its short life. Build leaves it at scale zero, so
 * nothing shows until Initialize sets its colour and number and starts the tweens. One random
 * duration sets the pace of growth, drift, wait, shrinking and sound, and the marker destroys its
 * own object at the end.
 */
#include "shell/MenuPoint.h"

#include <cmath>
#include <string>

#include "core/AudioController.h"
#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/Builders.h"

namespace shell {

MenuPoint* MenuPoint::Build(engine::GameObject* parent, engine::Vector2 position) {
    auto* object = ui::Placed(parent, "Point", {0.5f, 0.5f}, position, {46, 46});
    auto* point = object->AddComponent<MenuPoint>();
    point->image = ui::Picture(object, {.name = "Image", .sprite = "sprites/staff/point", .size = {46, 46}});
    point->text = ui::Label(object, {.name = "Amount", .size = {46, 30}, .fontSize = 20, .bold = true});
    object->Transform().SetLocalScale({0, 0});
    return point;
}

void MenuPoint::Initialize(int type, int amount, int addX, float sizeMultiplier) {
    auto& rect = Transform();
    rect.SetLocalScale({0, 0});
    if (auto* i = image.Get()) i->SetColor(type == 0 ? devColor : resColor);
    if (auto* t = text.Get()) t->SetText(std::to_string(amount));

    float flow = Data::GetFloat("TimeFlowSpeed", 1.0f);
    // Written as a negated test so that NaN is caught along with zero and negative speeds.
    if (!(flow > 0.0f) || !std::isfinite(flow)) flow = 1.0f;  // as the clock reads it
    auto& random = engine::Random::Instance();
    // At flow 1 this gives 0.8 to 1.2 s, at flow 2 it gives 0.4 to 0.6 s; tact speed 2 has its own
    // shorter range.
    _duration = TimeController::TactSpeed == 2 ? random.RangeFloat(0.5f / flow, 0.9f / flow)
                                               : random.RangeFloat(0.8f / flow, 1.2f / flow);
    const float t = _duration;
    // The chime comes at 1.3 T, just after shrinking starts at 1.25 T and before the object goes
    // at 1.75 T.
    if (type == 0) StartRoutine(SoundLater(1.3f * t, sizeMultiplier / 5.0f));

    const float rise = static_cast<float>(random.RangeExclusive(60, 90)) * sizeMultiplier;
    auto* owner = Owner();
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::Scale(&rect, engine::Vector2{sizeMultiplier, sizeMultiplier}, t).SetEase(engine::Ease::OutElastic))
        .AppendInterval(0.25f * t)
        .Append(engine::Tweens::Scale(&rect, engine::Vector2{0, 0}, 0.5f * t).SetEase(engine::Ease::InBack))
        .AppendCallback([owner] { engine::GameObject::Destroy(owner); });
    sequence.SetUnscaled();
    // Relative to the position given to Build, and unscaled like the sequence and the sound so
    // that all stay in step.
    engine::Tweens::AnchorPos(&rect, engine::Vector2{static_cast<float>(addX) * sizeMultiplier, rise}, t)
        .SetRelative()
        .SetEase(engine::Ease::OutElastic)
        .SetUnscaled();
}

engine::Routine MenuPoint::SoundLater(float seconds, float volume) {
    co_await engine::WaitSecondsUnscaled(seconds);
    AudioController::PlaySound(SoundKey, volume);
}

}  // namespace shell
