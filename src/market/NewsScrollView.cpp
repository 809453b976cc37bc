/*
 * Builds feed rows on demand, from the highest item id down. newID counts items and generatedNewID
 * the rows asked for, so newID - 1 - generatedNewID is the next older id. GenerateNews sets up the
 * first rows, scrolling and TopUp continue downwards, and AddNew puts a fresh item on top.
 */
#include "market/NewsScrollView.h"

#include <algorithm>

#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollRect.h"
#include "market/NewsFeedRow.h"

void NewsScrollView::Awake() {
    // The flag is set only once a scroll rect was found, so a later call can still subscribe but
    // never twice.
    if (subscribed_) return;
    if (auto* scroll = _scrollRect.Get()) {
        engine::Ref<NewsScrollView> self(this);
        scroll->onValueChanged.AddListener([self](engine::Vector2 position) {
            if (auto* feed = self.Get()) feed->OnScrollViewValueChanged(position);
        });
        subscribed_ = true;
    }
}

NewsFeedRow* NewsScrollView::Build(int id, bool first) {
    auto* parent = rowsParent.Get();
    if (!parent || !rowTemplate) return nullptr;
    NewsFeedRow* row = rowTemplate(parent);
    if (!row) return nullptr;
    // Set before Initialize so that the row already knows its feed there.
    row->feed = this;
    if (first) row->Owner()->SetSiblingIndex(0);
    row->Initialize(id);
    return row;
}

void NewsScrollView::GenerateNews() {
    newID = std::max(0, Data::GetInt("NewId", 0));
    const int rows = std::min(newID, FirstRows);
    // With 20 items this builds ids 19 down to 12. The count grows even if Build returns null, so
    // the loop always ends.
    while (generatedNewID < rows) {
        Build(newID - 1 - generatedNewID, false);
        ++generatedNewID;
    }
    LayoutRows();
}

void NewsScrollView::AddNew() {
    // Raising both counters together leaves the next older id unchanged.
    ++generatedNewID;
    ++newID;
    Build(newID - 1, true);
    LayoutRows();
}

void NewsScrollView::OnScrollViewValueChanged(engine::Vector2 position) {
    value = position.y;
    if (value > LoadBelow || generatedNewID >= newID) return;
    // Adds two rows to an even count and three to an odd one, unless fewer remain.
    const int k = std::min(newID - generatedNewID, 2 + generatedNewID % 2);
    for (int i = 0; i < k; ++i) {
        Build(newID - 1 - generatedNewID, false);
        ++generatedNewID;
    }
    TopUp();
    LayoutRows();
}

// A filter that hides most rows keeps the feed loading until eight show or every item has its row.
void NewsScrollView::TopUp() {
    const int before = generatedNewID;
    // Nothing here changes activeNews; while it stays low, loading goes on through the remaining
    // items.
    while (activeNews <= FirstRows - 1 && generatedNewID < newID) {
        Build(newID - 1 - generatedNewID, false);
        ++generatedNewID;
    }
    if (generatedNewID != before) LayoutRows();
}

void NewsScrollView::OpenNews() {
    if (auto* scroll = _scrollRect.Get()) {
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void NewsScrollView::LayoutRows() {
    if (auto* parent = rowsParent.Get())
        if (auto* layout = parent->GetComponent<engine::LayoutGroup>()) layout->SetLayout();
}
