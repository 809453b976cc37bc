#pragma once
// One login design of the mock desktop: a login button that gives way to a spinning circle or a
// filling bar, then the desktop.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Tween.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class OSLogInPanel : public engine::Component {
public:
    enum class LoadingType { Circle = 0, ProgressBar = 1 };

    engine::Ref<engine::CanvasGroup> buttonCg;
    engine::Ref<engine::Image> loadingCircle, progressBarBg, progressBar;
    engine::Color progressBarBgColor{1, 1, 1, 30.0f / 255.0f};
    LoadingType loadingType = LoadingType::Circle;

    void Initialize();
    void Click();
    void OnDestroy() override;
    bool Clicked() const { return _clicked; }

private:
    void StopAll();
    bool _clicked = false;
    engine::Tween _steps, _spin, _login;
};
