#pragma once
// One row of a device's benchmark results: the game's logo, its graphics level over its resolution and
// the best average frame rate.
#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GameTestingResult : public engine::Component {
public:
    engine::Ref<engine::Image> logo;
    engine::Ref<engine::Text> settingsText, fpsText;

    static GameTestingResult* Build(engine::GameObject* parent, int index);
    // id: the game's index in the benchmark's list.
    void Initialize(int id, int graphicsSettings, int resolution, float fps);
};
