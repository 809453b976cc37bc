#pragma once
// One row of the mock file explorer's list: kind icon, name, size and a favourite mark. A row that
// collapses (un-marked in a section) shrinks, hides, and gets its height back later; a new listing
// cancels that on the way.
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class Image;
class LayoutElement;
class Sprite;
class Text;
}  // namespace engine

class FilePreviewRow : public engine::Component {
public:
    static constexpr float Height = 50.0f;

    engine::Ref<engine::Image> background, icon, favouriteIcon;
    engine::Ref<engine::Text> nameText, sizeText;
    engine::Ref<engine::LayoutElement> layout;
    engine::Color favouriteColor{1.0f, 0.76f, 0.18f, 1.0f};
    bool _isLight = true;
    bool _isFavourite = false;
    int _id = 0;

    void Initialize(const std::string& name, const std::string& size, std::shared_ptr<engine::Sprite> kindIcon, bool isLight, bool isFavourite);
    FilePreviewRow* StartInit(std::function<void(int)> clickAction, std::function<void(int, bool)> favouriteAction, int id);
    void Click();
    void FavouriteClick();

    // Shrinks to nothing over 0.25 s, hides, and takes its height back 0.5 s later.
    void Collapse();
    // Stops a collapse on its way and gives the row its height at once.
    void CancelCollapse();
    float CurrentHeight() const;

private:
    engine::Color PlainColor() const;
    void SetHeight(float h);
    std::function<void(int)> _clickAction;
    std::function<void(int, bool)> _favouriteAction;
    engine::Tween _collapse, _mark;
};
