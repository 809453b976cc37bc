/*
 * Fills a list row, restyles it to the current design and plays install and removal as tweens
 * alone. The row's flag flips when an install starts, not when it ends, and the store is told by
 * id at the same moment, so the animation carries no state. Both clicks then relink the keys,
 * because the control to the right of the row depends on that flag.
 */
#include "previews/OSAppStoreAppRow.h"

#include <charconv>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "previews/OSAppStore.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"
#include "ui/Fade.h"

using engine::Color;

std::string OSAppStoreAppRow::RatingText(float rating) {
    char buffer[32];
    // to_chars gives the shortest digits that read back as the same float and writes no
    // terminator, so the string is built from the two pointers.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, rating);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void OSAppStoreAppRow::Initialize(int id, const std::string& titleText, const std::string& addInfo, float rating,
                                  std::shared_ptr<engine::Sprite> iconSprite, const std::string& priceText, int designLevel, bool isLight, int appLevel) {
    _id = id;
    _addInfo = addInfo;
    _rating = rating;
    if (title) title->SetText(titleText);
    if (icon) icon->SetSprite(std::move(iconSprite));
    if (price) price->SetText(priceText);
    // The installed flag is not reset here; the key links follow whatever it already holds.
    LinkKeys();
    UpdateDesign(designLevel, isLight, appLevel);
}

void OSAppStoreAppRow::LinkKeys() {
    if (!rowButton) return;
    engine::Button* next = _downloaded ? openControl.Get() : buyControl.Get();
    rowButton->Nav().right = engine::Ref<engine::Selectable>(next);
}

// Can be called again alone on a design change, since the row keeps the info text and rating it
// was given.
void OSAppStoreAppRow::UpdateDesign(int designLevel, bool isLight, int appLevel) {
    if (additionalInfo)
        additionalInfo->SetText(appLevel > 2 ? _addInfo + " • " + RatingText(_rating) + "★" : _addInfo);
    // A larger multiplier draws sliced corners smaller, so 100 leaves them all but square.
    if (background) background->SetPixelsPerUnitMultiplier(designLevel == 0 ? 100.0f : 2.0f);
    if (icon) icon->SetRadius(designLevel == 1 || designLevel == 2 ? 12.0f : 0.0f);
    const std::string font = OSPreview::Instance ? OSPreview::Instance->font : std::string("Sans");
    const Color ink = OSAppStore::TitleColor(designLevel, isLight);
    Color soft = ink;
    soft.a = designLevel == 0 ? 1.0f : 200.0f / 255.0f;
    if (title) {
        title->SetFont(font);
        title->SetColor(ink);
    }
    if (additionalInfo) {
        additionalInfo->SetFont(font);
        additionalInfo->SetColor(soft);
    }
    if (price) price->SetFont(font);
    if (background) OSDesktopParts::Paint(background.Get(), isLight ? Color{0, 0, 0, 20.0f / 255.0f} : Color{1, 1, 1, 20.0f / 255.0f});
}

void OSAppStoreAppRow::DownloadAppClick() {
    if (_downloaded) return;
    _downloaded = true;
    if (auto* store = OSAppStore::Instance) store->SetDownloaded(_id, true);
    LinkKeys();
    if (buyButton) ui::Fade::Out(buyButton.Get(), 0.25f);
    if (progressBackground) {
        progressBackground->Owner()->SetActive(true);
        Color c = progressBackground->GetColor();
        c.a = 0;
        progressBackground->SetColor(c);
        // The background takes 0.25 s in, 2.25 s held and 0.25 s out, which ends at 2.75 s, the
        // delay before the installed buttons appear. The bar fills from 0.25 to 2.25 s and fades
        // from 2.5 to 2.75 s. A change to one of these times has to be carried to the others.
        auto fade = engine::Tweens::NewSequence();
        fade.Append(engine::Tweens::GraphicAlpha(progressBackground.Get(), 0.2f, 0.25f));
        fade.AppendInterval(2.25f);
        fade.Append(engine::Tweens::GraphicAlpha(progressBackground.Get(), 0.0f, 0.25f));
    }
    if (progressBar) {
        progressBar->Owner()->SetActive(true);
        progressBar->SetFillAmount(0);
        Color c = progressBar->GetColor();
        c.a = 1;
        progressBar->SetColor(c);
        engine::Tweens::FillAmount(progressBar.Get(), 1.0f, 2.0f).SetDelay(0.25f).SetEase(engine::Ease::InOutSine);
        engine::Tweens::GraphicAlpha(progressBar.Get(), 0.0f, 0.25f).SetDelay(2.5f);
    }
    if (installedButtons) ui::Fade::In(installedButtons.Get(), 0.25f, 2.75f);
}

void OSAppStoreAppRow::DeleteAppClick() {
    _downloaded = false;
    if (auto* store = OSAppStore::Instance) store->SetDownloaded(_id, false);
    LinkKeys();
    if (installedButtons) ui::Fade::Out(installedButtons.Get(), 0.25f);
    if (progressBar) {
        // Killed before the reset, as a fill tween still running would write over the zero.
        engine::Tweens::Kill(progressBar.Get());
        progressBar->SetFillAmount(0);
    }
    if (buyButton) ui::Fade::In(buyButton.Get(), 0.25f);
}

void OSAppStoreAppRow::AppClick() {
    if (auto* store = OSAppStore::Instance) store->OpenAppInfo(_id);
}
