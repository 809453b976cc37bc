/*
 * Switches the menu between its default and Halloween looks and keeps the smoke drifting. Start,
 * once the look is unlocked, and ClickThemeButton both set one flag and call UpdateTheme, which
 * applies it to the linked objects. AnimateSmoke then calls itself again from each drift's
 * completion until it finds the flag off.
 */
#include "shell/HalloweenMenuAnimator.h"

#include "core/Data.h"
#include "engine/Graphic.h"
#include "engine/Random.h"
#include "engine/Shadow.h"
#include "engine/Tween.h"

namespace shell {

void HalloweenMenuAnimator::Start() {
    // Locked, the menu keeps its default look whatever choice was stored, and offers no switch.
    if (!Data::GetBoolSetting("HaloweenMenuUnlocked", false)) {
        for (auto* button : haloweenThemeButtons)
            if (button) button->SetActive(false);
        return;
    }
    isHaloweenTheme_ = Data::GetBoolSetting("HaloweenMenuSelected", false);
    UpdateTheme();
}

void HalloweenMenuAnimator::ClickThemeButton(bool isHaloween) {
    isHaloweenTheme_ = isHaloween;
    UpdateTheme();
}

void HalloweenMenuAnimator::UpdateTheme() {
    const bool halloween = isHaloweenTheme_;
    if (haloweenThemeButtons[0]) haloweenThemeButtons[0]->SetActive(!halloween);
    if (haloweenThemeButtons[1]) haloweenThemeButtons[1]->SetActive(halloween);
    for (auto* graphic : graphics)
        if (graphic) graphic->SetColor(halloween ? haloweenColor : defaultColor);
    for (auto* shadow : haloweenShadows)
        if (shadow) shadow->SetEnabled(halloween);
    for (auto* object : defaultObjects)
        if (object) object->SetActive(!halloween);
    for (auto* object : haloweenObjects)
        if (object) object->SetActive(halloween);
    if (smoke) smoke->Owner()->SetActive(halloween);
    // smokeMoving_ stays true until the running drift completes, so switching away and back during
    // a drift does not start a second tween on the same smoke.
    if (halloween && !smokeMoving_) AnimateSmoke();
}

void HalloweenMenuAnimator::AnimateSmoke() {
    if (!smoke || !isHaloweenTheme_) {
        smokeMoving_ = false;
        return;
    }
    smokeMoving_ = true;
    smoke->SetAnchoredPosition(SmokeFrom);
    // Each pass takes a whole number of seconds from 20 to 29, drawn anew.
    smokeSeconds_ = static_cast<float>(engine::Random::Instance().RangeInclusive(20, 29));
    auto self = engine::Ref<HalloweenMenuAnimator>(this);
    engine::Tweens::AnchorPos(smoke, SmokeTo, smokeSeconds_).SetEase(engine::Ease::Linear).OnComplete([self] {
        if (auto* animator = self.Get()) animator->AnimateSmoke();  // stops once the default look is back
    });
}

}  // namespace shell
