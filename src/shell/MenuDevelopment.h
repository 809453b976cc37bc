#pragma once
// One development slot's card in the desktop's list: the product line's icon, the points still missing,
// the progress bar and percentage. A click on a running development opens its pause and cancel buttons,
// a paused one resumes, a finished one opens the release screen.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

class BlurDisabler;

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Selectable;
class Text;
}  // namespace engine

class MenuDevelopment : public engine::Component {
public:
    // The release screen's entry (Presentation.ReleaseComponent); empty until the release screen exists.
    static inline std::function<void()> ReleaseComponent;
    // The desktop's default navigation target and its removal of a slot (UIController).
    static inline std::function<engine::Selectable*()> DefaultSelectable;
    static inline std::function<void(int slot)> RemoveSlot;

    engine::Ref<engine::Button> selectable;
    engine::Ref<engine::Selectable> pauseButtonSelectable;
    engine::Ref<BlurDisabler> background;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> pointsText;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Image> finishedBand;
    engine::Ref<engine::Text> finishedText;
    engine::Ref<engine::Image> publishImage;
    engine::Ref<engine::CanvasGroup> buttonsGroup;
    engine::Ref<engine::CanvasGroup> pausedOverlay;

    void Initialize(int slot);
    void UpdateProgressBar();
    void FinishDevelopment();
    void RemoveDevelopment();
    void Click();
    void PauseDevelopment();
    void CancelDevelopment();
    void DestroyPanel();

    int Slot() const { return _id; }
    bool ButtonsActive() const { return _buttonsActive; }
    bool DevFinished() const { return _devFinished; }
    bool DevPaused() const { return _devPaused; }

    // The progress of `done` of `needed` points: what is still missing (never below 0), the bar's fill
    // (0..1) and the percentage to one decimal. A need of 0 or less shows 0 %.
    struct Progress {
        int left;
        float fill;
        float percent;
    };
    static Progress ProgressOf(int needed, int done);
    static std::string PercentText(float percent);  // "45%", "24.7%"

    // The card's look; the desktop makes one per development slot.
    static MenuDevelopment* Build(engine::GameObject* parent);

private:
    void ToggleButtons();
    int _id = 0;
    bool _buttonsActive = false;
    bool _devFinished = false;
    bool _devPaused = false;
};
