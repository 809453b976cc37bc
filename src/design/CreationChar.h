#pragma once
// One row of the design wizard's page. The page keeps a fixed list of rows and refills them for every
// page and product: a characteristic with a slider or an on/off switch, a design value with a slider or
// a switch, one to three colour swatches, or a button that moves or sizes an element of the preview by
// its handle. A characteristic slider is capped at the researched level and shows its share of the
// technology rate for 3 s; a row that does not apply is dimmed to 0.3 and stops answering.
#include <array>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class Creation;

class CreationChar : public engine::Component {
public:
    // Row kinds of design rows.
    static constexpr int SliderRow = 0, OneColor = 1, ThreeColors = 2, TwoColors = 4, SwitchRow = 5, HandleRow = 6;

    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> value;
    engine::Ref<engine::Graphic> upButton, downButton;
    std::array<engine::Ref<engine::Graphic>, 3> colorImages;
    // The pressable parts behind them: the slider with its step buttons, each swatch with its ring.
    engine::Ref<engine::GameObject> sliderGroup;
    std::array<engine::Ref<engine::GameObject>, 3> colorButtons;
    engine::Ref<engine::GameObject> performanceBg;
    engine::Ref<engine::Text> performanceText;
    engine::Ref<engine::Image> performanceProgressBar;
    engine::Ref<engine::Button> toggleButton;
    engine::Ref<engine::Toggle> toggle;
    engine::Ref<engine::Graphic> toggleBg, toggleTab;
    engine::Ref<engine::GameObject> toggleTabLock;
    engine::Ref<engine::GameObject> textValueBg;
    engine::Ref<engine::GameObject> changePositionButton, confirmPositionButton;
    engine::Ref<engine::GameObject> targetHandle;
    int onMovePreviewType = 0;

    int _officeID = 0;
    std::string key = "Smartphone";
    int id = 0;
    int totalID = 0;
    int position = 0;
    bool isDesign = false;
    int designType = 0;
    int _colorID = 0;
    float _performanceTextTime = 0;
    std::function<void()> _onEnableEvent;
    float _transitionSpeed = 0.25f;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _available = true;
    bool _showProgressBar = true;
    bool _inInit = false;

    Creation* creation = nullptr;  // the wizard the row edits (the game screen's own unless set)

    // Builds a row of `width` under `parent` (layout: its rect is placed by the caller).
    static constexpr float RowHeight = 96;
    static CreationChar* Build(engine::GameObject* parent, std::string_view name, float width, Creation* wizard);

    void Awake() override;
    void Update() override;

    void UpdateChar(int value, int maxValue, std::function<void()> onEnableEvent = {});
    void UpdateAvailability(float duration);
    void SliderValueChanged();
    void ButtonClick(int step);
    void ClickToggle(bool on);
    void LockToggle(bool locked);
    void ColorClick(int swatch);
    void SaveColor(float r, float g, float b, float a);
    void ClickPositionButton();
    void ClickConfirmPosition();

    // The row's own checks, for the page and tests.
    bool Applies() const;
    bool IsCharacteristicSwitch() const;
    bool Available() const { return _available; }
    void ShowSwatch(int swatch, engine::Color color);

    // The technology share shown beside a characteristic: level rate t over the market's best m.
    static float TechnologyShare(int rate, int marketBest);

private:
    Creation* Wizard() const;
    void SetToggleLook(bool on, bool locked, float duration);
    bool IsSliderRow() const;
    void ShowStepButtons();
    void RecheckRowAt(int pagePosition);
};
