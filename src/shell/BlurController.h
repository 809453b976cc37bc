#pragma once
// Keeps the blurred panel backgrounds cheap: the blur is refreshed continuously only while a
// background with moving content is visible; still ones keep the picture taken by a short burst
// when the screen starts (or after UpdateBlur). One per screen.
#include "engine/Component.h"
#include "engine/Routine.h"


namespace shell {

class BlurController : public engine::Component {
public:
    static BlurController* Instance() { return instance_; }

    // Called by every BlurDisabler when its blurred background is shown or hidden.
    static void EnableImage(bool isDynamic);
    static void DisableImage(bool isDynamic);
    // Refreshes a frozen blur once: a one-second burst.
    static void UpdateBlur();

    void Start() override;
    void OnDestroy() override;
    void UpdateRefreshRate();

    int staticImages = 0;
    int dynamicImages = 0;
    static bool Enabled() { return isEnabled_; }

private:
    void Burst(float seconds);
    static engine::Routine BurstRoutine(BlurController* self, float seconds);

    static inline BlurController* instance_ = nullptr;
    static inline int activeStaticImages_ = 0;
    static inline int activeDynamicImages_ = 0;
    static inline bool isEnabled_ = false;
    bool inUpdate_ = false;
    engine::RoutineHandle burst_;
};

}  // namespace shell
