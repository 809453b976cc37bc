#pragma once
// The design app (desktop slot 0): the player chooses a product line (office), names the product, walks
// its characteristic, design and price sections and starts its development. The class also holds the
// product evaluation that the wizard and the rivals share (production cost and technology rate from
// levels, cameras, form factor and installed components); those operations are static, pure functions
// of their arguments, the component database and the save keys of the installed components.
//
// Files: CreationScreen.cpp (the screen builder), CreationSections.cpp (sections, pages, selectors, next
// and cancel), CreationNaming.cpp (names, series, form factors, operating-system names), CreationStart.cpp
// (setting up a product and FinishCreation), CreationValues.cpp, CreationCameras.cpp, CreationComponents.cpp,
// CreationContracts.cpp, CreationPrice.cpp (the pages, see README.md), Creation.cpp (evaluation),
// CreationCompatibility.cpp (physical checks).
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "core/NewsComponent.h"
#include "core/SaveEvent.h"
#include "core/Variables.h"
#include "design/DefaultDesigns.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/App.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Slider;
class Toggle;
class InputField;
class RectTransform;
class Text;
}  // namespace engine
class ComponentDesigns;
class CreationChar;
class CreationComponentButton;
class SystemRequirementsPanel;
class CreationServices;
class PartnershipController;
class SpecialFeaturesAnimator;
class MobileOSPreview;

class Creation : public shell::App {
public:
    // Component slots of a phone or tablet: 0 the processor, 1 the operating system.
    static constexpr std::array<std::string_view, 2> SMARTPHONE_COMPONENT_KEYS{"Cpu", "OS"};
    static constexpr std::array<int, 2> SMARTPHONE_COMPONENT_OFFICE_IDS = Variables::SmartphoneComponentOfficeIds;

    // The wizard's state that the evaluation reads or writes when called for the product in design.
    static inline std::array<std::array<int, 3>, 4> cameraValues{};  // per rear camera: resolution, aperture, zoom
    static inline bool _osSelected = false;   // the operating-system slot has been opened at least once
    static inline int _smartphoneTechRate = 0;
    static inline int _tabletTechRate = 0;

    // The product in design as the compatibility checks read it.
    static inline int _officeID = 0;
    static inline std::vector<int> _values;
    static inline bool _cpuSelected = false;
    static inline std::vector<int> _componentCompanies{-2, -2};  // slot 0 the processor, 1 the system
    static inline std::vector<int> _componentIDs{-1, -1};
    static inline engine::Ref<ComponentDesigns> componentDesigns;
    // The warning controls: the warning button and its text, the price page's error and create buttons.
    static inline engine::Ref<engine::GameObject> warningButton, priceErrorButton, priceCreateButton;
    static inline engine::Ref<engine::Text> warningText;

    // Phones and tablets: add the rules between the device and its processor and system to the drawing's
    // keys, translate them in place and set the warning controls. True when a rule is broken (or no
    // system is installed).
    static bool CheckSmartphoneCompatibility(std::vector<std::string>& keys);
    static bool CheckTabletCompatibility(std::vector<std::string>& keys);
    // Processors (frequencies, a locked chip) and systems (never a key). True when a rule is broken.
    static bool CheckCompatibility();
    // The system chosen for the phone or tablet in design, as the drawing takes it; none before one is chosen.
    static std::optional<DefaultDesigns::OsData> InstalledOs();

    // (production cost, technology rate) of a processor (office 2) or operating system (office 3).
    static std::pair<int, int> GetParametrs(const std::vector<int>& values, int officeID, float factoryMultiplier);
    // smartphoneType: 0 classic, 1 flip, 2 fold. Manufacturer -1 the player, 0..11 a rival. The contract
    // multipliers are per component slot; a missing entry counts as 1.
    static std::pair<int, int> GetSmartphoneParametrs(int smartphoneType, int smartphoneManufacturer,
                                                      const std::vector<int>& values,
                                                      const std::vector<int>& componentCompanies,
                                                      const std::vector<int>& componentIds,
                                                      const std::vector<std::vector<int>>& cameraValues,
                                                      float factoryMultiplier, bool inCreation,
                                                      const std::vector<float>& contractMultipliers);
    static std::pair<int, int> GetTabletParametrs(int tabletManufacturer, const std::vector<int>& values,
                                                  const std::vector<int>& componentCompanies,
                                                  const std::vector<int>& componentIds,
                                                  const std::vector<std::vector<int>>& cameraValues,
                                                  float factoryMultiplier, bool inCreation,
                                                  const std::vector<float>& contractMultipliers);

    // The wizard's camera rows as the evaluation takes them.
    static std::vector<std::vector<int>> CameraRows();

    // ==== The design app ================================================================================
    static inline Creation* Instance = nullptr;  // the game screen's wizard (also AppsManager::Creation)

    // Builds the wizard into the desktop's slot-0 window body; the component sits on `holder` (the object
    // that carries every app). Called by the desktop while it builds its app windows.
    static Creation* BuildApp(engine::GameObject* holder, engine::GameObject* windowBody);

    // Characteristic rows per page and design row types per design page, by office.
    static const std::vector<int>& PageCharsOf(int officeID);
    static const std::vector<std::vector<int>>& DesignCharsOf(int officeID);
    // Which preview side each handle row shows: 0 front (power and volume buttons), 1 back.
    static constexpr std::array<int, 6> _handlePreviewTypes{0, 0, 1, 1, 1, 1};

    // A row of the phone's or tablet's section bar: 0 the processor, 1 the system, 2 on pages.
    struct SectionSelector {
        bool hasPages = false;
        engine::Ref<engine::Graphic> fill;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::GameObject> rt;
        std::vector<engine::Ref<engine::Graphic>> buttonFills;
        std::vector<engine::Ref<engine::Text>> buttonTexts;
    };
    // Where a design page's rows start in the design arrays.
    struct DesignPageStart {
        int value = 0, color = 0, handle = 0, row = 0;
    };
    static DesignPageStart DesignStartOf(const std::vector<std::vector<int>>& designChars, int designPage);
    // The first characteristic id on page k (1-based) of a page table.
    static int FirstCharOf(const std::vector<int>& pageChars, int page);

    // What the app's back or cancel input does (keyboard Escape, pad B) while the app is open.
    struct InputPanel {
        std::function<void()> closeAction;
    };

    // ---- state of the flow ----
    int _smartphoneType = 0;           // 0 classic, 1 flip, 2 fold
    bool _tabletFrontCameraTop = true;
    int osCreationType = -1;           // -1 none, 0 a new system, 1 a new version of an own series
    bool _osForTablets = false;
    std::vector<int> _pageChars{4, 4, 3};
    std::vector<std::vector<int>> _designChars{{0, 0, 1}, {0, 2, 0, 1, 1}};
    std::vector<engine::Ref<engine::GameObject>> _handles;
    std::vector<int> _designValues, _designMaxValues;
    std::vector<engine::Color> colors;
    std::vector<engine::Vector2> sizes, positions;
    std::string _officeKey = "Smartphone";
    int page = 0;
    std::array<float, 5> designPageWidths{880, 880, 880, 880, 880};
    bool _inCreation = false;
    int _selSection = -1;
    int _selButton = -1;
    bool _fromName = false;
    bool _designTip = false;
    bool _fullScreen = false;
    float _fullScreenCooldown = 0;
    int _selSmartphoneSection = -1;
    int _selSelectorButton = -1;
    static inline bool inCamerasEditor = false;
    static inline int selCamera = -1;
    bool _inComponents = false;
    std::vector<int> _componentTypeCompanies;
    int _selComponentOffice = 2;
    bool _creationStarted = false;
    bool _switchingPage = false;
    bool isPricePanel = false;
    float _clickDelay = 0;
    std::array<float, 4> _officeDevMultipliers{2, 2, 4, 7};
    InputPanel creationInputPanel;

    // ---- naming ----
    int _selSeries = 0;
    int _seriesOrderID = 0;
    std::string _productName;
    bool _nameCorrect = false;
    int _selectedOs = 0;
    std::string _osSeriesName, _osVersionName;
    bool _osNameCorrect = false;
    std::vector<int> osMinValues;

    // ---- what the evaluation and the price leave for FinishCreation (UpdateParametrs writes them) ----
    int _productionCost = 0;
    int _price = 0;
    int _technologyRate = 0;
    int _addTechRate = 0;
    std::int64_t _osDevelopmentPrice = 0;
    int _osLicenseType = 0;  // 0 private, 1 free, 2 paid

    // ---- screen parts ----
    struct OfficeButton {
        engine::Ref<engine::GameObject> button;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Graphic> fill;
    };
    std::array<OfficeButton, 4> officeButtons;
    engine::Ref<engine::GameObject> closeButton;
    engine::Ref<engine::GameObject> root;             // the wizard's content (the window body)
    engine::Ref<engine::CanvasGroup> namePanel;
    engine::Ref<engine::GameObject> nameBlock;        // series, model and confirm (moved down for phones)
    engine::Ref<engine::InputField> seriesInput, modelInput;
    engine::Ref<engine::CanvasGroup> seriesInputCg, modelInputCg, confirmNameCg;
    std::array<engine::Ref<engine::Graphic>, 2> seriesButtons;    // left, right arrows
    std::array<engine::Ref<engine::Graphic>, 2> seriesUnderline;
    engine::Ref<engine::Text> confirmNameText;
    engine::Ref<engine::CanvasGroup> smartphoneNamePanel;       // the form-factor block
    std::array<engine::Ref<engine::GameObject>, 3> smartphoneTypeTransforms;
    std::array<engine::Ref<engine::Graphic>, 3> smartphoneTypeFills;
    std::array<engine::Ref<engine::CanvasGroup>, 3> smartphoneTypeCgs;
    std::array<engine::Ref<engine::GameObject>, 2> smartphoneTypeLockers;  // flip, fold
    std::array<engine::Ref<engine::Text>, 2> smartphoneTypeLockerTexts;
    std::array<engine::Ref<engine::Text>, 2> smartphoneTypeTexts;
    engine::Ref<engine::CanvasGroup> osNamePanelCg;
    engine::Ref<engine::Graphic> osSmartphoneButtonFill, osTabletButtonFill, developOSFill, updateOSFill;
    engine::Ref<engine::GameObject> updateOsLocker;
    engine::Ref<engine::GameObject> osNamePanelButtonsRt;
    engine::Ref<engine::InputField> osNameInput, osVersionInput;
    engine::Ref<engine::CanvasGroup> osNameInputCg, osVersionInputCg, osSelectionCg, createOSCg;
    engine::Ref<engine::Text> osSelectionText, createOSText;

    engine::Ref<engine::GameObject> characteristicsPanel;      // rows of characteristic and design pages
    engine::Ref<engine::CanvasGroup> characteristicsCg;
    engine::Ref<engine::GameObject> characteristics;           // the rows' parent (the page builders fill it)
    engine::Ref<engine::GameObject> designPage;                // the preview area, slides in and out
    engine::Ref<engine::CanvasGroup> designsBg;                // the design section's background
    engine::Ref<engine::CanvasGroup> osBackground;             // behind an operating system's preview
    engine::Ref<engine::GameObject> designHider;               // full-screen preview cover
    engine::Ref<engine::GameObject> pageSelectionPanel;
    engine::Ref<engine::Graphic> charSectionFill;
    engine::Ref<engine::Image> charSectionIcon;
    engine::Ref<engine::GameObject> charSectionRt;
    std::vector<engine::Ref<engine::Graphic>> charPageFills;
    std::vector<engine::Ref<engine::Text>> charPageTexts;
    engine::Ref<engine::Graphic> designSectionFill;
    engine::Ref<engine::Image> designSectionIcon;
    engine::Ref<engine::GameObject> designSectionRt;
    std::vector<engine::Ref<engine::Graphic>> designPageFills;
    std::vector<engine::Ref<engine::Text>> designPageTexts;
    engine::Ref<engine::Graphic> priceSectionFill;
    engine::Ref<engine::Image> priceSectionIcon;
    engine::Ref<engine::GameObject> osRequirementsButton;
    engine::Ref<engine::GameObject> pricePanel, osPricePanel;  // containers the price builders fill
    engine::Ref<engine::CanvasGroup> pricePanelCg, osPricePanelCg, priceBackground;
    engine::Ref<engine::GameObject> bottomPanel, cancelButton, nextButton;
    engine::Ref<engine::GameObject> partnershipButton;
    engine::Ref<engine::GameObject> warningPanel;
    engine::Ref<engine::Text> productionCostText, technologyRateText, createButtonText;
    engine::Ref<engine::Image> technologyRateBar;
    engine::Ref<engine::CanvasGroup> componentsSelectionCg;    // the component page (its builder fills it)
    engine::Ref<engine::GameObject> designRaycastBlocker;
    engine::Ref<engine::GameObject> osNotInstalled;
    engine::Ref<engine::GameObject> smartphoneCameraSelection;
    std::array<engine::Ref<engine::GameObject>, 4> smartphoneCameraSelectionButtons;
    std::array<engine::Ref<engine::Text>, 4> smartphoneCameraSelectionTexts;
    engine::Ref<engine::GameObject> smartphoneCameraPositionObject;
    engine::Ref<engine::CanvasGroup> smartphoneBackCoverScreenPositionObject;
    engine::Ref<engine::GameObject> tabletFrontCameraTopObject;
    std::vector<SectionSelector> smartphoneSectionSelectors, tabletSectionSelectors;
    engine::Ref<engine::GameObject> smartphoneSelectorsRow, tabletSelectorsRow;
    engine::Ref<engine::CanvasGroup> noticePanel;              // the wizard's own short notices
    engine::Ref<engine::Text> noticeTitle, noticeText;
    engine::Ref<DefaultDesigns> defaultDesigns;
    std::array<engine::Ref<MobileOSPreview>, 2> osPreviews;    // phone, tablet
    MobileOSPreview* osPreview = nullptr;                       // the one an operating system in design uses

    // The calls into other parts of the game (gems, the closed-office notice); a double in tests.
    static CreationServices& Services();
    static void SetServices(std::shared_ptr<CreationServices> services);  // none: the game's own

    // A short notice over the wizard (the closed-office and gem notices while no other screen shows them).
    void ShowNotice(const std::string& title, const std::string& text);

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override;
    void CloseCreation2();

    // ---- office, sections and pages ----
    void SelectOffice(int office);
    // Each line button shows its line's icon when the line is open, else the lock.
    void RefreshOfficeIcons();
    void ClickCreationSectionButton(int section);
    void ClickCharacteristicPage(int index);
    void ClickDesignPage(int index);
    void SelectCreationPage(int page);
    void UpdateCreationPage();
    void ClickNextPage();
    void ClickCancelCreation();
    void ClickSmartphoneSection(int section);
    void ClickSelectorButton(int button);
    // Number of characteristic and design pages of the product in design.
    int CharPages() const { return static_cast<int>(_pageChars.size()); }
    int DesignPages() const { return static_cast<int>(_designChars.size()); }
    std::vector<SectionSelector>& Selectors();  // the device's row (phones and tablets)
    // The characteristic page a selector's page button shows (1-based).
    int SelectorPage(int selector, int button) const;

    // ---- naming ----
    std::string SeriesKey() const;  // S: the office key, or "FlipSmartphone" / "FoldSmartphone"
    std::string DeviceWord() const { return _osForTablets ? "Tablet" : "Smartphone"; }
    void UpdateName();
    void ChangeSeries(int step);
    void ConfirmName();
    void SelectSmartphoneType(int formFactor);
    void ClickSmartphoneLocker(int locker);
    void UpdateLockerTexts();
    void SelectOsDeviceType(bool tablets);
    void SelectOSCreationType(int choice);
    void UpdateOSName();
    void ChangeOSSeries(int step);
    void StartOSCreation();
    static void UpdateSeriesOrder();
    // Stored series lists read defensively: an order that does not fit the names is rebuilt.
    static std::vector<int> SeriesOrder(const std::string& seriesKey);
    // A stored camera table brought to 4 rows of 3 levels; none when it is missing or empty.
    static std::array<std::array<int, 3>, 4> SeriesCameras(const std::string& key);

    // ---- starting the development ----
    void FinishCreation();
    void SetDesignMaxima();
    // Redraws the product in design; processors and systems are checked too unless `fromParametrs`.
    void UpdateDesign(bool fromParametrs = false);
    std::vector<std::string> UpdateSmartphoneDesign();
    std::vector<std::string> UpdateTabletDesign();
    // The development points a product needs (its office's rule; the tutorial's phone needs two fifths).
    int DevelopmentNeeded() const;

    // ---- pages: the hooks the page builders implement (see README.md) ----
    void BuildPages();                       // once, after the frame is built
    void StartPages();                       // when the component starts (rows of the component page, contracts)
    void FillCharacteristicRows(int firstId, int rows);  // page rows: ids firstId .. firstId + rows - 1
    void FillDesignRows(int designPage, const DesignPageStart& start);
    void LoadDesign();                       // the product's starting design into the design arrays
    void UpdateParametrs();                  // evaluation, labels, price, redraw and checks
    void UpdatePriceCompetitors();
    void SelectCamera(int module);
    void OpenSmartphoneComponentsSelection();
    void UpdateComponentsSelectionPage();

    // ---- pages: values, rows, components, price ----
    // Levels, design values and colours of the product in design, with their side effects
    // (CreationValues.cpp). A level set outside a design is logged and ignored.
    void SetValue(int id, int value);
    int GetValue(int id) const;
    void SetDesignValue(int id, int value);
    int GetDesignValue(int id) const;
    void SetColor(int id, float r, float g, float b, float a);
    // Paid back-cover, box and chip designs: gems or a rewarded advert.
    void ClickUnlockDesign(bool box);
    void BuyGemsDesign();
    void UseFreeDesign();
    void FullScreen();
    void FullScreenEvent(bool on);
    std::string _designUnlockKey;
    int _designUnlockPrice = 0;
    engine::Ref<engine::CanvasGroup> unlockDesignObject, cantUnlockDesignCg;
    engine::Ref<engine::Text> unlockDesignGemsText;
    engine::Ref<engine::GameObject> closeFullScreenButton;

    // The page's rows (CreationChar), in page order; only the active ones answer RowAt.
    static constexpr int RowsPerPage = 5;
    static constexpr float RowWidth = 680;  // the panel beside the preview
    std::vector<engine::Ref<CreationChar>> _rows;
    CreationChar* RowAt(int position) const;
    // A level's technology rate and text as the rows show them; a level the database lacks (a damaged
    // table or save) is logged and reads 0 and "".
    static int LevelRate(int office, int id, int level);
    static std::string LevelText(int office, int id, int level);
    // The rating colour of the game (0..10, red to green), as the release screens draw it.
    static engine::Color RatingColor(float rating, float alpha);
    // Rear cameras of the phone or tablet in design: min("camera" + 1, 4).
    int CameraCount() const;
    void SetTabletFrontCameraTop(bool top);
    // The camera's and back screen's position buttons and the tablet's front-camera switch.
    void BuildPositionObjects();
    engine::GameObject* BackHandle(bool camera) const;
    void ToggleBackHandle(bool camera);
    void HideBackHandle(bool camera);
    void SyncFrontCameraToggle();
    engine::Ref<engine::Toggle> tabletFrontCameraTopToggle;

    // Supply contracts: (line, company, product number) -> price multiplier (CreationContracts.cpp).
    using ContractKey = std::tuple<int, int, int>;
    using ContractMap = std::map<ContractKey, float>;
    ContractMap Contracts;
    // One "Contracts" entry, "office|company|id|multiplier"; the multiplier is written with "." and read
    // with "." or ",". Nothing for a malformed entry or a multiplier that is not a finite number.
    static std::string FormatContract(const ContractKey& key, float multiplier);
    static std::optional<std::pair<ContractKey, float>> ParseContract(std::string_view entry);
    // The stored contracts whose component its maker still sells; bad entries are logged and skipped.
    static ContractMap ReadContracts();
    static void WriteContracts(const ContractMap& contracts);
    void SaveContracts();
    float ContractMultiplier(int office, int company, int id) const;

    // The component page (CreationComponents.cpp, CreationCameras.cpp).
    struct ComponentEntry {
        int id = -1;            // product number in its maker's line
        std::string name, price;
        float bar = 0.01f;      // technology against the market's best, 0.01..1
    };
    // Makers offered for a processor (office 2) or system (3): two rivals, then the player once it sells one.
    static std::vector<int> ComponentMakers(int componentOffice, bool forTablet);
    static std::vector<ComponentEntry> ComponentList(int componentOffice, int company, bool forTablet,
                                                     const ContractMap& contracts);
    void SelectComponentCompany(int k);
    void SelectComponent(int k);
    void PartnershipClick();
    void InitializeLaptopComponentCharacteristics();
    int ComponentSlot() const;  // 0 processor, 1 system
    static constexpr float ComponentButtonWidth = 300;
    static constexpr float ComponentRowWidth = 360;  // the chosen component's rows beside its list
    int _selCompanyButton = -1;
    std::vector<engine::Ref<engine::Graphic>> componentManufacturerButtons;
    std::vector<engine::Ref<engine::Image>> componentManufacturerIcons;
    engine::Ref<engine::Text> componentManufacturerText;
    std::vector<engine::Ref<CreationComponentButton>> _componentButtons;
    engine::Ref<engine::GameObject> componentButtonsParent, componentCharacteristicsParent;
    std::vector<int> _componentsListIDs;
    int _selComponentButton = -1;
    std::array<int, 2> _componentButtonIDs{-1, -1};
    std::array<std::vector<int>, 2> _componentsValues;
    struct ComponentRow {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Text> title, progressText;
        engine::Ref<engine::Image> progressBar;
    };
    std::vector<ComponentRow> componentCharacteristics;
    engine::Ref<ComponentDesigns> componentView;  // draws the chosen component (none: nothing drawn)

    // The price page (CreationPrice.cpp).
    struct Competitor {
        std::string name;
        int price = 0;
        float rate = 0;  // rating per price-to-technology; never NaN
    };
    static float GetRate(const NewsComponent& record);
    static float GetRate(const std::string& officeKey, int id, int price);
    static std::vector<Competitor> PriceCompetitors(int officeID, int category);
    static std::string CompetitorsText(const std::vector<Competitor>& entries);
    static int SliderPrice(float multiple, int cost);
    // The recommended price against the asked one as a rating, 1..10 (5 when they are equal).
    static float OsPriceScore(int recommended, int price);
    void PriceSliderChanged();
    void AddPrice(int step);
    void OsPriceSliderChanged();
    void AddOSPrice(int step);
    void SelectOSLicenseType(int id);
    static constexpr float PriceMultipleMin = 1, PriceMultipleMax = 5;
    static constexpr int PriceStep = 1;
    engine::Ref<engine::Slider> priceSlider, osPriceSlider;
    engine::Ref<engine::Text> priceText, priceAddPercentText, priceAddText, priceCompetitorsText, osPriceText;
    std::array<engine::Ref<engine::Graphic>, 3> priceCategoryImages;
    std::array<engine::Ref<engine::Text>, 3> priceCategoryTexts;
    int _priceCategory = -1;
    bool _changePrice = true;
    float _priceMultiple = 1.5f;  // the slider's value when there is no slider (headless)
    std::array<engine::Ref<engine::Graphic>, 3> osLicenseTypeFills;
    engine::Ref<engine::GameObject> osLicenseTypePanel;
    engine::Ref<engine::CanvasGroup> osPriceSliderCg;

    // Page helpers.
    void Redraw(bool fromParametrs = false);  // UpdateDesign, a failed drawing logged
    void BuildPricePanel();
    void BuildOsPricePanel();
    void BuildComponentPage();
    void BuildUnlockPanels();
    SpecialFeaturesAnimator* FeatureAnimator() const;
    void TurnPreview(int side);
    void TurnOsPreview(int view);
    void ApplyWallpaperColors();
    void ShowComponentButtons(const std::vector<ComponentEntry>& list);
    void ShowComponentRows(const std::vector<int>& levels, int rate);
    void SetPartnershipButton(bool shown);
    void ShowComponentPreviewLine(const std::string& line, float fill);
    void DrawComponentLook(int company, int id, const std::vector<int>& levels, const NewsComponent& rival);
    void ConnectPartnership(PartnershipController& controller);
    static void OpenPageGroup(engine::CanvasGroup* group);
    static void ClosePageGroup(engine::CanvasGroup* group);
    SaveSubscription _contractsSaving;

    // ---- the operating system's requirements view and the drawing's hooks (CreationRequirements.cpp) ----
    static constexpr int kNoSection = -2;  // _selSection while the requirements cover the sections
    engine::Ref<SystemRequirementsPanel> osSystemRequirementsPanel;
    engine::Ref<engine::Graphic> osSystemRequirementsFill;
    engine::Ref<engine::Image> osSystemRequirementsIcon;
    bool _inSystemRequirements = false;
    int _sectionBeforeRequirements = -1;
    void ClickOsSystemRequirements();
    // Closes the requirements; the panel's own close button goes back to the section it covered.
    void CloseOsSystemRequirements(bool reopenSection);
    void BuildRequirementsAndHooks(engine::GameObject* content);
    void UnhookDrawing();

    // ---- keys and pad (CreationNavigation.cpp) ----
    // Which parts the arrows reach and how, the panels over the wizard that take the keys, and the
    // window's Cancel. Runs once the screen and its pages are built.
    void BuildNavigation();
    // Where the keys' focus belongs in the wizard's state now; null while nothing there is ready.
    engine::GameObject* KeysFocus() const;
    // Every frame while the app is open: a focus that vanished under the player (its page changed,
    // its button hid) moves to what took its place, or to KeysFocus.
    void KeepKeysFocus();
    // Links the page's bands (the top bar, the page's rows or lists, the bottom bar) for the arrows.
    void RelinkKeys();
    // The window's Cancel (Escape, pad B): a field being typed into lets go first.
    void CancelInput();
    // A product button of the component page: the list scrolls to it when it takes the focus.
    void LinkComponentButton(CreationComponentButton* button);
    engine::Ref<engine::GameObject> _keysLast;  // the focus of the last frame, while it was in the wizard
    std::uint64_t _typedFrame = 0;  // the last frame a text field was being typed into

private:
    static bool CheckDeviceCompatibility(int officeID, std::vector<std::string>& keys);
    static void ShowWarning(bool warningButtonShown, bool ok, const std::vector<std::string>& keys);
    static std::pair<int, int> DeviceParametrs(int officeID, int smartphoneType, int manufacturer,
                                               const std::vector<int>& values,
                                               const std::vector<int>& componentCompanies,
                                               const std::vector<int>& componentIds,
                                               const std::vector<std::vector<int>>& cameraValues,
                                               float factoryMultiplier, bool inCreation,
                                               const std::vector<float>& contractMultipliers);

    void LeaveSection(int section);
    void EnterSection(int section);
    void CloseComponentsChoice(int section);
    void SlideDesignArea(bool in);
    void SetupOfficeButtons();
    void ResetOsChoice();
    void UnhighlightSelector(int selector);
    void SetUpProduct();
    void ShowDeviceSelectors();
};
