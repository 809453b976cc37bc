#pragma once
// One wallpaper of the mock settings app's picker.
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Image;
class RoundedImage;
}  // namespace engine

class OSWallpaperTile : public engine::Component {
public:
    engine::Ref<engine::RoundedImage> wallpaperMask;  // the picture, cut to its corners when rounded
    engine::Ref<engine::RoundedImage> wallpaperImage;
    engine::Ref<engine::Image> checkmarkImage;
    std::function<void(int)> _onClickAction;
    int _id = 0;

    OSWallpaperTile* Initialize(int id, std::function<void(int)> onClickAction);
    void UpdateDesign(int designLevel, bool isLight);
    void Click();
};
