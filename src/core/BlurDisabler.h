#pragma once
// Lets a panel with a blurred background fall back to a plain rounded panel when the player switches
// blur off (setting "disable_blur"), or hide itself altogether.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class BackgroundBlur;
class Graphic;
class RoundedImage;
}  // namespace engine

class BlurDisabler : public engine::Component {
public:
    engine::Ref<engine::BackgroundBlur> translucentImage;  // the blurred background, when known
    engine::Ref<engine::RoundedImage> image;               // the plain background that replaces it
    engine::Color imageColor{0.12f, 0.13f, 0.16f, 0.96f};  // colour of the plain background
    bool checkBlurOnAwake = true;
    bool disableWithoutBlur = false;  // hide the whole object when blur is off
    bool isDynamic = false;           // the blurred background must be refreshed continuously

    static inline bool DisableBlur = false;
    // The blur refresh of the screen (filled by its blur controller while it lives).
    static inline std::function<void(bool isDynamic)> EnableImage;
    static inline std::function<void(bool isDynamic)> DisableImage;

    // DisableBlur = setting "disable_blur".
    static void CheckBlurDisable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Applies DisableBlur to this object.
    void CheckBlur();
    void SetColor(engine::Color colour) { SetColor(colour, colour); }
    void SetColor(engine::Color translucentColor, engine::Color noBlurColor);
    // The graphic that draws the background now, or null.
    engine::Graphic* GetImage();
    // Reported to the blur refresh as visible (between its enable and disable).
    bool Registered() const { return _registered; }

private:
    bool _registered = false;
};
