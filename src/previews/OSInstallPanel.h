#pragma once
// One installer design of a system: an install page with the name, logo and install button, a progress
// page whose bar fills, and an installed page, after which the live preview moves on to its lock screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

class MobileOSPreview;

class OSInstallPanel : public engine::Component {
public:
    static constexpr int Designs = 4;
    // The animation level when no live preview of the panel's kind exists (the mock desktop sets it).
    static inline std::function<int(bool tablet)> animationLevelProvider;

    // How a host other than a live preview themes the panel's parts (the mock desktop).
    struct Theming {
        std::function<void(engine::GameObject*, bool isTextOrIcon, float alphaMultiplier, bool accent, bool hasAlpha)> tint;
        std::function<void(engine::Text*)> font;
    };

    // Installer design `level` (0..Designs-1) under `parent`, for the phone or the tablet preview.
    static OSInstallPanel* Build(engine::GameObject* parent, int level, bool tablet);
    // The same design for another host: it themes the parts, and the installed page gets a control that
    // runs `finished`; the panel touches no live preview.
    static OSInstallPanel* Build(engine::GameObject* parent, int level, const Theming& theming, std::function<int()> animationLevel,
                                 std::function<void()> finished);

    engine::Ref<engine::Text> title;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::CanvasGroup> installPanel, installingPanel, installedPanel;
    engine::Ref<engine::Image> installProgressBar;
    engine::Ref<engine::GameObject> installButton;
    engine::Ref<engine::GameObject> finishButton;  // only with a host other than a live preview
    std::vector<engine::Vector2> logoPositions, logoSizeDeltas;
    bool tablet = false;

    void Initialize(const std::string& titleString, std::shared_ptr<engine::Sprite> iconSprite, engine::Color color1,
                    engine::Color color2, float gradientAngle);
    void InstallClick();
    void InstallFinished();
    bool InstallClicked() const { return _installClicked; }
    void OnDestroy() override;

private:
    MobileOSPreview* Preview() const;
    int AnimationLevel() const;
    void MoveIcon(int entry, float duration);
    void StopAll();

    static OSInstallPanel* BuildWith(engine::GameObject* parent, int level, bool tablet, const Theming* theming);

    std::function<int()> _hostLevel;
    bool _installClicked = false;
    engine::Tween _fill, _moves, _switch;
};
