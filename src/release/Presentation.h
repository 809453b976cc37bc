#pragma once
// The release screen of the game screen: the finished developments as rows, a selection of up to three,
// cancelling a development, the presentation tiers once presentations are unlocked, and the keynote that a
// paid tier plays for every selected product before the production run takes over. One per game screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/Data.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Tween.h"

class ComponentDesigns;
class CopiesPanel;
class PresentationComponent;

namespace engine {
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Text;
}  // namespace engine

class Presentation : public engine::Component {
public:
    static inline Presentation* Instance = nullptr;
    // A release is under way: from the opening to its close without a release or to the release's end.
    static inline bool InPresentation = false;
    static constexpr int MaxSelected = 3;
    static constexpr std::array<std::int64_t, 4> PresentationPrices{0, 10'000'000, 25'000'000, 100'000'000};
    // Final distance of the overview panels from the centre, by product line; 4: a system shown on a tablet.
    static constexpr std::array<float, 5> BackgroundPositions{525, 525, 500, 500, 525};
    // The live system preview's lock screen for the keynote (filled by the system previews; empty: the
    // keynote's device view alone shows the system).
    static inline std::function<void(bool forTablets)> ShowOsLockScreen;

    // ---- state ------------------------------------------------------------------------------------
    std::vector<int> selectedComponents;
    engine::Ref<CopiesPanel> copiesPanel;

    // ---- release screen pieces (set by Build) -------------------------------------------------------
    engine::Ref<engine::GameObject> noMoneyNotice;
    std::vector<engine::Ref<engine::GameObject>> noMoneyHides;  // shown exactly when the notice is not
    engine::Ref<engine::GameObject> background;
    engine::Ref<engine::Graphic> backgroundBlurred, backgroundPlain;
    engine::Ref<engine::CanvasGroup> selectionView, tierView;
    engine::Ref<engine::GameObject> rowsParent;
    std::function<PresentationComponent*(engine::GameObject* parent)> rowTemplate;
    std::array<engine::Ref<engine::Text>, 4> tierPriceLabels;
    engine::Ref<engine::Graphic> continueImage, continueLabel;

    // ---- keynote pieces ---------------------------------------------------------------------------
    engine::Ref<engine::GameObject> keynote;  // the backdrop's object, over the whole screen
    engine::Ref<engine::Graphic> backdrop, line, cover;
    engine::Ref<engine::Text> companyName, tagline, productName, closeHint;
    std::vector<engine::Ref<engine::Text>> highlightLabels;
    std::array<engine::Ref<engine::CanvasGroup>, 2> highlightGroups;
    engine::Ref<engine::GameObject> deviceView;
    engine::Ref<ComponentDesigns> keynoteDesign;
    engine::Ref<engine::GameObject> overview;
    engine::Ref<ComponentDesigns> overviewDesign;
    std::array<engine::Ref<engine::GameObject>, 6> overviewPanels;
    std::array<engine::Ref<engine::Text>, 6> overviewTitles, overviewTexts;
    engine::Ref<engine::Text> overviewCloseHint;
    // The system's name on the device views while no live preview draws it (keynote, overview).
    std::array<engine::Ref<engine::Text>, 2> osNames;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- release screen ----------------------------------------------------------------------------
    void ReleaseComponent();
    bool AddPresentationComponent(int slot);
    void RemovePresentationComponent(int slot);
    void DeletePresentationComponent(int slot);
    void CloseComponentSelection();
    void ContinueClick();
    void ClosePresentationSelection();
    void PresentationClick(int tier);
    void PublishClick();

    // ---- keynote -------------------------------------------------------------------------------------
    void PresentationAnimation(bool first);
    void UpdatePresentationComponent();
    engine::Routine UpdateDesignEnum();
    void SkipPresentationAnimation();
    void PresentationContinueClick();
    void SkipOverview();
    void ClosePresentationClick();

    // ---- read by tests and the tutorial ----------------------------------------------------------------
    const std::vector<engine::Ref<PresentationComponent>>& Components() const { return _components; }
    int Tier() const { return _presentation; }
    int PresentationID() const { return _presentationID; }
    bool Skipped() const { return _skipped; }
    bool TierViewShown() const;
    // Where overview panel i comes to rest (x), for the product being presented.
    float OverviewPanelTarget(int i) const;

    // Three finished products over the desktop's sample cards, for pictures of the screen. Only in memory.
    static void FillSample();
    // Builds the screen under `parent` (the game screen's root).
    static Presentation* Build(engine::GameObject* parent);

private:
    void SetContinueAlpha(float alpha, float time);
    void Focus(engine::GameObject* object);
    void FadeGraphic(engine::Graphic* graphic, float alpha, float time, float delay = 0.0f);
    void KillKeynoteTweens();
    void RestoreDeviceSides();
    void EndPayment();

    std::vector<engine::Ref<PresentationComponent>> _components;
    int _presentation = 0;
    int _presentationID = 0;
    bool _skipped = false;
    std::function<void()> _designUpdateAction;
    engine::Sequence _timeline, _overviewTimeline;
    engine::RoutineHandle _coverRoutine;
    // Saving is locked from a tier's payment to the publish; the publish takes the release's own hold,
    // which the release's completion gives back.
    Data::SaveHold _paymentHold;
    bool _published = false;
};
