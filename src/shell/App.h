#pragma once
// The base of every desktop app: a full-screen window that opens from its taskbar button and closes back
// to the desktop. When the app starts it registers itself in the desktop's slot `appID` and titles its
// info panel (the panel shown while its taskbar button is held).
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectMask2D;
class RoundedMask;
class Sprite;
class Text;
}  // namespace engine

namespace shell {

class App : public engine::Component {
public:
    engine::Ref<engine::GameObject> canvas;         // the window's root; active only while the app is shown
    engine::Ref<engine::CanvasGroup> canvasGroup;   // the window's group alpha
    engine::Ref<engine::RoundedMask> softMask;      // curved corners while it zooms
    engine::Ref<engine::RectMask2D> rectMask2D;     // clips the content while it zooms
    engine::Ref<engine::CanvasGroup> infoPanel;     // optional
    engine::Ref<engine::Text> infoTitle;            // optional
    int appID = 0;
    std::string appKey;
    std::shared_ptr<engine::Sprite> appIcon;

    // The window's rectangle (the canvas object's own).
    engine::RectTransform* WindowRect() const;

    // The zoom's corner curve: small = wide curve, large = square corners. Drives the soft mask's radius.
    float MaskMultiplier() const { return _maskMultiplier; }
    void SetMaskMultiplier(float value);
    static float RadiusForMultiplier(float multiplier);

    void Start() override;
    virtual void ClosePing();
    virtual void Close() = 0;
    virtual void Open() = 0;
    virtual void OpenInfo() {}

private:
    float _maskMultiplier = 20.0f;
};

// The window of a slot whose app has not arrived yet: its title and nothing else.
class TitleApp : public App {
public:
    void Close() override {}
    void Open() override {}
};

}  // namespace shell
