#pragma once
// One row of the news feed: who presented and when, on the product line's background. It follows the
// feed's filter for its whole life.
#include <string>

#include <cstdint>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine
namespace ui {
class ScrollViewNavigationItem;
}
class NewsScrollView;

namespace engine {
class Dropdown;
}

class NewsFeedRow : public engine::Component {
public:
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> title, date;
    engine::Ref<ui::ScrollViewNavigationItem> scrollViewNavigationItem;
    engine::Ref<engine::Button> button;
    engine::Ref<NewsScrollView> feed;

    int _id = 0;
    int type = 0;    // 0 one product line, 1 a presentation of the player over several
    int office = 0;

    engine::RectTransform* Initialize(int id);
    void FilterDropdownValueChanged(int id);
    void Click();
    bool Visible() const { return visible_; }
    void OnDestroy() override;

private:
    bool visible_ = false;
    engine::Ref<engine::Dropdown> filter_;
    std::uint64_t filterListener_ = 0;
};
