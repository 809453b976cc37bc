#pragma once
// The news app's preview of a rival product: the rendered device, processor or system screen, its name,
// a performance bar against the market's best, and four sections: information, characteristics (with the
// camera selector of phones and tablets), and the processor and system built into a device. One page per
// product of the open news item, or a single page when it comes from the company ranking. The rules it
// shares with the catalogue's panel are release/PreviewRules'; the flow (pages, sections, closing) is the
// news app's (News), which this panel draws for.
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "market/NewsPreviewView.h"
#include "release/PreviewParts.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine
class ComponentDesigns;
class News;

class NewsPreviewPanel : public engine::Component, public NewsPreviewView {
public:
    static constexpr int Sections = 4;
    static inline NewsPreviewPanel* Instance = nullptr;

    // Builds the panel over the news app's window and hands it to the app.
    static NewsPreviewPanel* Build(News* news);

    // ---- views ----
    engine::Ref<engine::CanvasGroup> componentPreviewBg;
    engine::Ref<engine::GameObject> componentPreviewMainPanel, componentPreviewSwitchPage;
    engine::Ref<engine::GameObject> osBackground, cpuButton, osButton;
    std::array<engine::Ref<engine::Graphic>, Sections> sectionFills;
    std::array<engine::Ref<engine::Image>, Sections> sectionIcons;
    std::array<engine::Ref<engine::CanvasGroup>, 2> sectionCGs;  // information, characteristics area
    engine::Ref<engine::GameObject> performanceBg;
    engine::Ref<engine::Text> performanceText, nameText, priceText, releaseDateText, ratingText, popularityText, pageText;
    engine::Ref<engine::Image> performanceProgressBar, ratingProgressBar, popularityProgressBar;
    engine::Ref<engine::GameObject> characteristicsRT;
    engine::Ref<ComponentDesigns> design;
    using Row = preview::RowViews;
    engine::Ref<engine::GameObject> characteristicsParent;
    std::vector<Row> rows;
    std::array<engine::Ref<engine::GameObject>, 8> characteristicSectionTitles;
    engine::Ref<engine::GameObject> smartphoneCameraSelection;
    engine::Ref<engine::Text> smartphoneCameraSelectionText;
    std::array<engine::Ref<engine::Button>, 2> smartphoneCameraSelectionButtons;
    engine::Ref<engine::CanvasGroup> componentOverlay;
    engine::Ref<engine::Text> componentOverlayText;
    engine::Ref<engine::Image> componentOverlayBar;
    engine::Ref<ComponentDesigns> componentOverlayDesign;
    engine::Ref<engine::Image> designFullScreenHider;
    std::vector<engine::Ref<engine::GameObject>> fullScreenShowObjects, fullScreenHideObjects;
    // How far the characteristics area's bottom rises while a processor or system is shown.
    static constexpr float ComponentAreaLift = 120;

    ~NewsPreviewPanel() override;
    void Awake() override;

    // NewsPreviewView
    void ShowPage(const NewsComponent& record, int officeID, int companyID, int page, int maxPage, bool openPanel) override;
    void SetOsBackground(bool shown) override;
    void SelectSection(int oldSection, int newSection) override;
    void Hide(bool atOnce) override;
    bool Shown() const override;

    void ShowInfo();
    void ShowChars();
    void ClickSmartphoneCameraButton(int add);
    void ShowComponentPreview(int id);
    void FullScreen();

    int SelectedCamera() const { return _selCamera; }
    bool IsFullScreen() const { return _fullScreen; }

private:
    void DrawProduct();
    void LiftCharacteristics(bool lifted);

    NewsComponent _record;
    int _officeID = 0;
    int _companyID = 0;
    float _performanceFill = 0;
    int _performancePercent = 0;
    int _selCamera = 0;
    bool _fullScreen = false;
};
