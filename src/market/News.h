#pragma once
// The rivals' news and releases: the yearly schedule of presentations, the first release of a new game,
// the generation of every rival product (levels, installed components, cameras, name, record, market
// references), the news items, and the pool of pre-drawn contract multipliers.
//
// The asynchronous steps (a day's presentation, a release, a component installation that may wait for
// the player's answer to a bulk-deal offer) are routines on this component's object, which stays active
// for the whole game; they draw no random numbers: contract multipliers come from the pool that the
// frame update fills.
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

class News : public engine::Singleton<News> {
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

    News();
    ~News() override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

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

    // The feed (news-feed app) and the desktop notification of a presentation; empty until they exist.
    static inline std::function<void()> AddFeedRow;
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
    int appID = 2;
    int _newFromMenu = -1;
    bool _previewFromApp = true;

    const std::array<std::array<std::string, 12>, 4>& CompanyDesigns() const { return NewsSeries::CompanyDesigns(); }

private:
    void PointAt(int position);
    void Advance();
    void WriteRevenueValues();
    void EndFirstRelease();
    engine::RoutineHandle _firstReleaseHandle;
    HookToken newsHook_;
    HookToken resetHook_;
};
