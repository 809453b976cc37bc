#pragma once
// The staff: drawing new employees and their salaries, the staff's daily work (skills, energy, holidays,
// studies, research and development points) and the staff app (slot 5) with its three lists, hiring,
// firing, holidays, studies and the two searches.
//
// The records live in the store's three plain vectors (Data::MyEmployees and the two search lists). A
// hire reallocates and a firing shifts them, so nothing here keeps a pointer or reference to a record
// across frames: the card holds a position in the current list and reads the list again.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Employee.h"
#include "core/HookToken.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/App.h"

class EmployeeStudy;

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace engine

class Employees : public shell::App {
public:
    static inline Employees* Instance = nullptr;
    static constexpr int SearchListLength = 20;
    static constexpr int SpecialSkillGems = 10;

    // The four special skills; each key's text is a format whose "{0}" takes the skill's value.
    static constexpr std::array<std::string_view, 4> SPECIAL_SKILLS_KEYS = {"development_boost", "researches_boost",
                                                                             "power_boost", "hacker_attack_defence"};
    static constexpr std::array<float, 3> _researchPointsDifficultyMultipliers = {1.0f, 1.5f, 0.8f};
    static constexpr std::array<float, 3> _devPointsDifficultyMultipliers = {1.0f, 1.1f, 0.85f};
    // The study offers: 0..2 train development, 3..5 research.
    static constexpr std::array<int, 6> _add = {3, 5, 10, 3, 5, 10};

    // ---- records --------------------------------------------------------------------------------------
    // A new record drawn from its inputs: potentials, a rare special skill, the salary and the first
    // research cooldown, in that order of draws.
    static Employee CreateEmployee(std::string name, float development, float researching, int age, int portrait,
                                   int skill, float skillPower);
    // The monthly salary: a multiple of 1,000 in 10,000..15,000,000. Computed in 64 bits, so a labour
    // market's high multiplier gives a high salary instead of wrapping.
    static int GetSalary(int development, int researching, int age, bool hasSkill, float skillPower, int specialSkill,
                         int specialSkillValue);
    // The sum of the staff's salaries (saturating, never wrapping); candidates never count.
    static std::int64_t GetTotalSalary();
    // The staff's mean development (true) or research skill (false); 0 with no staff.
    static float GetAverageSkill(bool development);
    // A record whose special skill has no strength has none; a stored index out of range reads as the
    // nearest valid value (portrait, study) or none (specialisation, special skill), logged once a record.
    static void CheckRecords();

    // Readings of stored values that index tables or powers, safe against a damaged save.
    static int SpecialSkill(const Employee& employee);  // -1..3
    static int Difficulty();                            // 0..2
    static int OfficesUnlocked();                       // 1..4
    static int PayedSearchEffectivity();                // 0..100

    // ---- generators -----------------------------------------------------------------------------------
    // The first employee of a game (a smartphone specialist) and five free candidates.
    static void StartEmployeesGeneration();
    static void AddFreeSearchEmployee();
    static void AddPayedSearchEmployee(int effectiveness);
    // A first name of the men's (0) or women's (1) list, a blank and a surname.
    static std::string GetRandomName(int sex);

    // ---- daily and weekly work ------------------------------------------------------------------------
    // One game day of the whole staff (the day tick's staff step).
    void DailyUpdate();
    // Completes development slot id: its points reach the need, quest progress, the desktop's card.
    static void FinishDevelopment(int id);
    // The week: a reminder of free seats, a new free candidate and the paid search.
    void WeeklyUpdate();
    // The energy-loss multiplier of the day; 1 at each screen start, then set by the day's power boosts.
    float TeamEnergyMult() const { return _teamEnergyMult; }
    // The last day's totals before rounding and boosts (the desktop's figures round them).
    struct DayPoints {
        float development = 0.0f;
        float research = 0.0f;
    };
    DayPoints LastDay() const { return _lastDay; }

    // ---- what the app asks of the parts above it (gems are progression's; set when it starts) ---------
    // Takes the gems (with the not-enough-gems notice when refused and asked); true when paid. Unset:
    // the wallet in setting "Gems".
    static inline std::function<bool(int amount, bool showPanel)> RemoveGems;
    // The wallet alone: takes the gems from setting "Gems" when it holds enough, else plays "error".
    static bool WalletRemoveGems(int amount);

    // ---- the app --------------------------------------------------------------------------------------
    static Employees* BuildApp(engine::GameObject* holder, engine::GameObject* body);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override {}
    void OpenInfo() override;

    void SelectSection(int section);
    void ChangePage(int step);
    void OpenPayedSearchEmployees();
    void PayedSearchSliderChanged(float value);
    void HireEmployee();
    void FireEmployee();
    void EmployeeHoliday();
    void OpenStudy();
    void CloseStudy();
    void SettingsVacationSliderChanged(float value);

    int SelectedSection() const { return _selectedSection; }
    int SelectedEmployee() const { return _selectedEmployee; }
    bool PayedSearchListOpened() const { return _payedSearchListOpened; }
    bool StudyOpened() const { return _studyOpened; }
    float Delay() const { return _delay; }
    // Fills the card again from the shown record (after a change made elsewhere).
    void RefreshCard() { FillCard(); }
    // Screenshots: sample staff in memory and a page shown at once ("" the staff card, "holiday",
    // "studying", "free", "special", "hired", "paid", "found", "study", "fired", "none"; "office0".."office9"
    // fills that office's desks).
    void StageSample(const std::string& page);
    // The list the card shows now (staff, free or paid candidates).
    std::vector<Employee>& CurrentList() const;

    // ---- set up by BuildApp -------------------------------------------------------------------------
    struct Tab {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Graphic> fill;
        engine::Ref<engine::Image> icon;
    };
    std::array<Tab, 3> tabs;
    engine::Ref<engine::CanvasGroup> card, payedSearchPage, studyPanel;
    engine::Ref<engine::Text> noStaffText, pageText, capacityText, salaryTotalText, infoText;
    engine::Ref<engine::Image> averageDevelopmentBar, averageResearchBar;
    engine::Ref<engine::Button> previousButton, nextButton;
    // the card
    engine::Ref<engine::Image> portrait;
    engine::Ref<engine::Text> nameText, ageText, salaryText;
    engine::Ref<engine::Button> hireButton, fireButton, holidayButton, studyButton;
    engine::Ref<engine::Image> hiredBadge, firedBadge, signature;
    engine::Ref<engine::GameObject> specialSkillObject;
    engine::Ref<engine::Text> specialSkillText;
    std::array<engine::Ref<engine::Image>, 4> skillBars;  // development, its potential, research, its potential
    engine::Ref<engine::Text> developmentText, researchingText;
    engine::Ref<engine::GameObject> energyObject, holidayObject, studyObject;
    engine::Ref<engine::Image> energyBar, holidayBar, studyBar;
    engine::Ref<engine::GameObject> specialisationObject;
    engine::Ref<engine::Image> specialisationIcon;
    engine::Ref<engine::Text> specialisationText;
    // the paid search's settings page
    engine::Ref<engine::Button> viewFoundButton;
    engine::Ref<engine::Text> viewFoundText, payedExpensesText, payedEffectivenessText;
    engine::Ref<engine::Image> payedEffectivenessBar;
    engine::Ref<engine::Slider> payedSearchSlider;
    // settings
    engine::Ref<engine::Slider> vacationSlider;
    engine::Ref<engine::Text> vacationText;
    std::array<engine::Ref<EmployeeStudy>, 6> studies;

private:
    void FillCard();
    void ShowPayedSearchSettings();
    void RefreshTotals();
    void FlashCapacity();
    void SetTab(int section, bool selected);

    int _selectedSection = -1;
    int _selectedEmployee = 0;
    bool _payedSearchListOpened = false;
    bool _actionMade = false;
    bool _fireCompensationShown = false;
    bool _studyOpened = false;
    float _delay = 0.0f;
    float _teamEnergyMult = 1.0f;
    DayPoints _lastDay;
    HookToken _dailyHook, _weeklyHook;
};
