/*
 * Switches a panel between its blurred background and a plain rounded one, following a static flag
 * shared by all panels. CheckBlurDisable has to refresh that flag before panels wake, as Awake
 * acts on its cached value. A panel that keeps its blur reports itself to the screen's blur
 * refresh while enabled, and a replaced one has no blur reference left to report.
 */
#include "core/BlurDisabler.h"

#include "core/Data.h"
#include "engine/BackgroundBlur.h"
#include "engine/GameObject.h"
#include "engine/RoundedImage.h"

void BlurDisabler::CheckBlurDisable() { DisableBlur = Data::GetBoolSetting("disable_blur", false); }

void BlurDisabler::Awake() {
    if (checkBlurOnAwake) CheckBlur();
}

void BlurDisabler::CheckBlur() {
    engine::GameObject* object = Owner();
    if (DisableBlur) {
        if (disableWithoutBlur) {
            object->SetActive(false);
            return;
        }
        if (auto* blur = object->GetComponent<engine::BackgroundBlur>()) {
            // The plain panel keeps the blurred one's shape: same rounded corners.
            const float radius = blur->Radius();
            const bool raycast = blur->RaycastTarget();
            blur->SetEnabled(false);
            engine::GameObject::Destroy(blur);
            // With the reference cleared, OnEnable does not register this panel for a blur it no
            // longer has.
            translucentImage = nullptr;
            auto* plain = object->AddComponent<engine::RoundedImage>();
            plain->SetRadius(radius);
            plain->SetColor(imageColor);
            plain->SetRaycastTarget(raycast);
            image = plain;
        }
        return;
    }
    // A reference set beforehand is kept; otherwise the blur is looked up on this object, because
    // OnEnable and SetColor rely on it.
    if (!translucentImage) translucentImage = object->GetComponent<engine::BackgroundBlur>();
}

void BlurDisabler::OnEnable() {
    if (!translucentImage || _registered) return;
    _registered = true;
    if (EnableImage) EnableImage(isDynamic);
}

void BlurDisabler::OnDisable() {
    // Tests the flag and not the image, so a panel whose blur was replaced while registered still
    // signs off once.
    if (!_registered) return;
    _registered = false;
    if (DisableImage) DisableImage(isDynamic);
}

void BlurDisabler::SetColor(engine::Color translucentColor, engine::Color noBlurColor) {
    if (auto* blur = translucentImage.Get()) blur->SetColor(translucentColor);
    if (auto* plain = image.Get()) plain->SetColor(noBlurColor);
}

// Prefers the blur over the plain image, and remembers what it finds on the object for later
// calls.
engine::Graphic* BlurDisabler::GetImage() {
    if (auto* blur = translucentImage.Get()) return blur;
    if (auto* plain = image.Get()) return plain;
    if (auto* blur = Owner()->GetComponent<engine::BackgroundBlur>()) {
        translucentImage = blur;
        return blur;
    }
    if (auto* plain = Owner()->GetComponent<engine::RoundedImage>()) {
        image = plain;
        return plain;
    }
    return nullptr;
}
