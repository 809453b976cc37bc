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

// Shared by the page-snapping companions: a 0.25 s smooth tint, the page of a reported position,
// and a turn of the view to a page (it settles and reports as usual).
namespace snapturn {
void Tint(engine::Graphic* graphic, engine::Color colour);
int PageOf(engine::Vector2 position);
void TurnTo(engine::PageView* view, int page, float width);
}  // namespace snapturn

// Previous and next arrows of a page-snapping view, each hidden at its end of the pages.
class SnapArrows : public engine::Component {
public:
    int pages = 1;
    float step = 1600;  // width of one page
    engine::PageView* snap = nullptr;
    std::array<engine::Graphic*, 2> buttons{};  // previous, next
    engine::Color buttonActiveColor{1, 1, 1, 1};
    engine::Color buttonInactiveColor{1, 1, 1, 0};

    void Awake() override;
    void OnDestroy() override;
    // -1 previous, +1 next.
    void ClickButton(int id);
    int Page() const { return _xPos; }

private:
    void Show(int page);
    int _xPos = 0;
    engine::Listeners<engine::Vector2>::Id _listener = 0;
};

}  // namespace Utils
