#pragma once
// One marker of a staff member's day over their desk: it grows with a springy overshoot while it rises,
// waits, shrinks away and removes itself. Development markers chime a little after they appear.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace shell {

class MenuPoint : public engine::Component {
public:
    static constexpr engine::Color devColor{0.36f, 0.62f, 1.0f, 1};   // development: blue
    static constexpr engine::Color resColor{0.39f, 0.90f, 0.75f, 1};  // research: green
    static constexpr const char* SoundKey = "development_point";

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;

    // type 0 development, 1 research; addX the sideways drift; the marker's scale.
    void Initialize(int type, int amount, int addX, float sizeMultiplier);
    // The growth time T of this marker; it lives 1.75 T.
    float Duration() const { return _duration; }

    // A marker under `parent` at `position`, not yet started.
    static MenuPoint* Build(engine::GameObject* parent, engine::Vector2 position);

private:
    static engine::Routine SoundLater(float seconds, float volume);
    float _duration = 0.0f;
};

}  // namespace shell
