/*
 * Remembers a control's normal colour, scale and size and moves between them and the selected
 * look. TakeDefaults must run before Transition or Restore, since both write the remembered values
 * back. The three change flags decide which properties are touched, so the others stay free for
 * different code.
 */
#include "ui/FocusLook.h"

#include "engine/Component.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

namespace ui {

void FocusLook::TakeDefaults(const engine::RectTransform& rect, const engine::Graphic* graphic) {
    if (graphic) defaultColor_ = graphic->GetColor();
    defaultLocalScale_ = rect.LocalScale();
    defaultSizeDelta_ = rect.SizeDelta();
}

void FocusLook::Transition(engine::Component* owner, engine::Graphic* graphic, bool focused) const {
    auto& rect = owner->Transform();
    if (changeColor && graphic) {
        // The start value comes from the getter, so a change of focus halfway through continues
        // from the current look instead of jumping.
        engine::Tweens::Colour([graphic] { return graphic->GetColor(); }, [graphic](engine::Color c) { graphic->SetColor(c); },
                               focused ? onSelectColor : defaultColor_, duration, owner, owner, "color");
    }
    if (changeLocalScale) {
        engine::Tweens::Vector([&rect] { return rect.LocalScale(); }, [&rect](engine::Vector2 s) { rect.SetLocalScale(s); },
                               focused ? onSelectLocalScale : defaultLocalScale_, duration, owner, owner, "scale");
    }
    if (changeSizeDelta) {
        engine::Tweens::Vector([&rect] { return rect.SizeDelta(); }, [&rect](engine::Vector2 s) { rect.SetSizeDelta(s); },
                               focused ? onSelectSizeDelta : defaultSizeDelta_, duration, owner, owner, "size");
    }
}

void FocusLook::Restore(engine::Component* owner, engine::Graphic* graphic) const {
    // Tweens still running would overwrite the values set below, so they are stopped first.
    engine::Tweens::Kill(owner);
    if (changeColor && graphic) graphic->SetColor(defaultColor_);
    if (changeLocalScale) owner->Transform().SetLocalScale(defaultLocalScale_);
    if (changeSizeDelta) owner->Transform().SetSizeDelta(defaultSizeDelta_);
}

}  // namespace ui
