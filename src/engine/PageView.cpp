/*
 * Makes a horizontal scroll come to rest on page boundaries. OnEndDrag picks a page and hands it
 * to SetPage, which moves the content at once or by a tween; Settle then records the page and
 * tells the listeners, so the page number changes on arrival.
 */
#include "engine/PageView.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"

namespace engine {

PageView::PageView() {
    SetVertical(false);
    SetInertia(false);
    SetMovementType(MovementType::Elastic);
}

float PageView::PageWidth() const {
    if (pageWidth_ > 0.0f) return pageWidth_;
    return Viewport()->GetRect().width;
}

int PageView::PageCount() const {
    const RectTransform* content = Content();
    const float width = PageWidth();
    if (!content || !(width > 0.0f)) return 1;
    // Rounds, so content 2390 wide with 800-wide pages counts as 3. The minimum of 1 keeps the
    // clamp in SetPage valid.
    return std::max(1, static_cast<int>(std::lround(content->GetRect().width / width)));
}

void PageView::SetPage(int page, bool instant) {
    RectTransform* content = Content();
    if (!content) return;
    page = std::clamp(page, 0, PageCount() - 1);
    snap_.Kill();
    StopMovement();
    const float x = -static_cast<float>(page) * PageWidth();
    if (instant || snapDuration_ <= 0.0f) {
        content->SetAnchoredPosition({x, content->AnchoredPosition().y});
        Settle(page);
        return;
    }
    // The tween may outlive the view, so its callback holds a weak handle.
    Ref<PageView> self(this);
    snap_ = Tweens::AnchorPosX(content, x, snapDuration_).SetEase(Ease::OutQuad).SetUnscaled().OnComplete([self, page] {
        if (self) self->Settle(page);
    });
}

void PageView::Settle(int page) {
    const bool changed = page != page_;
    page_ = page;
    onSnapPosition.Invoke(Vector2{-static_cast<float>(page), 0.0f});
    if (changed) onPageChanged.Invoke(page);
}

void PageView::OnBeginDrag(PointerEventData& e) {
    snap_.Kill();
    ScrollRect::OnBeginDrag(e);
}

void PageView::OnEndDrag(PointerEventData& e) {
    const bool wasDragging = Dragging();
    ScrollRect::OnEndDrag(e);
    if (!wasDragging || !Content()) return;
    const float width = PageWidth();
    if (!(width > 0.0f)) return;
    const float position = -Content()->AnchoredPosition().x / width;
    int target = static_cast<int>(std::lround(position));
    // From page 1, position 1.25 rounds to 1 but lies 0.25 past it, over the 0.2 threshold, so the
    // target is 2. The max keeps a longer drag's own target.
    if (position - page_ > turnThreshold_) target = std::max(target, page_ + 1);
    else if (page_ - position > turnThreshold_) target = std::min(target, page_ - 1);
    SetPage(target);
}

}  // namespace engine
