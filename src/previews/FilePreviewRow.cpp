/*
 * Fills one list row from a name, size and icon, passes its clicks on together with the row's id,
 * and animates the favourite mark and the row's height. StartInit stores the two callbacks and the
 * id that Click and FavouriteClick hand back. Initialize may run again on the same row with
 * another entry. Collapse and CancelCollapse share one tween handle, so a new call on either side
 * stops the animation before it.
 */
#include "previews/FilePreviewRow.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "previews/OSDesktopParts.h"

using engine::Color;

Color FilePreviewRow::PlainColor() const { return _isLight ? Color{0, 0, 0, 30.0f / 255.0f} : Color{1, 1, 1, 20.0f / 255.0f}; }

void FilePreviewRow::Initialize(const std::string& name, const std::string& size, std::shared_ptr<engine::Sprite> kindIcon, bool isLight,
                                bool isFavourite) {
    _isFavourite = isFavourite;
    _isLight = isLight;
    // A colour fade still running for the previous entry would repaint the mark over the colour
    // set below.
    _mark.Kill();
    if (favouriteIcon) OSDesktopParts::Paint(favouriteIcon.Get(), isFavourite ? favouriteColor : PlainColor());
    if (nameText) nameText->SetText(name);
    const bool folder = size == "?";
    if (sizeText) {
        sizeText->Owner()->SetActive(!folder);
        if (!folder) sizeText->SetText(size);
    }
    // A folder has its size text switched off, so its mark moves right to -30; with a size shown
    // it stays at -135.
    if (favouriteIcon) {
        auto& rt = favouriteIcon->Owner()->Transform();
        rt.SetAnchoredPosition({folder ? -30.0f : -135.0f, rt.AnchoredPosition().y});
    }
    if (icon) icon->SetSprite(std::move(kindIcon));
}

FilePreviewRow* FilePreviewRow::StartInit(std::function<void(int)> clickAction, std::function<void(int, bool)> favouriteAction, int id) {
    _clickAction = std::move(clickAction);
    _favouriteAction = std::move(favouriteAction);
    _id = id;
    return this;
}

void FilePreviewRow::Click() {
    if (_clickAction) _clickAction(_id);
}

void FilePreviewRow::FavouriteClick() {
    _isFavourite = !_isFavourite;
    if (auto* mark = favouriteIcon.Get()) {
        // The tween's lambdas hold a Ref, so they do nothing once the image is gone.
        engine::Ref<engine::Image> ref(mark);
        _mark = engine::Tweens::Colour([ref] { return ref ? ref->GetColor() : Color::White(); },
                                       [ref](Color c) {
                                           if (ref) OSDesktopParts::Paint(ref.Get(), c);
                                       },
                                       _isFavourite ? favouriteColor : PlainColor(), 0.25f, mark, mark, "colour")
                    .SetEase(engine::Ease::InOutSine);
    }
    if (_favouriteAction) _favouriteAction(_id, _isFavourite);
}

float FilePreviewRow::CurrentHeight() const { return layout ? layout->PreferredHeight() : Height; }

void FilePreviewRow::SetHeight(float h) {
    if (layout) layout->SetPreferredHeight(h);
    auto& rt = Owner()->Transform();
    rt.SetSizeDelta({rt.SizeDelta().x, h});
}

void FilePreviewRow::Collapse() {
    _collapse.Kill();
    engine::Ref<FilePreviewRow> ref(this);
    auto shrink = engine::Tweens::Float([ref] { return ref ? ref->CurrentHeight() : 0.0f; },
                                        [ref](float h) {
                                            if (ref) ref->SetHeight(h);
                                        },
                                        0.0f, 0.25f, Owner())
                      .SetEase(engine::Ease::InOutSine);
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(shrink);
    sequence.AppendCallback([ref] {
        if (ref) ref->Owner()->SetActive(false);
    });
    // The row is hidden by now, so the jump back to full height is not seen.
    sequence.AppendInterval(0.5f);
    sequence.AppendCallback([ref] {
        if (ref) ref->SetHeight(Height);
    });
    _collapse = sequence;
}

void FilePreviewRow::CancelCollapse() {
    _collapse.Kill();
    // A collapse stopped half-way leaves a partial height, say 20, which goes back to 50. The
    // active state is not touched: a row already hidden stays hidden.
    if (CurrentHeight() != Height) SetHeight(Height);
}
