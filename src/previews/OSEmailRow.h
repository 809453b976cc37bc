#pragma once
// One row of the mock mail's list: title, author, the start of the text and, at app level 3, a
// favourite mark. Its index is handed back at every listing.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class OSEmailApp;

class OSEmailRow : public engine::Component {
public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> title, author, text;
    engine::Ref<engine::Image> favouriteIcon;
    engine::Ref<engine::GameObject> textBlock;
    engine::Color accent{0, 161.0f / 255.0f, 1, 1};
    int id = 0;
    engine::Ref<OSEmailApp> app;
    bool isFavourite = false;
    bool _isLight = true;

    void UpdateDesign(int designLevel, bool isLight, int level);
    void Click();
    void FavouriteClick();
    // The unmarked icon's colour in the current theme.
    engine::Color PlainColor() const;
};
