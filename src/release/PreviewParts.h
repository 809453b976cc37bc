#pragma once
// The parts both product-preview panels are built from (the catalogue's for the player's products, the
// news app's for the rivals'): the characteristic rows with the camera selector and the eight section
// titles, the device view with its component overlay (the component's drawing, price line and bar),
// the white fade of the full-screen switch, and how the rows, the camera modules and a built-in
// component are shown on them. The rules they follow are PreviewRules'.
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Object.h"
#include "release/PreviewRules.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class ComponentDesigns;

namespace preview {

// One characteristic row of the pool.
struct RowViews {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::GameObject> progressBarBg;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> progressBar;
};

struct CharacteristicViews {
    engine::GameObject* list = nullptr;  // the rows' parent
    std::vector<RowViews> rows;
    std::array<engine::Ref<engine::GameObject>, 8> sectionTitles;
    engine::GameObject* cameraSelection = nullptr;
    engine::Text* cameraText = nullptr;
    std::array<engine::Ref<engine::Button>, 2> cameraButtons;
};
// The rows' scroll view filling `box`: the camera selector heads the list, then `poolSize` rows and the
// section titles (all hidden). `camera` gets -1 or +1 from the selector's buttons.
CharacteristicViews BuildCharacteristics(engine::GameObject* box, int poolSize, std::function<void(int)> camera);

struct DesignViews {
    ComponentDesigns* view = nullptr;  // the product's drawing
    engine::CanvasGroup* overlay = nullptr;
    engine::Text* overlayText = nullptr;
    engine::Image* overlayBar = nullptr;
    ComponentDesigns* overlayDesign = nullptr;  // the component's drawing in the overlay
};
// The device view with its five part areas, and the component overlay over it (hidden), in `viewBox`.
DesignViews BuildDesignView(engine::GameObject* viewBox);
// Hands the built views to a panel's fields (both panels name them alike).
template <class PanelViews>
void Keep(PanelViews& panel, CharacteristicViews&& rows, const DesignViews& design) {
    panel.characteristicsParent = rows.list;
    panel.rows = std::move(rows.rows);
    panel.characteristicSectionTitles = rows.sectionTitles;
    panel.smartphoneCameraSelection = rows.cameraSelection;
    panel.smartphoneCameraSelectionText = rows.cameraText;
    panel.smartphoneCameraSelectionButtons = rows.cameraButtons;
    panel.componentOverlay = design.overlay;
    panel.componentOverlayText = design.overlayText;
    panel.componentOverlayBar = design.overlayBar;
    panel.componentOverlayDesign = design.overlayDesign;
}
// The full-screen switch's white cover over `parent` (hidden until a switch).
engine::Image* BuildFullScreenHider(engine::GameObject* parent);

// Rows 0 .. n-1 from the levels, row n the technology rate with the performance's percent and fill,
// every later row hidden.
void FillRows(std::vector<RowViews>& rows, int officeID, const std::vector<int>& levels, int technologyRate, float fill, int percent);
// The camera selector at module `selected` of `modules`: its label and the buttons' grey at the ends.
void ShowCameraSelector(const std::array<engine::Ref<engine::Button>, 2>& buttons, const engine::Ref<engine::Text>& label, int selected,
                        int modules);
// The three camera rows refilled from one module's levels (resolution, aperture, zoom).
void FillCameraRows(std::vector<RowViews>& rows, int officeID, const std::vector<int>& module);

// What showing a built-in component writes to.
struct ComponentTarget {
    std::vector<RowViews>& rows;
    std::array<engine::Ref<engine::GameObject>, 8>& sectionTitles;
    engine::Ref<engine::GameObject>& cameraSelection;
    engine::Ref<engine::Text>& overlayText;
    engine::Ref<engine::Image>& overlayBar;
    engine::Ref<engine::Text>& nameText;
    engine::Ref<ComponentDesigns>& overlayDesign;
};
// Component `id` (0 processor, 1 system) of a device of line `deviceOffice` with those component
// arrays: its rows, the overlay's bar, price line and drawing, and its name. False (rows and price line
// emptied) when the arrays or the store name no such component.
bool ShowComponent(const ComponentTarget& target, Panel panel, int deviceOffice, int id, const std::vector<int>& companies,
                   const std::vector<int>& ids);

// The full-screen switch: the white cover fades in, at full cover `apply` runs (the objects swap and
// the drawing goes full screen or back), and the cover fades away again. Without a cover it applies at once.
void SwitchFullScreen(const engine::Ref<engine::Image>& hider, std::function<void()> apply);
// What `apply` does: shows or hides the two lists and tells the drawing.
void ApplyFullScreen(bool on, const std::vector<engine::Ref<engine::GameObject>>& show,
                     const std::vector<engine::Ref<engine::GameObject>>& hide, ComponentDesigns* view);

}  // namespace preview
