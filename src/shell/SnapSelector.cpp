/*
 * Lights the dot of the current page and, if asked, tints two arrows at the ends of the range.
 * Swipes arrive through the view's snap event and clicks through ClickButton; both end in Show,
 * which records the page.
 */
#include "shell/SnapSelector.h"

#include "engine/GameObject.h"
#include "engine/PageView.h"
#include "shell/SnapArrows.h"

namespace Utils {

void SnapSelector::Awake() {
    if (snap) _listener = snap->onSnapPosition.AddListener([this](engine::Vector2 position) {
        const int page = snapturn::PageOf(position);
        // After a click the page is already recorded, so the view's report at the end of the turn
        // starts no second tint.
        if (page != _selXPos) Show(page);
    });
}

void SnapSelector::OnDestroy() {
    if (snap && _listener) snap->onSnapPosition.RemoveListener(_listener);
}

void SnapSelector::Show(int page) {
    // Fewer dots than pages is allowed: a page without a dot lights nothing.
    auto dot = [this](int index) -> engine::Graphic* {
        return index >= 0 && index < static_cast<int>(selectorImages.size()) ? selectorImages[index] : nullptr;
    };
    // The old dot must be dimmed before _selXPos is overwritten, as that field is what finds it.
    snapturn::Tint(dot(_selXPos), selectorInactiveColor);
    snapturn::Tint(dot(page), selectorActiveColor);
    _selXPos = page;
    if (useButtons) {
        snapturn::Tint(buttons[0], page == 0 ? buttonInactiveColor : buttonActiveColor);
        snapturn::Tint(buttons[1], page >= pages - 1 ? buttonInactiveColor : buttonActiveColor);
    }
}

void SnapSelector::ClickButton(int id) {
    if ((id == -1 && _selXPos == 0) || (id == 1 && _selXPos >= pages - 1)) return;
    Show(_selXPos + id);
    snapturn::TurnTo(snap, _selXPos, 1600.0f);
}

}  // namespace Utils
