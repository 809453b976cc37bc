#pragma once
// The device-drawing engine of the game screen: draws a smartphone (classic, flip, fold), a tablet or a
// processor into a caller's area from a product's levels and design arrays and returns the text keys of
// the physical rules the design breaks. A drawing corrects the picture (screen shrunk, elements moved
// inside the body), never the product: it works on its own copy of the levels. One instance lives with
// the game screen; `Build` makes its object tree.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "previews/MobileOSPreview.h"

namespace engine {
class GameObject;
class Image;
class RoundedImage;
class Sprite;
class Text;
}  // namespace engine

class FloatingHandle;
class FloatingHandleSize;
class SpecialFeaturesAnimator;
class TextureDownscaler;

class DefaultDesigns : public engine::Singleton<DefaultDesigns> {
public:
    using Keys = std::vector<std::string>;
    using Sprite = std::shared_ptr<engine::Sprite>;

    // An operating system's look as the previews hand it to a drawing.
    using OsData = MobileOSPreview::OsData;
    enum class ButtonPosition { Left = 0, Top = 1, Right = 2, Bottom = 3 };
    struct BackCoverDesign {
        Sprite color1, color2, color3;
        bool hasBacklight = false;
        Sprite backlight2, backlight3;
        bool backgroundGradient = false;
        float backgroundGradientAngle = 0.0f;
    };
    struct BoxDesign {
        Sprite color2, color3;
        bool backgroundGradient = false;
        float backgroundGradientAngle = 0.0f;
    };
    // A rectangle as the geometry rules see it: centre position, size and scale.
    struct RectValue {
        engine::Vector2 position, size, scale{1.0f, 1.0f};
    };
    // The ranges of one device line (phones and tablets have their own).
    struct Ranges {
        int minWidth = 250, maxWidth = 330, minHeight = 500, maxHeight = 640;
        int minThickness = 14, maxThickness = 40;
        float minAnglesMultiplier = 1.3f, maxAnglesMultiplier = 6.0f, maxSideAnglesWidth = 8.0f;
        int minScreenWidth = 200, maxScreenWidth = 330, minScreenHeight = 380, maxScreenHeight = 640;
        float minScreenAnglesMultiplier = 1.5f, maxScreenAnglesMultiplier = 12.0f;
        int minBorder = 2, maxBorder = 9;
        std::vector<int> resolutionWidths{60};
        engine::Vector2 powerSize{6, 64}, volumeSize{6, 110};
        float homeButtonSize = 44.0f;
        engine::Vector2 frontSingleSize{14, 14}, frontDoubleSize{38, 14};
        float hingeBand = 34.0f;
        // Flip and fold fronts: the seam between the halves and the corner multiplier of their hinge side.
        float hingeGap = 4.0f, foldGap = 2.0f, addMaskCornerMultiplier = 6.0f;
        std::vector<bool> backCoverDesignUnlockedDefault, boxDesignUnlockedDefault;
        std::vector<int> backCoverDesignUnlockPrices, boxDesignUnlockPrices;
        float fullScreenButtonsScale = 0.7f, normalButtonsScale = 0.85f;
        engine::Vector2 fullScreenButtonsPosition{300, 0}, normalButtonsPosition{0, -100};
    };

    // Builds the drawing engine under `parent` (kept hidden until a drawing moves a device into an area).
    static DefaultDesigns* Build(engine::GameObject* parent);

    // Scene values.
    Ranges phone, tablet;
    float maxScreenBrightnessAlpha = 0.3f;
    engine::Vector2 foldSizeMultiplier{0.75f, 1.25f};
    std::vector<BackCoverDesign> smartphoneBackCoverDesigns, tabletBackCoverDesigns;
    std::vector<BoxDesign> smartphoneBoxDesigns, tabletBoxDesigns;
    std::vector<bool> cpuDesignUnlockedDefault;
    std::vector<int> cpuDesignUnlockPrices;
    std::vector<Sprite> cpuDesignSprites;
    static inline bool freeDesignUnlocked = false;

    // What the design wizard hangs on the drawing when it builds its pages. A view switch ends its
    // position editing: the rows editing a position confirm it, and the camera's and back-cover
    // screen's position objects fire their disable event while that element's handle is shown.
    // Letting go of any device handle re-evaluates the product in design.
    static inline std::function<void()> confirmPositionRows;
    static inline engine::Ref<engine::GameObject> cameraPositionObject, backCoverScreenPositionObject;
    static inline std::function<void()> onHandleDropped;

    // ---- Drawing ----
    Keys SetSmartphoneDesign(const std::string& smartphoneName, int smartphoneType, const std::vector<int>& designValues,
                             const std::vector<engine::Color>& colors, const std::vector<engine::Vector2>& sizes,
                             const std::vector<engine::Vector2>& positions, bool changePositions, std::vector<int>& addValues,
                             Sprite logo, engine::GameObject* smartphoneArea, const std::optional<OsData>& osData,
                             bool canBeUnavailable, bool hideButtons);
    Keys SetTabletDesign(const std::string& tabletName, bool frontCameraTop, const std::vector<int>& designValues,
                         const std::vector<engine::Color>& colors, const std::vector<engine::Vector2>& sizes,
                         const std::vector<engine::Vector2>& positions, bool changePositions, std::vector<int>& addValues,
                         Sprite logo, engine::GameObject* tabletArea, const std::optional<OsData>& osData,
                         bool canBeUnavailable, bool hideButtons);
    bool SetCpuDesign(const std::string& name, const std::vector<int>& designValues, const std::vector<engine::Color>& colors,
                      const std::vector<engine::Vector2>& sizes, const std::vector<engine::Vector2>& positions,
                      bool changePositions, const std::vector<int>& addValues, Sprite logo, engine::GameObject* cpuArea,
                      bool isCreation, engine::GameObject* designUnavailable);

    // What the design string writer reads back: sizes and positions of the movable elements.
    bool HasDrawn(int officeID) const;
    std::vector<engine::Vector2> ElementSizes(int officeID) const;
    std::vector<engine::Vector2> ElementPositions(int officeID) const;

    // ---- Views and power ----
    void SetSmartphonePreviewType(int id);
    void SetTabletPreviewType(int id);
    int GetSmartphonePreviewType() const { return _previewType; }
    int GetTabletPreviewType() const { return _tabletPreviewType; }
    void ClickSmartphonePowerButton();
    void ClickTabletPowerButton();
    void SwitchSmartphoneOff();
    void SwitchTabletOff();
    bool SmartphoneOn() const { return _smartphoneOn; }
    bool TabletOn() const { return _tabletOn; }
    void SetSmartphoneButtonsPosition(bool fullScreen);
    void SetTabletButtonsPosition(bool fullScreen);
    // The components overlay over the device screen (shown while a processor or system is chosen).
    void ShowComponentsPreview(bool tablet, bool shown);

    // ---- Static geometry ----
    static float GetAnglesMultiplier(int level, int maxLevel, float minMultiplier, float maxMultiplier);
    static float GetSizeRatio(engine::Vector2 size, engine::Vector2 maxSize, bool useMax);
    static float ClampInsideRT(float value, const RectValue& rt, bool vertical, float border);
    static void ClampInsideRT(RectValue& target, const RectValue& safeArea, float border);
    static bool CheckHorizontalOverlap(const RectValue& rt1, const RectValue& rt2);
    static bool CheckVerticalOverlap(const RectValue& rt1, const RectValue& rt2);
    static bool CheckIfInsideArea(const RectValue& target, const RectValue& area);
    static void RemoveOverlapping(RectValue& movingRt, const RectValue& staticRt, const RectValue& safeArea, float border,
                                  bool vertical);
    static float CornerInset(float radius);
    // The size of a screen picture that covers a screen while keeping the picture's aspect.
    static engine::Vector2 ScreenPictureSize(engine::Vector2 screen, engine::Vector2 picture);
    // Level k as a fraction of its line's highest level; 0 when the line has no levels above 0.
    static float LevelFraction(int office, int k, int level);

    // One device's element tree (phone or tablet), public for tests and the design view.
    struct Device;
    const Device& Phone() const { return *_phone; }
    // Every handle of a device's design pages (the design view shows them on their page).
    std::vector<engine::GameObject*> Handles(int officeID) const;
    const Device& Tablet() const { return *_tablet; }

    // The state a phone drawing leaves for the placement rules and the writer.
    bool CheckScreenCompatibility();
    bool CheckTabletScreenCompatibility();
    void CorrectSmartphoneButtonPosition(bool volumeButton);
    void CorrectTabletButtonPosition(bool volumeButton);
    void CorrectSmartphoneCameraPosition();
    void CorrectSmartphoneBackScreenPosition();
    void CorrectSmartphoneLogoPosition();
    void CorrectSmartphoneTitlePosition();
    void CorrectTabletCameraPosition();
    void CorrectTabletBackScreenPosition();
    void CorrectTabletLogoPosition();
    void CorrectTabletTitlePosition();

    void Awake() override;
    void LateUpdate() override;
    ~DefaultDesigns() override;

private:
    Keys DrawDevice(Device& d, const std::string& name, int type, bool frontCameraTop, const std::vector<int>& designValues,
                    const std::vector<engine::Color>& colors, const std::vector<engine::Vector2>& sizes,
                    const std::vector<engine::Vector2>& positions, bool changePositions, std::vector<int>& addValues,
                    Sprite logo, engine::GameObject* area, const std::optional<OsData>& osData, bool canBeUnavailable,
                    bool hideButtons);
    void Front(Device& d, Keys& keys, int type, bool frontCameraTop, const std::vector<int>& designValues,
               const std::vector<engine::Color>& colors, const std::vector<engine::Vector2>& positions, bool changePositions,
               std::vector<int>& levels);
    void Halves(Device& d, int type, bool border, float g, engine::Color colour);
    void Side(Device& d, int type, const std::vector<engine::Color>& colors, const std::vector<int>& levels);
    void SideHalves(Device& d, engine::Color colour);
    void FitScreenPicture(Device& d);
    void Back(Device& d, Keys& keys, int type, const std::string& name, const std::vector<int>& designValues,
              const std::vector<engine::Color>& colors, const std::vector<engine::Vector2>& sizes,
              const std::vector<engine::Vector2>& positions, bool changePositions, const std::vector<int>& levels,
              const Sprite& logo, bool canBeUnavailable);
    void Box(Device& d, Keys& keys, const std::string& name, const std::vector<int>& designValues,
             const std::vector<engine::Color>& colors, const std::vector<engine::Vector2>& sizes,
             const std::vector<engine::Vector2>& positions, bool changePositions, const std::vector<int>& levels,
             const Sprite& logo, bool canBeUnavailable);
    bool CheckScreen(Device& d);
    void ScreenSize(Device& d, const std::vector<int>& levels);
    void CorrectButton(Device& d, bool volumeButton);
    void CorrectBackElement(Device& d, bool cameraMoves);
    void CorrectLogo(Device& d);
    void CorrectTitle(Device& d);
    void SetPreviewType(Device& d, int id);
    void ClickPower(Device& d);
    void SetButtonsPosition(Device& d, bool fullScreen);
    void LoadScene();

    std::unique_ptr<Device> _phone, _tablet;
    struct Cpu;
    std::unique_ptr<Cpu> _cpu;
    std::optional<OsData> _osData, _tabletOsData;
    int _previewType = 0, _tabletPreviewType = 0;
    bool _smartphoneOn = false, _tabletOn = false;
    bool _cameraHorizontalOverlap = false, _cameraVerticalOverlap = false;
};

// The element tree of one device line and what its last drawing computed.
struct DefaultDesigns::Device {
    bool isTablet = false;
    Ranges* r = nullptr;
    int office = 0;
    engine::Ref<engine::GameObject> parent, views, front, side, back, box;
    // Front.
    engine::Ref<engine::RoundedImage> body, texture, border, curved, powerFront, volumeFront;
    engine::Ref<engine::GameObject> screen, picture, osArea, osHider, componentsPreview, emptyRt;
    // Flip and fold phones: the front in two halves (top and bottom, or left and right). Each half is a
    // mask with the body's corners reaching past the hinge, holding a mask with the hinge's small
    // corners; its bezel frame is masked the same way. The screen's seam lies over the hinge.
    struct Half {
        engine::Ref<engine::GameObject> mask, addMask, borderMask, borderAddMask;
        engine::Ref<engine::Image> texture;
    };
    engine::Ref<engine::GameObject> halves, hinge, crease;
    std::array<Half, 2> half;
    engine::Ref<engine::Image> quality, brightness;
    // The components overlay: the component's name, its share of the device's rate and where its design
    // view draws it.
    engine::Ref<engine::Text> componentsText;
    engine::Ref<engine::Image> componentsProgressBar;
    engine::Ref<engine::GameObject> componentsArea;
    engine::Ref<TextureDownscaler> downscaler;
    // The design editor's handles: side buttons, rear camera, back-cover screen, title and logo (move and
    // size), box text and logo.
    engine::Ref<FloatingHandle> powerHandle, volumeHandle, cameraHandle, backScreenHandle, titleHandle, logoHandle,
        boxTextHandle, boxLogoHandle;
    engine::Ref<FloatingHandleSize> titleSizeHandle, logoSizeHandle, boxTextSizeHandle, boxLogoSizeHandle;
    engine::Ref<SpecialFeaturesAnimator> animator;
    std::vector<engine::Ref<engine::Image>> physical, sensor, frontSingle, frontDouble, frontSingleLeft, frontDoubleLeft;
    // Side.
    engine::Ref<engine::RoundedImage> sideBody, sideStrip, powerSide, volumeSide, sideHinge;
    // A flip phone's side in two halves (top, bottom) meeting at the hinge: each a mask with the body's
    // colour and the rounded-edge strip along its left side.
    struct SideHalf {
        engine::Ref<engine::GameObject> mask;
        engine::Ref<engine::Image> texture;
        engine::Ref<engine::RoundedImage> strip;
    };
    engine::Ref<engine::GameObject> sideFlip;
    std::array<SideHalf, 2> sideHalf;
    // Back.
    engine::Ref<engine::GameObject> backMask, backUnavailable;
    engine::Ref<engine::RoundedImage> backBody, backLayer1, powerBack, volumeBack, backHinge;
    engine::Ref<engine::Image> backLayer2, backLayer3, logo;
    engine::Ref<engine::Text> title;
    // The glows are copies drawn behind the title and the logo, which already draw through their gradient.
    engine::Ref<engine::Text> titleGlow;
    engine::Ref<engine::Image> logoGlow;
    std::array<std::vector<engine::Ref<engine::Image>>, 4> cameras;
    std::vector<engine::Ref<engine::GameObject>> backScreens;
    engine::Ref<engine::GameObject> activeCamera, activeBackScreen;
    // Box.
    engine::Ref<engine::RoundedImage> boxLayer1;
    engine::Ref<engine::Image> boxLayer2, boxLayer3, boxLogo, stylus, charger, keyboard;
    engine::Ref<engine::Text> boxText;
    engine::Ref<engine::GameObject> boxUnavailable, boxHandles, boxGroup;
    // Controls.
    engine::Ref<engine::GameObject> buttonsParent;
    std::array<engine::Ref<engine::RoundedImage>, 4> buttons;
    // The last drawing.
    bool drawn = false;
    int type = 0;
    float W = 0, H = 0, R = 0, mb = 1, w = 0, h = 0, Rs = 0, a = 0, T = 0;
    engine::Vector2 screenPos;
};
