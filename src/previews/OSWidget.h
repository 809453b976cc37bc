#pragma once
// One desktop widget of the mock desktop, laid out by the taskbar style.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class OSWidget : public engine::Component {
public:
    enum class WidgetType { Clock = 0, Weather = 1, Music = 2, ScreenTime = 3, Battery = 4 };

    std::vector<engine::Ref<engine::GameObject>> levelObjects;  // one layout per taskbar style
    std::vector<engine::Ref<engine::GameObject>> shadows;
    WidgetType widgetType = WidgetType::Clock;

    void Initialize(int taskbarDesignLevel);
};
