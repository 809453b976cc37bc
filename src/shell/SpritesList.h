#pragma once
// Pictures by key for the screen: pairs of key and picture with a default for keys it lacks. The last
// list to wake supplies the table.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"

namespace engine {
class Sprite;
}

namespace shell {

class SpritesList : public engine::Component {
public:
    std::vector<std::string> keys;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    std::shared_ptr<engine::Sprite> defaultSprite;

    void Awake() override {
        _dictionary.clear();
        for (size_t i = 0; i < keys.size() && i < sprites.size(); ++i) _dictionary[keys[i]] = sprites[i];
        _defaultSprite = defaultSprite;
    }
    static std::shared_ptr<engine::Sprite> Get(const std::string& key) {
        auto it = _dictionary.find(key);
        return it == _dictionary.end() ? _defaultSprite : it->second;
    }

private:
    static inline std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> _dictionary;
    static inline std::shared_ptr<engine::Sprite> _defaultSprite;
};

}  // namespace shell
