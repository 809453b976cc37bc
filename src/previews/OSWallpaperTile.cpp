/*
 * Shows one wallpaper in the picker and reports clicks by its id. Initialize takes the sprite from
 * the shell's wallpaper list and stores the callback, while UpdateDesign later sets the theme's
 * colour and the corner radius.
 */
#include "previews/OSWallpaperTile.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "previews/OSPreview.h"

OSWallpaperTile* OSWallpaperTile::Initialize(int id, std::function<void(int)> onClickAction) {
    _id = id;
    _onClickAction = std::move(onClickAction);
    auto* shell = OSPreview::Instance;
    // An id outside the list leaves the sprite alone but is still stored and passed to the
    // callback.
    if (shell && wallpaperImage && id >= 0 && static_cast<std::size_t>(id) < shell->wallpapers.size())
        wallpaperImage->SetSprite(shell->wallpapers[static_cast<std::size_t>(id)].sprite);
    return this;
}

void OSWallpaperTile::UpdateDesign(int designLevel, bool isLight) {
    auto* shell = OSPreview::Instance;
    if (shell && wallpaperImage && _id >= 0 && static_cast<std::size_t>(_id) < shell->wallpapers.size()) {
        const auto& w = shell->wallpapers[static_cast<std::size_t>(_id)];
        wallpaperImage->SetColor(isLight ? w.lightThemeDefaultColor : w.darkThemeDefaultColor);
    }
    // Design level 0 has square corners; higher levels use a radius of 12.
    if (wallpaperMask) wallpaperMask->SetRadius(designLevel > 0 ? 12.0f : 0.0f);
}

void OSWallpaperTile::Click() {
    if (_onClickAction) _onClickAction(_id);
}
