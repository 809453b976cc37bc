#pragma once
// A lock-screen notification card: each time it is shown it takes a new notification of the phone
// preview (the tablet's cards too, so both previews tell the same stories).
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MobileOSNotification : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> text;

    void OnEnable() override;
};
