#pragma once
// Keeps the blurred panel backgrounds cheap: the shared blur refreshes 30 times a second only while a
// panel with moving content behind it is visible, and otherwise freezes, refreshed by short bursts.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Canvas;
}

namespace shell {

class BlurController : public engine::Component {
public:
    engine::Ref<engine::Canvas> blurCanvas;  // the layer that shows the blurred backgrounds
    int staticImages = 0;                    // copies of the counts, for inspection
    int dynamicImages = 0;

    static BlurController* Instance() { return _instance; }
    static int ActiveStaticImages() { return _activeStaticImages; }
    static int ActiveDynamicImages() { return _activeDynamicImages; }
    static bool IsEnabled() { return _isEnabled; }
    static bool Enabled() { return _isEnabled; }
    bool InUpdate() const { return _inUpdate; }

    void Start() override;
    void OnDestroy() override;

    static void EnableImage(bool isDynamic);
    static void DisableImage(bool isDynamic);
    void UpdateRefreshRate();
    // Refreshes a frozen blur once (a one-second burst).
    static void UpdateBlur();

private:
    static engine::Routine Burst(BlurController* self, float seconds);
    void StartBurst(float seconds);

    static inline BlurController* _instance = nullptr;
    static inline int _activeStaticImages = 0;
    static inline int _activeDynamicImages = 0;
    static inline bool _isEnabled = false;
    bool _inUpdate = false;
    engine::RoutineHandle _burst;
};

}  // namespace shell
