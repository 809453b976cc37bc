#pragma once
// The random events of the game screen: the table of 25 events with their adaptive weights, the daily
// roll, the pause between events, the effect countdowns that earlier events started, and the two panels
// on which events appear (a plain event's panel and the dilemma's panel with up to four answers).
//
// One class over several files: RandomEvents.cpp (table, start, roll, panels), RandomEventsPlain.cpp
// (events that need no answer), RandomEventsDilemmas.cpp (questions and their answers),
// RandomEventsCountdowns.cpp (effects that end on a given day), RandomEventsBuild.cpp (the panels).
//
// Everything an event leaves behind lives in save keys that other parts read (the staff day, the sales
// multiplier, the rivals' month). Every panel and the hacker attack take one count of the clock's pause
// and give exactly one back.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Employee.h"
#include "core/HookToken.h"
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

class RandomEvents : public engine::Component {
public:
    static inline RandomEvents* Instance = nullptr;
    static constexpr int EventsCount = 25;
    static constexpr int Backgrounds = 9;
    static constexpr int HistoryLength = 5;
    static constexpr int RescaleAbove = 100'000'000;

    struct Event {
        int Chance = 0;
        std::function<bool()> Action;
        bool IsDilemma = false;
        int DilemmaVariants = 0;
        bool MiniGame = false;
        int Background = 0;
    };

    // ---- screen elements (RandomEventsBuild.cpp) --------------------------------------------------
    engine::Ref<engine::CanvasGroup> randomEventPanel;
    engine::Ref<engine::Text> randomEventText;
    std::vector<engine::Ref<engine::Image>> randomEventBackgrounds;
    engine::Ref<engine::Button> randomEventCloseButton;
    engine::Ref<engine::CanvasGroup> dilemmaPanel;
    engine::Ref<engine::Text> dilemmaText;
    std::array<engine::Ref<engine::Button>, 4> dilemmaButtons;
    std::array<engine::Ref<engine::Text>, 4> dilemmaButtonTexts;
    engine::Ref<engine::Button> dilemmaCloseButton;
    std::vector<engine::Ref<engine::Image>> dilemmaBackgrounds;

    // Builds both panels on their own layer under `root` and the controller on it.
    static RandomEvents* Build(engine::GameObject* root);

    // ---- state --------------------------------------------------------------------------------------
    std::function<void(int)> _dilemmaAction;
    std::vector<Event> _events;
    std::vector<int> chances;
    float eventChance = 0.0f;
    int totalChance = 0;
    int timer = 0;
#ifdef PF_DEVELOPER_BUILD
    int testEvent = -1;  // 0..24 forces that event on the next day
#endif

    // Values kept between a dilemma's question and its answer.
    int _osID = 0;
    int _employeeID = 0;
    std::int64_t _compensationPrice = 0;
    std::int64_t _hushUpPrice = 0;
    std::int64_t _investigationPrice = 0;
    int _wantedSalariesIncrease = 0;
    int _startupMinInvestment = 0;
    std::int64_t _governmentalReward = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The table with its start weights, then the stored weights, the pause and the day's chance.
    void StartEvents();
    // The day tick's step: the pause, the countdowns, then perhaps one event.
    void DailyUpdate();

    // ---- panels -------------------------------------------------------------------------------------
    void CloseRandomEvent();
    void CloseDilemma();
    void ClickDilemmaButton(int index);
    void CloseDilemmaButtons();
    void InitializeDilemma(const std::string& title, const std::vector<std::string>& buttonTexts,
                           std::function<void(int)> handler);
    bool EventPanelOpen() const { return _eventOpen; }
    bool DilemmaOpen() const { return _dilemmaOpen; }
    // The dilemma shows its result (or has no answers): only the close button is left.
    bool DilemmaResultMode() const { return _dilemmaOpen && _resultMode; }
    // How many answer buttons the open dilemma shows.
    int DilemmaAnswers() const { return _dilemmaOpen && !_resultMode ? _shownAnswers : 0; }
    // Cancel on the dilemma: never while answers are shown; otherwise as the close button.
    void CancelDilemma();

    // One count of the clock's pause per open panel or attack; the speeds are out of reach meanwhile.
    void HoldPause();
    void ReleasePause();
    int PauseHeld() const { return _pauseHeld; }

    // Screenshots and the developer's forcing: runs event `index` now as the roll would (its conditions
    // must hold), without changing weights or history. False when it did not happen.
    bool ForceEvent(int index);
    // Screenshots: a rich company in memory, event `index` forced, then "result" (a dilemma's second
    // answer), "no-sales" (nothing on sale first), "attack-wrong", "attack-defended", "attack-lost" or
    // "attack-repelled".
    bool StageSample(int index, const std::string& step);

    // ---- the events (RandomEventsPlain.cpp, RandomEventsDilemmas.cpp) -------------------------------
    bool FireEvent();
    bool EcologicalCatastrophyEvent();
    bool HackerAtackEvent();
    bool DemandEvent();
    bool DowntimeEvent();
    bool DefectEvent();
    bool MicrowaveRebelEvent();
    bool TaxDeductionEvent();
    bool EconomicalCrysisEvent();
    bool OSBugEvent();
    bool EmployeeQuitEvent();
    bool CharityEvent();
    bool DataLeakEvent();
    bool ExhibitionEvent();
    bool BigInvestorEvent();
    bool HighLaborMarketCompetitionEvent();
    bool FinancialScandalEvent();
    bool EcologicalCertificationEvent();
    bool EmployeesStrikeEvent();
    bool OrganizeConferenceEvent();
    bool InvestStartupEvent();
    bool SocialMediaEvent();
    bool GovernmentalOrderEvent();
    bool TeambuildingEvent();
    bool EmployeeMistakeEvent();

    void ClickCrysisDilemmaButton(int id);
    void ClickOSBugDilemmaButton(int id);
    void ClickEmployeeQuitDilemmaButton(int id);
    void ClickCharityDilemmaButton(int id);
    void ClickDataLeakDilemmaButton(int id);
    void ClickExhibitionDilemmaAction(int id);
    void ClickFinancialScandalDilemmaButton(int id);
    void ClickEcologicalCertificationDilemmaButton(int id);
    void ClickEmployeesStrikeDilemmaButton(int id);
    void ClickOrganizeConferenceDilemmaButton(int id);
    void ClickStartupDilemmaButton(int id);
    void ClickGovernmentalOrderDilemmaButton(int id);
    void ClickTeambuildingDilemmaButton(int id);

    // ---- countdowns (RandomEventsCountdowns.cpp): true when an effect ended and its panel is open ------
    bool UpdateDowntimeTimer();
    bool UpdateDemandTimers();
    bool UpdateCrysisTimer();
    bool UpdateEmployeesStrikeTimer();
    bool UpdateEmployeesTeambuildingTimer();

    // ---- shared rules --------------------------------------------------------------------------------
    // The weight of event `index` becomes `value` in `chances`, its row and `totalChance`.
    void SetWeight(int index, int value);
    void WriteChances();
    // A raise by `percent` of a salary: in 64 bits, never lower, at most 15,000,000.
    static int RaisedSalary(int salary, int percent);
    static constexpr int MaxSalary = 15'000'000;
    // Down to a multiple of 1,000.
    static std::int64_t ToThousands(std::int64_t value) { return value / 1000 * 1000; }

private:
    void BuildTable();
    void ShowEvent(const Event& row);
    void ShowRandomEventPanel(int background);
    bool TickEnded(const char* key, const char* endText);
    bool EndEffect(const std::string& text, int background);
    void SetText(engine::Text* text, const std::string& value);
    // The member the open dilemma asked about, when still in the staff list at its place.
    bool AskedMemberThere() const;
    bool AskedSystemThere() const;

    bool _eventOpen = false;
    bool _dilemmaOpen = false;
    bool _resultMode = false;
    int _shownAnswers = 0;
    int _pauseHeld = 0;
    std::optional<Employee> _askedMember;
    std::string _askedSystem;
    HookToken _dailyHook;
};

// Text of key `key` (capitalised) filled by position.
std::string EventText(const std::string& key, const std::vector<std::string>& args = {});
// The same for a text with plural forms, in the form that fits `count`.
std::string EventCountText(const std::string& key, std::int64_t count, const std::vector<std::string>& args);
