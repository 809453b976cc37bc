/*
 * Turns a page view with two arrows and keeps their tint in line with the current page. A swipe
 * reaches Show through the view's snap event, while a click calls Show itself and then slides the
 * content. The snapturn helpers are shared with other page controls.
 */
#include "shell/SnapArrows.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/PageView.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"

namespace Utils {

namespace snapturn {
constexpr float kTurn = 0.25f;

void Tint(engine::Graphic* graphic, engine::Color colour) {
    if (graphic) engine::Tweens::GraphicColor(graphic, colour, kTurn).SetEase(engine::Ease::InOutQuad);
}

// Content moves left as pages advance, so an x of -2 is page 2; rounding absorbs small errors such
// as -1.98.
int PageOf(engine::Vector2 position) { return -static_cast<int>(std::lround(position.x)); }

// Moves the view's content to the page, then lets the view settle there and report as usual.
void TurnTo(engine::PageView* snap, int page, float width) {
    if (!snap || !snap->Content()) return;
    // The view may be destroyed before the tween ends, so the callback checks this reference
    // first.
    engine::Ref<engine::PageView> view(snap);
    // Page 2 with a width of 1600 slides the content to x = -3200.
    engine::Tweens::AnchorPosX(snap->Content(), -static_cast<float>(page) * width, kTurn)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([view, page] {
            if (view) view->SetPage(page, true);
        });
}
}  // namespace snapturn

void SnapArrows::Awake() {
    if (snap) _listener = snap->onSnapPosition.AddListener([this](engine::Vector2 position) { Show(snapturn::PageOf(position)); });
}

void SnapArrows::OnDestroy() {
    if (snap && _listener) snap->onSnapPosition.RemoveListener(_listener);
}

void SnapArrows::Show(int page) {
    _xPos = page;
    snapturn::Tint(buttons[0], page == 0 ? buttonInactiveColor : buttonActiveColor);
    snapturn::Tint(buttons[1], page >= pages - 1 ? buttonInactiveColor : buttonActiveColor);
}

void SnapArrows::ClickButton(int id) {
    if ((id == -1 && _xPos == 0) || (id == 1 && _xPos >= pages - 1)) return;
    // The page is updated before the slide starts, so a quick second click counts on from the new
    // page.
    Show(_xPos + id);
    snapturn::TurnTo(snap, _xPos, step);
}

}  // namespace Utils
