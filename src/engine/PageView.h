#pragma once
#include "engine/ScrollRect.h"
#include "engine/Tween.h"

namespace engine {

// A horizontal scroll view that settles on whole pages. Page p sits at content x = -p * page
// width (the viewport's width unless set). Letting go snaps to the nearest page, or on to the
// next one once the drag went past the turn threshold (a fifth of a page); the snap takes
// `snapDuration` seconds. Once it settles, the view reports its position as whole-number steps:
// x is minus the page.
class PageView : public ScrollRect {
public:
    PageView();

    int Page() const { return page_; }
    int PageCount() const;
    float PageWidth() const;
    void SetPageWidth(float width) { pageWidth_ = width; }  // 0: the viewport's width
    float SnapDuration() const { return snapDuration_; }
    void SetSnapDuration(float seconds) { snapDuration_ = seconds; }
    // A drag of this fraction of a page turns it (half way is not needed).
    void SetTurnThreshold(float fraction) { turnThreshold_ = fraction; }

    // Moves to a page (clamped); animated over the snap duration unless `instant`.
    void SetPage(int page, bool instant = false);
    bool Snapping() const { return snap_.IsActive(); }

    // The settled position in whole steps: (-page, 0).
    Listeners<Vector2> onSnapPosition;
    // The page after a move that changed it.
    Listeners<int> onPageChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

private:
    void Settle(int page);

    int page_ = 0;
    float pageWidth_ = 0.0f;
    float snapDuration_ = 0.25f;
    float turnThreshold_ = 0.2f;
    Tween snap_;
};

}  // namespace engine
