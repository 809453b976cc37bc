#pragma once
// The tutorial of the game screen: numbered step panels over the desktop (a base part when the first game
// starts, a second part once the ladder reaches level 1), the gates that hold a step until the player has
// done what it asks, the actions of entering a step, and the one-shot hint panels of other features.
// Its progress lives in the settings, so it runs once per profile.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Data.h"
#include "core/HookToken.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "ui/InputController.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace shell {

class TrainingController : public engine::Component {
public:
    static constexpr int Steps = 26;
    static constexpr int LastBaseStep = 18;

    // What the gates read of other screens; their issues fill these. An empty link passes its gate.
    struct Links {
        std::function<std::string()> seriesName, modelName;          // the design wizard's name fields
        std::function<bool()> isPricePanel;                          // Creation.isPricePanel
        std::function<engine::RectTransform*()> continueCreationButton, continueCreationButton2;
        std::function<std::size_t()> selectedComponents;             // Presentation.selectedComponents.size()
        std::function<std::int64_t()> totalBudjetUsed;               // the production run's budget
        std::function<int()> firstProductionCost;                    // its first product's ProductionCost
        std::function<void()> confirmCopies;                         // CopiesPanel.ConfirmCopies
        std::function<void()> scrollLadderToStart;                   // the ladder's level list at its start
        std::function<void(int row)> collectLadderReward;            // PathToGloryLevel.FreeeRewardClick on a row
    };
    static Links& Link();

    static inline TrainingController* Instance = nullptr;
    static inline bool& IsTraining = ui::InputController::TutorialRunning;

    engine::Ref<engine::GameObject> canvas;
    std::vector<engine::Ref<engine::CanvasGroup>> panels;
    std::vector<engine::Ref<engine::Text>> texts;
    std::vector<std::string> keys;
    engine::Ref<engine::GameObject> addAppsButton;
    struct Hint {
        engine::Ref<engine::CanvasGroup> panel;
        engine::Ref<engine::Text> text, text2;
    };
    Hint presentationInfo, marketingInfo, companiesInfo, osInfo, newOffice, factoryInfo, heatReleaseInfo,
        sellingEndingInfo, addResearchPrice;
    engine::Ref<engine::GameObject> priceCategoryInfoPanel;
    engine::Ref<engine::CanvasGroup> priceCategoryPage1Cg, priceCategoryPage2Cg;
    engine::Ref<engine::Text> priceCategoryPage1Text, priceCategoryPage2Text;
    engine::Ref<engine::GameObject> heatReleaseMask, heatReleasePanel, addResearchOriginal, addResearchMask;

    // Where a step's panel may stand (screen data: anchor and position in the tutorial's layer, and the
    // panel's size), in order of preference, and per step the controls it points at: the panel takes the
    // first spot clear of all of them that show, else the one that covers the least of them.
    struct Spot {
        engine::Vector2 anchor;
        engine::Vector2 position;
        engine::Vector2 size;
    };
    std::vector<Spot> spots;
    std::vector<std::vector<std::string>> stepTargets;
    // Puts the step's panel on its spot now (the shown step is also kept clear every tenth of a second).
    void PlacePanel(int step);
    int PanelSpot(int step) const { return step >= 0 && step < static_cast<int>(_spotOf.size()) ? _spotOf[static_cast<size_t>(step)] : -1; }

    int id = 0;

private:
    std::vector<int> _spotOf;  // per step, the spot its panel stands on (-1: where it was built)
    float _placeTimer = 0;

public:

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void NextPage();
    void DailyUpdate();
    void SkipTutorialClick();
    bool CheckCanContinue();

    void ShowPresentationInfo();
    void ShowMarketingInfo();
    void ShowCompaniesInfo();
    void ShowOSInfo();
    void ShowNewOffice();
    void ShowFactoryInfo();
    void ShowHeatReleaseInfo();
    void ShowSellingEndingInfo();
    void ShowPriceCategoryInfo();
    void SwitchPriceCategoryPage();
    void ShowAddResearchPriceInfo();
    void CloseHint(engine::CanvasGroup* panel);
    void ShowMarketButton(bool shown);

    // The tutorial texts ("Training/lang-" + language), read like a language file; a missing key shows itself.
    void LoadTexts();
    bool LoadTexts(std::string_view json);
    std::string Text(const std::string& key) const;

    int DaysLeft() const { return _daysLeft; }
    bool OsSelected() const { return _osSelected; }
    bool HoldsSaveLock() const { return _saveHold.Held(); }
    // Copies of the production run for the gate of step 12: budget / first cost (0 when the cost is 0).
    static std::int64_t RunCopies(std::int64_t budget, int cost);

private:
    void Frame(float dt);
    void Reveal(int step);
    void ShowPanel(int step);
    void HidePanel(int step);
    void HideCanvasLater();
    void ResetTaskbar();
    void EndPart();
    void LockPart();
    void Pause();
    void OpenHint(Hint& hint, const char* key);
    bool LinkPasses(const char* name, bool empty);
    static engine::Routine HideLater(engine::Ref<engine::GameObject> canvas);
    static engine::Routine RunLater(TrainingController* self, float seconds, int speed);
    static engine::Routine AddResearchLater(TrainingController* self);

    std::unordered_map<std::string, std::string> _strings;
    int _daysLeft = 0;
    float _lastCreationClick = 0.0f;
    bool _osSelected = false;
    bool _lockHeld = false;  // this part's save lock, not yet released by a day tick
    Data::SaveHold _saveHold;
    std::vector<std::string> _loggedLinks;
    HookToken _dailyHook, _trainingHook;
};

}  // namespace shell
