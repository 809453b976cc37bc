#pragma once
// The device-drawing engine of the game screen: draws a smartphone (classic, flip, fold), a tablet or a
// processor into a caller's area from a product's levels and design arrays and returns the text keys of
// the physical rules the design breaks. One instance lives with the game screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Sprite;
}

class DefaultDesigns : public engine::Component {
public:
    // An operating system's look as the previews hand it to a drawing.
    struct OsData {
        std::string seriesName;
        std::string versionName;
        std::string designString;
        std::vector<int> addValues;
        std::shared_ptr<engine::Sprite> logo;
    };

    static DefaultDesigns* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline DefaultDesigns* _instance = nullptr;
};
