#pragma once
// The catalogue: the desktop app (slot 2) that lists the player's own products, one product line at a
// time and one product per page, newest first when an office is chosen. The page draws the product from
// its design string and shows its name, its performance against the market's best and one of six
// sections: information, characteristics, sales statistics, sales graphs and, for phones and tablets,
// the built-in processor and operating system. The characteristic rows, the camera selector, the
// component sections and the full-screen view are the product preview's (release/PreviewRules).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "release/PreviewParts.h"
#include "shell/App.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine
namespace ui {
class GraphChartController;
}
class ComponentDesigns;

class CreatedList : public shell::App {
public:
    static constexpr int Sections = 6;
    static inline CreatedList* Instance = nullptr;

    // Shared with the news app's preview: the product view's width by layout (0 phone, 1 tablet,
    // 2 processor, 3 system for phones, 4 system for tablets) and the three price categories' colours.
    std::array<float, 5> designWidths{620, 700, 560, 420, 720};
    std::array<engine::Color, 3> priceCategoryColors{engine::Color{0.55f, 0.90f, 0.55f, 1}, engine::Color{1.0f, 0.82f, 0.35f, 1},
                                                      engine::Color{1.0f, 0.47f, 0.47f, 1}};

    // ---- views (made by BuildApp) ----
    engine::Ref<engine::GameObject> noComponents, safeArea;
    engine::Ref<engine::CanvasGroup> osBackground;
    engine::Ref<ComponentDesigns> componentDesigns;
    engine::Ref<engine::GameObject> mainPanelRT, switchPageRT;
    std::array<engine::Ref<engine::Graphic>, 4> officeButtonFills;
    std::array<engine::Ref<engine::Image>, 4> officeButtonIcons;
    std::array<engine::Ref<engine::Graphic>, Sections> sectionFills;
    std::array<engine::Ref<engine::Image>, Sections> sectionIcons;
    std::array<engine::Ref<engine::CanvasGroup>, Sections> sectionCGs;
    std::array<engine::Ref<engine::GameObject>, Sections> sectionButtons;
    engine::Ref<engine::GameObject> cpuButton, osButton, graphsButton, ratingAnalysisButton;
    engine::Ref<engine::Text> performanceText;
    engine::Ref<engine::GameObject> performanceProgressBarBg;
    engine::Ref<engine::Image> performanceProgressBar;
    engine::Ref<engine::Text> nameText, pageText, priceText, releaseDateText, ratingText, popularityText, profitText;
    engine::Ref<engine::Image> ratingProgressBar, popularityProgressBar;
    engine::Ref<engine::GameObject> developmentObjects;
    std::array<engine::Ref<engine::Text>, 6> statisticTexts;
    engine::Ref<engine::GameObject> releaseStatistics;
    engine::Ref<engine::GameObject> graphTypeSelector;
    std::array<engine::Ref<engine::Graphic>, 2> graphTypeFills;
    engine::Ref<ui::GraphChartController> newGraph;
    // The characteristic rows (a pool made once) and the eight section titles among them.
    using Row = preview::RowViews;
    engine::Ref<engine::GameObject> characteristicsParent;
    std::vector<Row> rows;
    std::array<engine::Ref<engine::GameObject>, 8> characteristicSectionTitles;
    engine::Ref<engine::GameObject> smartphoneCameraSelection;
    engine::Ref<engine::Text> smartphoneCameraSelectionText;
    std::array<engine::Ref<engine::Button>, 2> smartphoneCameraSelectionButtons;
    // The component overlay over the device (the processor and system sections).
    engine::Ref<engine::CanvasGroup> componentOverlay;
    engine::Ref<engine::Text> componentOverlayText;
    engine::Ref<engine::Image> componentOverlayBar;
    engine::Ref<ComponentDesigns> componentOverlayDesign;
    engine::Ref<engine::Image> designFullScreenHider;
    std::vector<engine::Ref<engine::GameObject>> fullScreenShowObjects, fullScreenHideObjects;

    // "test games" on a released phone's or tablet's page: the game benchmark on that product (office, id).
    static inline std::function<void(int office, int id)> TestGames;
    engine::Ref<engine::GameObject> testGamesButton;

    static CreatedList* BuildApp(engine::GameObject* holder, engine::GameObject* body);
    // Screenshots: a catalogue's worth of products of every line around the sample desktop's on-sale ones.
    static void FillSample();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override {}

    void SelectOffice(int id);
    void OpenAppComponent(int office, int id);
    void SwitchPage(int delta);
    void SelectSection(int id);
    void SelectGraphType(int id);
    void ClickRatingAnalysis();
    void FullScreen();
    void ClickSmartphoneCameraButton(int add);
    void ShowChars();
    void ShowComponents(int id);

    // What a test reads back.
    int OfficeID() const { return _officeID; }
    int Page() const { return _page; }
    int Section() const { return _section; }
    int SelectedCamera() const { return _selCamera; }
    bool IsFullScreen() const { return _fullScreen; }
    bool OpenAppComponentPending() const { return _openAppComponent; }
    // The graph's points: the completed weeks of the page, oldest first.
    std::vector<std::int64_t> GraphValues() const { return _graphValues; }

private:
    void FindOffice();
    void ShowInfo();
    void ShowStatistics();
    void ShowGraphs();
    void DrawProduct();
    void SizePanels();
    void ShowSectionTitles(bool shown);
    void PlaceSectionTitles();
    int Amount(int office) const;
    std::string Key() const { return _officeKey; }
    std::string Id() const { return std::to_string(_page); }
    bool Released() const;

    int _officeID = 0;
    std::string _officeKey = "Cpu";
    int _page = 0;
    int _section = 0;
    int _graphType = 0;
    bool _hasComponents = false;
    bool _openAppComponent = false;
    std::vector<std::string> _componentKeys;
    int _smartphoneType = 0;
    bool _tabletFrontCameraTop = false;
    std::array<std::vector<int>, 4> _cameraValues;
    int _selCamera = 0;
    bool _fullScreen = false;
    std::vector<std::int64_t> _graphValues;
    bool _officeSelected = false;

    static constexpr std::array<const char*, 6> _statisticKeys{"ProductionCost", "Price", "Profit", "CopiesMade", "CopiesSold", "Revenue"};
    static constexpr std::array<const char*, 6> _statisticTitleKeys{"production_cost", "price", "profit", "copies_made", "copies_sold", "revenue"};
};
