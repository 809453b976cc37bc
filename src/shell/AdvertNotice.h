#pragma once
// The game's word when a rewarded advert is asked for and none is ready: a small notice over every
// window of the screen ("Not loaded" or the service's text) with the error sound. While the screen
// lives it answers RewardedAdverts::ShowError; it hides itself after a moment.
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace shell {

class AdvertNotice : public engine::Component {
public:
    static constexpr float ShownSeconds = 2.0f;

    // Builds the notice on its own layer of the screen and returns it.
    static AdvertNotice* Build();
    void Show(const std::string& text);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Text> text;

private:
    float shownFor_ = -1;  // seconds shown; below 0 when hidden
};

}  // namespace shell
