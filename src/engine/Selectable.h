#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {

// Listeners of a control's event. Listeners added or removed while the event runs take effect
// from the next invocation; a listener may safely destroy the control.
template <class... Args>
class Listeners {
public:
    using Id = std::uint64_t;
    Id AddListener(std::function<void(Args...)> listener) {
        entries_->push_back({next_, std::move(listener)});
        return next_++;
    }
    void RemoveListener(Id id) {
        auto& list = *entries_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->first == id) {
                list.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { entries_->clear(); }
    std::size_t Count() const { return entries_->size(); }
    void Invoke(Args... args) const {
        auto keep = entries_;  // survives the control's destruction inside a listener
        const auto snapshot = *keep;
        for (const auto& entry : snapshot)
            if (entry.second) entry.second(args...);
    }

private:
    std::shared_ptr<std::vector<std::pair<Id, std::function<void(Args...)>>>> entries_ =
        std::make_shared<std::vector<std::pair<Id, std::function<void(Args...)>>>>();
    Id next_ = 1;
};

// Colours a control's target graphic takes in each state. The graphic shows its own colour times
// the state's colour, faded over `fadeDuration` seconds of unscaled time.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color selected{0.96f, 0.96f, 0.96f, 1.0f};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable;

// How a control finds its neighbour for the navigation axes.
struct NavigationLinks {
    enum class Mode { None, Horizontal, Vertical, Automatic, Explicit };
    Mode mode = Mode::Automatic;
    // Explicit links; in the other modes a set link still wins over the geometric search.
    Ref<Selectable> up, down, left, right;
};

// Base of every control: interactable flag, colour transition between normal, highlighted,
// pressed, selected and disabled, select and deselect events, pointer enter and exit, and
// navigation to a neighbour (explicit links first, then a geometric search).
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable);
    // Interactable, active, and not inside a canvas group that refuses interaction.
    bool IsInteractable() const;

    Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
    // The graphic to tint; its current colour is taken as the base that the state colours multiply.
    void SetTargetGraphic(Graphic* graphic);
    // Changes the base colour of the target graphic. A colour the game sets on the graphic itself
    // is taken as the new base too, once no fade of ours runs.
    void SetTargetBaseColor(Color color);
    const ColorBlock& Colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);
    bool UseColorTint() const { return colorTint_; }
    void SetUseColorTint(bool tint) { colorTint_ = tint; }

    NavigationLinks& Nav() { return navigation_; }
    const NavigationLinks& Nav() const { return navigation_; }
    void SetNavigation(const NavigationLinks& navigation) { navigation_ = navigation; }

    State CurrentState() const;
    bool IsHovered() const { return hovered_; }
    bool IsPressed() const { return pressed_; }
    bool IsSelected() const;
    void Select();

    // The neighbour the axes lead to from here in `direction`, or null.
    Selectable* FindSelectable(MoveDirection direction) const;
    // Every enabled selectable, in the order they were enabled.
    static const std::vector<Selectable*>& All();

    Listeners<> onSelect;
    Listeners<> onDeselect;
    Listeners<> onPointerEnter;
    Listeners<> onPointerExit;

    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnMove(AxisEventData& e) override;

    ~Selectable() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    // Applies the state's colour (at once or faded); controls call it after changing their state.
    void RefreshState(bool instant = false);
    virtual void OnStateChanged(State) {}

private:
    Color StateTint(State state) const;

    bool interactable_ = true;
    bool colorTint_ = true;
    Ref<Graphic> targetGraphic_;
    Color baseColor_ = Color::White();
    ColorBlock colors_;
    NavigationLinks navigation_;
    bool hovered_ = false;
    bool pressed_ = false;
    State shown_ = State::Normal;
    bool shownOnce_ = false;
    bool groupInteractable_ = true;
    Color applied_;  // the colour we last gave the graphic
    bool appliedValid_ = false;
    Tween fade_;
};

}  // namespace engine
