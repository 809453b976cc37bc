/*
 * Holds the settings and state of a page indicator whose dots and arrows are plain graphics tinted
 * to show the position. The page view and graphics are raw pointers set from outside, and null
 * entries are skipped.
 */
#pragma once
#include <array>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Selectable.h"

namespace engine {
class PageView;
class Graphic;
}  // namespace engine

namespace Utils {

// Page dots of a page-snapping view, with optional arrows.
class SnapSelector : public engine::Component {
public:
    engine::PageView* snap = nullptr;
    std::vector<engine::Graphic*> selectorImages;  // one dot per page
    engine::Color selectorActiveColor{1, 1, 1, 1};
    engine::Color selectorInactiveColor{1, 1, 1, 0};
    bool useButtons = false;
    // Previous, then next; tinted only when useButtons is set.
    std::array<engine::Graphic*, 2> buttons{};
    engine::Color buttonActiveColor{1, 1, 1, 1};
    engine::Color buttonInactiveColor{185.0f / 255, 185.0f / 255, 185.0f / 255, 1};
    // Sets where the next arrow stops, independently of the number of dots.
    int pages = 1;

    void Awake() override;
    void OnDestroy() override;
    // Takes -1 for previous and 1 for next.
    void ClickButton(int id);
    int Page() const { return _selXPos; }

private:
    void Show(int page);
    int _selXPos = 0;
    engine::Listeners<engine::Vector2>::Id _listener = 0;
};

}  // namespace Utils
