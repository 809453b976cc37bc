/*
 * Holds the state a window shares with the app drawn inside it and with its resize handles. An app
 * builder such as OSAppStore::Build adds its graphics and texts to the theme and font lists and
 * listens on OnAppOpenedAction, which hands it an app design level and a light flag. OSAppHandle
 * reads the minimum size and the drag component, then moves and resizes the rectangle that Rect()
 * returns.
 */
#pragma once
// One app window of the mock desktop: placed and styled when it opens, hidden, closed, full screen and
// back, brought to the front by a press anywhere on it; tells its app when it opened or closed.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Selectable.h"
#include "engine/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class Sprite;
class Text;
}  // namespace engine

class OSAppDrag;
class OSPreview;
class OSPreviewAppSafeArea;

class OSApp : public engine::Component, public engine::IPointerDownHandler {
public:
    static constexpr engine::Vector2 WindowSize{800, 450};

    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> backgroundImage;
    engine::Ref<engine::Image> windowTopPanel;
    engine::Ref<engine::Text> windowTitle;
    engine::Ref<engine::Image> closeButton, hideButton, fullScreenButton;
    std::vector<engine::Ref<engine::Image>> backgroundRoundedImages;
    // Read by OSAppHandle when a resize begins. From WindowSize, a side handle can take off at
    // most 800 - 420 = 380 units and the bottom one 450 - 260 = 190.
    float minWidth = 420.0f, minHeight = 260.0f;
    // Also the switch for resizing: OSAppHandle ignores its drags while this is unset or disabled.
    engine::Ref<OSAppDrag> dragComponent;
    std::shared_ptr<engine::Sprite> circleSprite, closeSprite, close1Sprite, hideSprite, fullScreenSprite;
    engine::Color lightBgColor, darkBgColor, lightTopColor, darkTopColor;
    engine::Color greenColor, yellowColor, redColor, redColor1;
    // Entry i of the two colour lists belongs to graphic i, so an app appends to all three
    // together.
    std::vector<engine::Ref<engine::Graphic>> themeImages;
    std::vector<engine::Color> themeLightColors, themeDarkColors;
    // Paired by index with its light and dark colours, in the same way as themeImages.
    std::vector<engine::Ref<engine::Text>> themeTexts;
    std::vector<engine::Color> themeTextLightColors, themeTextDarkColors;
    std::vector<engine::Ref<engine::Text>> themeDefaultTexts;
    std::vector<engine::Ref<engine::Text>> fontTexts;
    std::vector<engine::Ref<engine::Image>> designLevelImages;
    std::vector<std::shared_ptr<engine::Sprite>> designLevel1Sprites, designLevel2Sprites, designLevel3Sprites;
    std::vector<engine::Ref<engine::Image>> roundedCornerImages;
    std::vector<float> level1PixelsPerUnit, level2PixelsPerUnit, level3PixelsPerUnit;
    std::vector<engine::Ref<OSPreviewAppSafeArea>> safeAreas;
    std::vector<engine::Ref<engine::GameObject>> shadows;

    // Several apps may listen (the contract allows adding to them).
    engine::Listeners<int, bool> OnAppOpenedAction;
    engine::Listeners<> OnAppClosedAction;

    engine::Ref<OSPreview> osPreview;
    bool active = false;
    bool _inited = false;
    bool blockClose = false;
    bool _isFullScreen = false;
    engine::Vector2 _startPos{0, 0};

    void OpenApp();
    void SetAppDesign(int windowDesignLevel, int appDesignLevel, bool isLight, bool changePosition);
    void SetWindowDesign(int windowDesignLevel, int appDesignLevel, bool isLight, const std::string& f, int animationsLevel);
    void Activate(bool anim);
    void HideApp();
    void CloseApp();
    void FullScreenClick();
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDestroy() override;

    // The window's rectangle: the body covers it.
    engine::RectTransform& Rect();
    float BodyCornerScale() const;

private:
    void SetCornerScale(float scale, float duration, float delay);
    engine::Tween _scale, _corner, _rect;
};
