#pragma once
// The rivals' news and releases: the yearly schedule of presentations, the first release of a new game,
// the generation of every rival product (levels, installed components, cameras, name, record, market
// references), the news items, and the pool of pre-drawn contract multipliers.
//
// The asynchronous steps (a day's presentation, a release, a component installation that may wait for
// the player's answer to a bulk-deal offer) are routines on this component's object, which stays active
// for the whole game; they draw no random numbers: contract multipliers come from the pool that the
// frame update fills.
//
// The same component is the news app (slot 6): the feed of presentations newest first, built lazily,
// the item panel with its product buttons, and the host of a rival product's preview. Its window is the
// desktop's; the component itself sits on an object that stays active, so the schedule keeps running
// while the window is closed.
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/DayTickHooks.h"
#include "core/Data.h"
#include "core/HookToken.h"
#include "core/NewsComponent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "market/NewsSeries.h"
#include "shell/App.h"

namespace engine {
class Dropdown;
class Image;
class Sprite;
class Text;
}  // namespace engine
namespace ui {
class ScrollViewNavigation;
}
class NewsScrollView;
class NewComponentButton;
class NewsPreviewView;

class News : public shell::App {
public:
    using Component = NewsComponent;
    static constexpr int ContractPoolSize = 10000;
    static constexpr int MaxOnSale = 8;

    // What an installation found: the supplier (-1 the player), its product number and the contract
    // multiplier. (-1, -1, 1) means nothing was found.
    struct ComponentData {
        int company = -1;
        int id = -1;
        float mult = 1.0f;
    };

    static constexpr int AppSlot = 6;
    static constexpr int ItemButtons = 4;

    static News* Instance() { return instance_; }
    // The component as the desktop's slot-6 builder makes it (on the apps' object, which stays active),
    // with its window built into the slot's body.
    static News* BuildApp(engine::GameObject* holder, engine::GameObject* body);
    // Set from the build until the component is destroyed: the market's screen then makes no second one.
    static inline News* Built = nullptr;
    // Screenshots: rival products and presentations and one of the player's (MarketSample.cpp).
    static void FillSample();

    News();
    ~News() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the app ----------------------------------------------------------------------------------
    void Open() override;
    void Close() override {}
    void OpenInfo() override;
    // A presentation notice's click: the app opens on that item.
    void OpenNewFromMenu(int newID);
    void OpenNew(int id);
    void CloseNew();
    // The rows follow the filter themselves; the feed then loads older rows until eight show.
    void FilterDropdownValueChanged(int) { _topUpFeed = true; }
    int SelectedNew() const { return _selNew; }
    int NewFromMenu() const { return _newFromMenu; }

    // ---- the preview of a rival's product ----------------------------------------------------------
    // A product button of the open item (its index in the item).
    void OpenComponentPreview(int id);
    void OpenComponentPreview(int officeID, int company, int id, int page, int maxPage, bool openPanel);
    // A rival product row of the company ranking: the app opens on that product alone.
    void OpenComponentPreviewFromMenu(int officeID, int id, int company);
    void SwitchPreviewPage(int delta);
    void SelectPreviewSection(int id);
    void ClosePreview();
    // The panel that draws the preview (the release's, installed by the assembly); none: nothing drawn.
    static inline NewsPreviewView* previewView = nullptr;

    const NewsComponent& PreviewComponent() const { return _previewComponent; }
    int PreviewOffice() const { return _officeID; }
    int PreviewCompany() const { return _companyID; }
    int PreviewId() const { return _id; }
    int OpenedPreview() const { return _openedPreview; }
    int PreviewSection() const { return _section; }
    bool PreviewFromApp() const { return _previewFromApp; }
    bool OpenMenuPreview() const { return _openMenuPreview; }
    int ItemProducts() const { return static_cast<int>(_newComponents.size()); }

    // ---- views (made by BuildApp) -------------------------------------------------------------------
    engine::Ref<NewsScrollView> newsScrollView;
    engine::Ref<ui::ScrollViewNavigation> newsScrollViewNavigation;
    engine::Ref<engine::Dropdown> filterDropdown;
    std::array<std::shared_ptr<engine::Sprite>, 4> newButtonBackgroundSprites;
    std::shared_ptr<engine::Sprite> playerPresentationBackgroundSprite;
    engine::Ref<engine::CanvasGroup> newBg;
    engine::Ref<engine::Text> newTitle, newText, newDateText;
    engine::Ref<engine::Image> newIcon;
    std::array<engine::Ref<NewComponentButton>, ItemButtons> componentButtons;
    engine::Ref<engine::CanvasGroup> componentPreviewBg;
    engine::Ref<engine::GameObject> feedBody;  // where the preview panel builds itself
    bool debug = false;

    // ---- names ------------------------------------------------------------------------------------
    static std::string GetComponentName(const ComponentRelease& release);

    // ---- schedule ---------------------------------------------------------------------------------
    // Builds the 23 presentations and points at "ReleaseId".
    void SetSchedule();
    // The day tick's call: starts the day's routine and hands back its "finished" test.
    DayTickHooks::Task DailyUpdate(int month, int day);
    engine::Routine DailyUpdateRoutine(int month, int day);
    engine::Routine MakePresentation(int presentationID);
    engine::Routine FirstReleaseCompetitors();
    // Starts the first release when "StartRelease" is unset.
    void StartFirstReleaseIfNeeded();
    bool FirstReleaseRunning() const { return _firstRelease; }
    // The clock's year end: the schedule starts again.
    void ResetReleaseId();

    // ---- generation -------------------------------------------------------------------------------
    engine::Routine ReleaseComponent(ComponentRelease release, std::string releaseDate, float maxPerformanceMult,
                                     float maxSizeMult);
    engine::Routine InstallComponent(int officeID, float performanceMultiplier, int manufacturerCompany,
                                     int targetOfficeId);

    // Decoding of a row's performance multiplier: the smartphone type and the performance share.
    static int SmartphoneType(float performanceMultiplier);
    static float PerformanceFactor(float performanceMultiplier);
    // The rear camera modules of a device with "camera" level n from the first module's levels.
    static std::vector<std::vector<int>> CameraModules(int cameraLevel, int resolution, int aperture, int zoom);
    // The value-for-money score of a component: rating per price paid for technology, times the match of
    // its technology share with the device's performance factor.
    static float InstallScore(float rating, float unitCost, float technologyRate, float marketBest, float factor);

    // ---- contract pool ----------------------------------------------------------------------------
    float GetContractValue();
    void FillContractPool();

    // ---- news items -------------------------------------------------------------------------------
    void AddPlayerPresentationNew(const std::vector<int>& officeIds, const std::vector<int>& componentIds);

    // The desktop notification of a presentation (tests record it); empty: the desktop's app notice,
    // whose click opens the app on the item.
    static inline std::function<void(int appID, const std::string& text, int newID)> ShowPresentationNotification;

    // ---- state ------------------------------------------------------------------------------------
    std::vector<ComponentsPresentation> _presentations;
    int releaseID = 0;
    int releaseMonth = 0;
    int releaseDay = 0;
    bool _firstRelease = false;
    Data::SaveHold _firstReleaseHold;  // saving stays locked until the whole first release is made
    int _newsOnUpdate = 0;
    std::deque<float> _contractValues;
    bool _getContractMult = true;
    int _amount = 0;
    bool _techUpgraded = false;
    int _curReleaseCompany = 0;
    ComponentData _componentData;
    int _newFromMenu = -1;
    bool _previewFromApp = true;
    bool _openMenuPreview = false;
    bool _topUpFeed = false;
    // The item shown and the preview.
    int _selNew = -1;
    int _companyID = 0;
    std::vector<NewsComponent> _newComponents;
    std::vector<std::string> _newOffices;
    int _id = 0;
    int _officeID = 0;
    NewsComponent _previewComponent;
    int _openedPreview = 0;
    int _section = 0;

    const std::array<std::array<std::string, 12>, 4>& CompanyDesigns() const { return NewsSeries::CompanyDesigns(); }

private:
    static inline News* instance_ = nullptr;
    void AddFeedRow();
    void FillFilter();
    void PointAt(int position);
    void Advance();
    void WriteRevenueValues();
    void EndFirstRelease();
    engine::RoutineHandle _firstReleaseHandle;
    HookToken newsHook_;
    HookToken resetHook_;
};
