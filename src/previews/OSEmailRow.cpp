/*
 * Paints one mail row for the current theme and app level and passes its clicks on to the mail
 * app, identified by the row's index. The favourite state is kept here as well and decides the
 * icon's colour, so a repaint and a click agree on it.
 */
#include "previews/OSEmailRow.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSEmailApp.h"

using engine::Color;

Color OSEmailRow::PlainColor() const { return _isLight ? Color{0, 0, 0, 50.0f / 255.0f} : Color{1, 1, 1, 40.0f / 255.0f}; }

void OSEmailRow::UpdateDesign(int designLevel, bool isLight, int level) {
    _isLight = isLight;
    const Color ink = isLight ? Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1} : Color::White();
    if (auto* bg = background.Get()) {
        OSDesktopParts::Paint(bg, isLight ? Color{0, 0, 0, 20.0f / 255.0f} : Color{1, 1, 1, 15.0f / 255.0f});
        bg->SetPixelsPerUnitMultiplier(designLevel == 0 ? 100.0f : 3.0f);
    }
    if (title) title->SetColor(ink);
    if (author) author->SetColor(ink);
    if (text) text->SetColor(Color{ink.r, ink.g, ink.b, 220.0f / 255.0f});
    const bool marks = level >= 3;
    if (auto* icon = favouriteIcon.Get()) {
        icon->Owner()->SetActive(marks);
        // A colour fade started by FavouriteClick may still be running; left alive, it would keep
        // writing over the colour painted next.
        engine::Tweens::Kill(icon);
        OSDesktopParts::Paint(icon, isFavourite ? accent : PlainColor());
    }
    // Only the left edge moves: 40 units make room for the mark, and the bottom offset is kept.
    if (auto* block = textBlock.Get()) block->Transform().SetOffsetMin({marks ? 40.0f : 0.0f, block->Transform().OffsetMin().y});
}

void OSEmailRow::Click() {
    if (auto* a = app.Get()) a->ClickEmail(id);
}

void OSEmailRow::FavouriteClick() {
    // Flipped first, so the fade and the app both get the new state.
    isFavourite = !isFavourite;
    if (auto* icon = favouriteIcon.Get()) {
        engine::Tweens::Kill(icon);
        engine::Tweens::GraphicColor(icon, isFavourite ? accent : PlainColor(), 0.25f).SetEase(engine::Ease::InOutSine);
    }
    if (auto* a = app.Get()) a->Favourite(id, isFavourite, this);
}
