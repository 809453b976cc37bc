/*
 * Turns a logo description into a sprite and shows the current slot's logo on the image beside it.
 * The logo is read once, at Start, so a later change does not reach an image already started.
 */
#include "core/CompanyLogoImage.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Image.h"

void CompanyLogoImage::Start() {
    if (auto* image = Owner()->GetComponent<engine::Image>()) image->SetSprite(SpriteOf(Data::LogoSprite));
}

std::shared_ptr<engine::Sprite> CompanyLogoImage::SpriteOf(const Data::Logo& logo) {
    switch (logo.source) {
        case Data::Logo::Source::File:
            if (logo.png) {
                // Missing or undecodable picture bytes leave the switch and end at the default
                // logo.
                if (auto sprite = engine::Sprite::FromImageBytes(*logo.png)) return sprite;
            }
            break;
        case Data::Logo::Source::Rival:
            // Valid indexes run from 0 to Companies - 1; others fall through to logo-0.
            if (logo.index >= 0 && logo.index < Data::Companies)
                return engine::Sprite::Load("sprites/rivals/rival-" + std::to_string(logo.index));
            break;
        case Data::Logo::Source::BuiltIn:
            if (logo.index >= 0 && logo.index < BuiltInLogoCount)
                return engine::Sprite::Load("sprites/logos/logo-" + std::to_string(logo.index));
            break;
    }
    return engine::Sprite::Load("sprites/logos/logo-0");
}
