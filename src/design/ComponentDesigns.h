#pragma once
// The design view: one per preview area (the wizard's device, the component page, the catalogue and the
// news feed). It turns a design string into arrays, shows the device part of the product's line, has the
// device drawn into its area (or the system drawn on the live system preview) and writes the design
// string back from what is on screen. It also shows the design editor's handles and goes full screen.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "design/DefaultDesigns.h"
#include "core/DesignString.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Sprite;
}  // namespace engine

class ComponentDesigns : public engine::Component {
public:
    using Sprite = std::shared_ptr<engine::Sprite>;
    using Keys = std::vector<std::string>;

    // Per device area (0 smartphone, 1 tablet, 2 processor): its place and scale in full screen.
    std::vector<engine::Vector2> fullScreenPositions, fullScreenLocalScales;
    std::vector<engine::Vector2> _defaultPositions, _defaultLocalScales;
    // Device parts: 0 smartphone, 1 tablet, 2 processor, 3 phone system, 4 tablet system.
    std::array<engine::Ref<engine::GameObject>, 5> componentParents;
    bool isCreation = false;
    bool designAvailable = true;
    std::string _componentName;
    engine::Ref<engine::GameObject> smartphoneArea, tabletArea, cpuArea;
    std::vector<engine::Ref<engine::GameObject>> smartphoneHandles, tabletHandles, cpuHandles;
    engine::Ref<engine::GameObject> cpuDesignUnavailable;
    engine::Ref<engine::GameObject> mobileOsArea, osButtonsArea, osHandlesArea;
    std::array<engine::Ref<engine::GameObject>, 4> osHandles;  // system name, version name, series name, logo
    engine::Ref<engine::GameObject> tabletOsArea, tabletOsButtonsArea, tabletOsHandlesArea;
    std::array<engine::Ref<engine::GameObject>, 4> tabletOsHandles;

    std::vector<int> designValues;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> sizes, positions;
    std::vector<int> addValues;
    int _officeID = 0;
    bool osForTablets = false;
    Sprite _logo;

    void Start() override;

    // Text readers. Levels given by the caller win over the string's own.
    void UpdateDesign(int officeID, const std::string& name, const std::string& str,
                      const std::optional<std::vector<int>>& addValues = std::nullopt, Sprite logo = nullptr,
                      bool canBeUnavailable = false);
    Keys UpdateSmartphoneDesign(const std::string& smartphoneName, int smartphoneType, const std::string& str,
                                const std::optional<std::vector<int>>& addValues = std::nullopt,
                                const std::optional<DefaultDesigns::OsData>& osData = std::nullopt,
                                bool canBeUnavailable = false, Sprite logo = nullptr, bool hideButtons = false);
    Keys UpdateTabletDesign(const std::string& tabletName, bool frontCameraTop, const std::string& str,
                            const std::optional<std::vector<int>>& addValues = std::nullopt,
                            const std::optional<DefaultDesigns::OsData>& osData = std::nullopt,
                            bool canBeUnavailable = false, Sprite logo = nullptr, bool hideButtons = false);
    void UpdateOSDesign(bool osForTablets, const std::string& seriesName, const std::string& versionName,
                        const std::string& str, const std::optional<std::vector<int>>& addValues = std::nullopt,
                        Sprite logo = nullptr);

    // Array forms.
    void UpdateDesign(int officeID, const std::string& name, const DesignArrays& design, bool changePositions,
                      Sprite logo, bool canBeUnavailable);
    Keys UpdateSmartphoneDesign(const std::string& name, int smartphoneType, const DesignArrays& design,
                                const std::optional<DefaultDesigns::OsData>& osData, bool changePositions,
                                bool canBeUnavailable, Sprite logo, bool hideButtons);
    Keys UpdateTabletDesign(const std::string& name, bool frontCameraTop, const DesignArrays& design,
                            const std::optional<DefaultDesigns::OsData>& osData, bool changePositions,
                            bool canBeUnavailable, Sprite logo, bool hideButtons);
    void UpdateOSDesign(bool osForTablets, const std::string& seriesName, const std::string& versionName,
                        const DesignArrays& design, bool changePositions);

    // The design string of what is shown, sizes and positions read from the elements on screen.
    std::string GetDesignString() const;
    void UpdateHandles(int page);
    // Whether the phone's drag handles show (on the page that moves its title and logo).
    bool PhoneHandlesShown() const;
    void FullScreen(bool on);
    bool InFullScreen() const { return _fullScreen; }

private:
    void ShowPart(int part);
    void ShowOsAreas(bool phone, bool tablet);
    void Store(const DesignArrays& design);
    // What every device drawing starts with: its part shown, its design stored, its logo chosen.
    void BeginDevice(const std::string& name, int officeID, const DesignArrays& design, Sprite logo);
    class MobileOSPreview* CurrentOsPreview() const;

    bool _fullScreen = false;
    engine::Vector2 _defaultAnchorMin, _defaultAnchorMax, _defaultOffsetMin, _defaultOffsetMax, _defaultSizeDelta,
        _defaultAnchoredPosition;
    const engine::Vector2 _fullScreenAnchorMin{0.5f, 0.5f}, _fullScreenAnchorMax{0.5f, 0.5f};
    const engine::Vector2 _fullScreenSizeDelta{1600.0f, 900.0f}, _fullScreenAnchoredPosition{0.0f, 0.0f};
};
