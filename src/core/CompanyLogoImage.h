#pragma once
// A company logo on any screen: when it starts, the image on its object shows the current slot's logo.
#include <memory>

#include "core/Data.h"
#include "engine/Component.h"
#include "engine/Sprite.h"

class CompanyLogoImage : public engine::Component {
public:
    void Start() override;

    // The picture of a logo: a built-in one from sprites/logos (the first for an index outside the set),
    // a rival's from sprites/rivals, or the slot's gallery picture.
    static std::shared_ptr<engine::Sprite> SpriteOf(const Data::Logo& logo);
    static constexpr int BuiltInLogoCount = 10;
};
