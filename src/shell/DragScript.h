#pragma once
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class RectTransform;
}

namespace Utils {

// A drag handle: the element follows the pointer on the chosen axes and its companion box
// `moveChild` follows the element, both kept within the limits of the companion's anchored position.
class DragScript : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
public:
    bool x = true;
    bool y = true;
    bool costSize = false;  // keep the whole companion inside the limits, not only its centre
    engine::RectTransform* moveChild = nullptr;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool disableOnEnd = false;
    std::vector<engine::Ref<engine::GameObject>> disableChildren;

    void StartC();
    // Puts the companion back within the limits without a drag.
    void CorrectPosition();

    void OnBeginDrag(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnEndDrag(engine::PointerEventData& e) override;

    bool Started() const { return _started; }

private:
    void ApplySizeLimits();
    void ClampAndFollow(engine::Vector2 companion);

    float _startMinX = 0, _startMinY = 0, _startMaxX = 0, _startMaxY = 0;
    engine::Vector2 _add;
    engine::RectTransform* _rt = nullptr;
    bool _started = false;
};

}  // namespace Utils
