#pragma once
// The research app (desktop slot 1): research points and money buy technology levels of a product line,
// the highest levels the design wizard offers. The player queues levels on any rows (tap, or hold to
// repeat), sees the balances the queue leaves and applies or cancels the whole queue.
//
// The queue and its rules are a LearningQueue on the store; the app's 63 rows show it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Object.h"
#include "operations/LearningQueue.h"
#include "shell/App.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

class Learning;

// One row of the list: a characteristic of the selected line, its next level and its prices.
class TechnologyItem : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    int officeID = 0;
    int id = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Graphic> background, stroke;
    engine::Ref<engine::Image> rpIcon, moneyIcon;
    engine::Ref<engine::Text> titleText, levelText, rpText, moneyText, maximumText;
    engine::Ref<engine::GameObject> unavailable, prices;
    engine::Ref<engine::Button> infoButton;
    engine::Ref<engine::ScrollRect> list;  // a press that becomes a drag of it queues nothing

    void InitializeTechnology(int office, int k);
    void UpdateChars();
    void UpdateAvailability();
    // Queues one level with a flash of the given length; false when nothing was queued.
    bool Upgrade(float flash);

    // The hold: a press repeats 0.5 s later, then after 0.4, 0.3, 0.2 and every 0.1 s.
    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void PointerDown();
    void PointerUp();
    void OnClick();
    void InfoClick();
    void Update() override;

    bool Held() const { return _isClicked; }

private:
    Learning* App() const;
    bool _isClicked = false;
    bool _upgradedDuringClick = false;
    float _clickDelay = 0.5f;
    float _nextDelay = 0.5f;
    bool _stroked = false;
};

class Learning : public shell::App {
public:
    static constexpr int AppSlot = 1;
    static inline Learning* Instance = nullptr;
    // What the app asks of the upgrades app above it: the closed-line panel (set by the assembly).
    static inline void (*ShowClosedOfficePanel)() = nullptr;

    static Learning* BuildApp(engine::GameObject* holder, engine::GameObject* body);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Open() override;
    void Close() override {}
    void OpenInfo() override;

    void SelectOffice(int office);
    void SelectSmartphoneSection(int section);
    void ApplyUpgrades();
    void CancelUpdates();
    // A row queued a level: the totals changed.
    void UpgradeTechnology(int id);
    void UpdateIndicators();
    // Rebuilds the list for the selected line (the queue is dropped).
    void UpdateChars();
    void OpenTechnologyPanel(int k);
    void CloseTechnologyPanel();
    // A line just opened elsewhere: its button shows the line's icon.
    void RefreshOfficeButtons();

    LearningQueue& Queue() { return _queue; }
    int SelectedOffice() const { return _selectedOffice; }
    int SelectedSection() const { return _selSmartphoneSection; }
    // The rows shown now, in list order.
    std::vector<TechnologyItem*> ShownRows() const;

    // ---- set up by BuildApp ---------------------------------------------------------------------
    struct OfficeButton {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Graphic> fill;
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::GameObject> badge;
        engine::Ref<engine::Text> badgeText;
    };
    std::array<OfficeButton, 4> officeButtons;
    struct SectionTab {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Graphic> fill;
        engine::Ref<engine::Image> icon;
    };
    std::array<SectionTab, 4> sectionTabs;
    engine::Ref<engine::GameObject> sectionsGroup;
    std::vector<engine::Ref<TechnologyItem>> technologyItems;
    engine::Ref<engine::ScrollRect> list;
    engine::Ref<engine::CanvasGroup> listGroup, applyGroup, technologyPanel;
    engine::Ref<engine::Button> applyButton, cancelButton;
    engine::Ref<engine::Text> moneyText, researchPointsText, panelTitle, panelText, panelPercent;
    engine::Ref<engine::Image> panelBar;

private:
    void ShowSection();
    void LinkRows();
    void ShowBadge(int office);
    // The tutorial's one-time hint, its ring on the selected line's badge.
    void ShowSurchargeHint();

    LearningQueue _queue;
    int _selectedOffice = -1;
    int _selSmartphoneSection = 0;
};
