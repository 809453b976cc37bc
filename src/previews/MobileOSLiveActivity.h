#pragma once
// A lock-screen media or live-activity card, filled afresh from the phone preview each time it is shown.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "previews/MobileOSPreview.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MobileOSLiveActivity : public engine::Component {
public:
    enum class ActivityType { Music = 0, LiveActivity = 1 };

    ActivityType type = ActivityType::Music;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> title, description;

    void OnEnable() override;
    // The progress line of an activity for draws r1 in [0.5, 1] and r2 in [0.25, 0.75]; an unknown
    // unit keeps `previous`.
    static std::string Progress(const MobileOSPreview::LiveActivity& activity, float r1, float r2, const std::string& previous);
};
