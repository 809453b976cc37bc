#pragma once
// The news feed: one row per news item, newest on top. Only rows near the visible part are built: eight
// at first, older ones as the player scrolls down, and a filtered feed keeps loading until eight rows
// show or every item has its row. Rows are only added, never rebuilt.
#include <functional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class ScrollRect;
}  // namespace engine
class NewsFeedRow;

class NewsScrollView : public engine::Component {
public:
    static constexpr int FirstRows = 8;
    static constexpr float LoadBelow = 0.2f;

    float value = 1.0f;       // the last vertical position: 1 at the top, 0 at the bottom
    int generatedNewID = 0;   // rows built
    int newID = 0;            // items known
    int activeNews = 0;       // rows visible under the filter

    engine::Ref<engine::ScrollRect> _scrollRect;
    engine::Ref<engine::GameObject> rowsParent;
    // Builds one empty row under the parent (the row template).
    std::function<NewsFeedRow*(engine::GameObject* parent)> rowTemplate;

    void Awake() override;
    void GenerateNews();
    void AddNew();
    void OnScrollViewValueChanged(engine::Vector2 position);
    void OpenNews();
    void LayoutRows();
    // Builds older rows, one at a time, while fewer than eight show and items remain.
    void TopUp();

private:
    NewsFeedRow* Build(int id, bool first);
    bool subscribed_ = false;
};
