#pragma once
// Keeps the screen's safe area and size and re-fits the registered scalers when either changes. On this
// build the safe area is the whole window.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace shell {

class RectTransformScaler;

class SafeAreaController : public engine::Component {
public:
    static inline engine::Rect SafeArea{0, 0, 1600, 900};
    static inline int ScreenWidth = 1600;
    static inline int ScreenHeight = 900;
    static inline int Mode = 0;  // 0 until a controller has started, then 2
    static inline std::vector<RectTransformScaler*> SAFE_AREAS;
    // Where the safe area comes from on a platform with notches (tests too); empty: the window.
    static inline std::function<engine::Rect()> SafeAreaSource;

    void Start() override;
    void Update() override;

    // What the platform reports now: the window (in pixels), and the safe area, which is the window here.
    static engine::Vector2 CurrentScreenSize();
    static engine::Rect CurrentSafeArea();

    // One frame of the watch: re-fits when the safe area or the screen size changed since the last re-fit.
    // True when it re-fitted.
    bool Watch();

    static void Reset();  // tests

private:
    int _lastWidth = 0;
    int _lastHeight = 0;
};

}  // namespace shell
