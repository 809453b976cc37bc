/*
 * Runs one app window of the desktop preview: its look, its showing and hiding, and its
 * full-screen switch. Opening styles and places the window once through SetAppDesign, which hands
 * the look to SetWindowDesign and then tells the listeners; Activate and HideApp handle visibility
 * separately. Closing clears the styled mark, so the next opening starts afresh. The design
 * levels, theme and animation level come from the preview, while the full-screen flag decides
 * corners, dragging and safe areas.
 */
#include "previews/OSApp.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "previews/OSAppDrag.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"
#include "previews/OSPreviewAppSafeArea.h"

using engine::Color;
using engine::Ease;
using engine::Tweens;
using engine::Vector2;

namespace {
// Pixels-per-unit multipliers for the body: the large one gives square corners, the small one
// rounded ones.
constexpr float kSquare = 100.0f, kRounded = 3.0f;
const Color kDefaultText{0.2f, 0.2f, 0.2f, 1.0f};

void Show(const engine::Ref<engine::Image>& image, bool shown) {
    if (image) image->Owner()->SetActive(shown);
}
void Paint(const engine::Ref<engine::Image>& image, std::shared_ptr<engine::Sprite> sprite, Color color) {
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
}
}  // namespace

engine::RectTransform& OSApp::Rect() { return Transform(); }

float OSApp::BodyCornerScale() const { return backgroundImage ? backgroundImage->PixelsPerUnitMultiplier() : kSquare; }

// The tweens point into this window, so they are stopped before it goes.
void OSApp::OnDestroy() {
    _scale.Kill();
    _corner.Kill();
    _rect.Kill();
}

// Repeated calls only set the active flag, so an open window keeps its place. Without a preview
// the window stays unstyled and a later call tries again.
void OSApp::OpenApp() {
    active = true;
    if (!_inited && osPreview) SetAppDesign(osPreview->windowDesignLevel, osPreview->appsDesignLevel, osPreview->isLight, true);
}

// With changePosition the window also leaves full screen and gets its default size and a new
// place; without it only the look changes. Listeners are invoked in both cases, after the styling.
void OSApp::SetAppDesign(int w, int a, bool light, bool changePosition) {
    _inited = true;
    if (changePosition) {
        _isFullScreen = false;
        if (dragComponent) dragComponent->SetEnabled(true);
        for (auto& area : safeAreas)
            if (area) area->ResetSafeArea(0.0f);
        // A full-screen tween still running would overwrite the anchored place and size set below.
        _rect.Kill();
        auto& rect = Rect();
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetSizeDelta(WindowSize);
        auto& random = engine::Random::Instance();
        // Offsets from the parent's centre, up to 300 units sideways and 75 up or down, so windows
        // do not all open on one spot.
        const int x = random.RangeExclusive(-300, 300);
        const int y = random.RangeExclusive(-75, 75);
        rect.SetAnchoredPosition({static_cast<float>(x), static_cast<float>(y)});
    }
    SetWindowDesign(w, a, light, osPreview ? osPreview->font : std::string("Sans"), 0);
    OnAppOpenedAction.Invoke(a, light);
}

// A duration of zero or less applies the scale at once and ignores the delay. Any earlier corner
// tween is stopped first, or it would go on changing the same images.
void OSApp::SetCornerScale(float scale, float duration, float delay) {
    _corner.Kill();
    if (duration <= 0.0f) {
        if (backgroundImage) backgroundImage->SetPixelsPerUnitMultiplier(scale);
        for (auto& image : backgroundRoundedImages)
            if (image) image->SetPixelsPerUnitMultiplier(scale);
        return;
    }
    auto seq = Tweens::NewSequence();
    if (delay > 0.0f) seq.AppendInterval(delay);
    if (backgroundImage) seq.Join(Tweens::PixelsPerUnit(backgroundImage.Get(), scale, duration).SetDelay(delay));
    for (auto& image : backgroundRoundedImages)
        if (image) seq.Join(Tweens::PixelsPerUnit(image.Get(), scale, duration).SetDelay(delay));
    _corner = seq;
}

// Applies window style w and app style a from scratch. The order matters: the theme colours of
// step 4 replace button colours from step 1, and step 5 works on the body colour that step 4 has
// just set.
void OSApp::SetWindowDesign(int w, int a, bool light, const std::string& f, int) {
    // 1. Chrome by window style.
    float corner = kSquare;
    if (w <= 0) {
        Paint(closeButton, close1Sprite, redColor1);
        Show(hideButton, false);
        Show(fullScreenButton, false);
    } else if (w <= 3) {
        // Styles 1 and 2 are square in every state; style 3, like those above it, is rounded only
        // while windowed, since a full-screen body reaches the edges.
        if (w == 3 && !_isFullScreen) corner = kRounded;
        // Each button gets its own colour back here, so only the picture changes; the ink colour
        // follows in step 4.
        Paint(closeButton, closeSprite, closeButton ? closeButton->GetColor() : Color::Black());
        Paint(hideButton, hideSprite, hideButton ? hideButton->GetColor() : Color::Black());
        Paint(fullScreenButton, fullScreenSprite, fullScreenButton ? fullScreenButton->GetColor() : Color::Black());
        Show(hideButton, true);
        Show(fullScreenButton, true);
    } else {
        if (!_isFullScreen) corner = kRounded;
        Paint(closeButton, circleSprite, redColor);
        Paint(hideButton, circleSprite, yellowColor);
        Paint(fullScreenButton, circleSprite, greenColor);
        Show(hideButton, true);
        Show(fullScreenButton, true);
    }
    Show(closeButton, true);
    // 2. Rounded pictures share the body's corners.
    SetCornerScale(corner, 0.0f, 0.0f);
    // 3. The drop shadow of the richest styles.
    if (shadow) shadow->SetActive(w > 4);
    // 4. Colours of the theme.
    const Color ink = light ? Color::Black() : Color::White();
    if (backgroundImage) backgroundImage->SetColor(light ? lightBgColor : darkBgColor);
    if (windowTopPanel) windowTopPanel->SetColor(light ? lightTopColor : darkTopColor);
    if (windowTitle) windowTitle->SetColor(ink);
    // The limits keep the red of style 0 and the coloured circles of styles 4 and up from being
    // painted over.
    if (w >= 1 && w <= 3)
        for (auto* button : {closeButton.Get(), hideButton.Get(), fullScreenButton.Get()})
            if (button) button->SetColor(ink);
    // Images and colours pair by index; an image beyond the end of the colour list keeps the
    // colour it has.
    for (std::size_t i = 0; i < themeImages.size(); ++i) {
        const auto& colors = light ? themeLightColors : themeDarkColors;
        if (themeImages[i] && i < colors.size()) OSDesktopParts::Paint(themeImages[i].Get(), colors[i]);
    }
    for (std::size_t i = 0; i < themeTexts.size(); ++i) {
        const auto& colors = light ? themeTextLightColors : themeTextDarkColors;
        if (themeTexts[i] && i < colors.size()) themeTexts[i]->SetColor(colors[i]);
    }
    // In the light theme, app style 0 gets black, while other styles get dark grey with the text's
    // own alpha kept.
    for (auto& text : themeDefaultTexts) {
        if (!text) continue;
        if (!light) text->SetColor(Color::White());
        else if (a != 0) text->SetColor(kDefaultText.WithAlpha(text->GetColor().a));
        else text->SetColor(Color::Black());
    }
    // 5. Glassy bodies above style 1.
    if (w > 1 && backgroundImage) {
        // Step 4 resets the body colour on each call, so the reduction does not add up: an alpha
        // of 1 becomes 0.85 however often the design is applied.
        const Color body = backgroundImage->GetColor();
        backgroundImage->SetColor(body.WithAlpha(body.a - 0.15f));
    }
    // 6. Pictures and corners of the app style.
    const auto& sprites = a == 0 ? designLevel1Sprites : a == 1 ? designLevel2Sprites : designLevel3Sprites;
    for (std::size_t i = 0; i < designLevelImages.size(); ++i)
        if (designLevelImages[i] && i < sprites.size()) designLevelImages[i]->SetSprite(sprites[i]);
    const auto& scales = a == 0 ? level1PixelsPerUnit : a == 1 ? level2PixelsPerUnit : level3PixelsPerUnit;
    for (std::size_t i = 0; i < roundedCornerImages.size(); ++i)
        if (roundedCornerImages[i] && i < scales.size()) roundedCornerImages[i]->SetPixelsPerUnitMultiplier(scales[i]);
    // 7. Soft shadows inside the window.
    for (auto& s : shadows)
        if (s) s->SetActive(a > 1);
    // 8. The design font.
    for (auto& text : fontTexts)
        if (text) text->SetFont(f);
}

void OSApp::Activate(bool anim) {
    auto& rt = Transform();
    if (!anim) {
        // A hide in progress ends by switching the object off, so its tweens are stopped before
        // the window is shown.
        _scale.Kill();
        if (canvasGroup) Tweens::Kill(canvasGroup.Get());
        Owner()->SetActive(true);
        if (canvasGroup) canvasGroup->SetAlpha(1.0f);
        rt.SetLocalScale({1, 1});
        return;
    }
    if (Owner()->ActiveSelf()) return;
    Owner()->SetActive(true);
    const int state = osPreview ? osPreview->safeAreaState : 0;
    // Safe areas are laid out again for the current state: none in a window, the device's own for
    // state 2, and the full-screen one otherwise.
    for (auto& area : safeAreas) {
        if (!area) continue;
        if (!_isFullScreen) area->ResetSafeArea(0.0f);
        else if (state == 2) area->UpdateDeviceSafeArea(0.0f);
        else area->UpdateSafeAreaFullScreen(0.0f);
    }
    const int level = osPreview ? osPreview->animationsLevel : 0;
    if (canvasGroup) Tweens::Kill(canvasGroup.Get());
    // Level 0 shows the window at once, level 1 grows it from nothing, and level 2 grows and fades
    // it in together.
    if (level == 0) {
        if (canvasGroup) canvasGroup->SetAlpha(1.0f);
        rt.SetLocalScale({1, 1});
    } else if (level == 1) {
        if (canvasGroup) canvasGroup->SetAlpha(1.0f);
        rt.SetLocalScale({0, 0});
        _scale = Tweens::Scale(&rt, 1.0f, 0.25f).SetEase(Ease::OutQuad);
    } else if (level == 2) {
        rt.SetLocalScale({0, 0});
        _scale = Tweens::Scale(&rt, 1.0f, 0.25f).SetEase(Ease::OutQuad);
        if (canvasGroup) {
            canvasGroup->SetAlpha(0.0f);
            Tweens::Fade(canvasGroup.Get(), 1.0f, 0.25f).SetEase(Ease::InOutQuad);
        }
    }
}

void OSApp::HideApp() {
    if (!Owner()->ActiveSelf() || !osPreview) return;
    const int level = osPreview->animationsLevel;
    auto& rt = Transform();
    // The tween may finish after the window is gone, so the callbacks hold this reference and test
    // it.
    engine::Ref<engine::GameObject> object(Owner());
    if (level == 0) {
        _scale.Kill();
        Owner()->SetActive(false);
    } else if (level == 1) {
        _scale = Tweens::Scale(&rt, 0.0f, 0.25f).SetEase(Ease::InQuad).OnComplete([object] {
            if (object) object->SetActive(false);
        });
    } else if (level == 2) {
        _scale = Tweens::Scale(&rt, 0.0f, 0.25f).SetEase(Ease::InQuad);
        // At level 2 the fade carries the switch-off; it lasts as long as the shrink, so both are
        // seen to the end.
        if (canvasGroup)
            Tweens::Fade(canvasGroup.Get(), 0.0f, 0.25f).SetEase(Ease::InOutQuad).OnComplete([object] {
                if (object) object->SetActive(false);
            });
    }
}

void OSApp::CloseApp() {
    active = false;
    _inited = false;
    // A blocked close keeps place and size, and invokes the opened listeners through SetAppDesign
    // instead of the closed ones.
    if (blockClose) {
        if (osPreview) SetAppDesign(osPreview->windowDesignLevel, osPreview->appsDesignLevel, osPreview->isLight, false);
        // The window is restyled in place and stays open: it counts as open again.
        active = true;
    } else {
        HideApp();
        OnAppClosedAction.Invoke();
    }
    // The block serves for one close only; the next one hides the window unless it is set again.
    blockClose = false;
}

// Switches between window and full screen, stopping the previous resize first so that quick clicks
// do not leave two tweens on one rectangle.
void OSApp::FullScreenClick() {
    _isFullScreen = !_isFullScreen;
    auto& rect = Rect();
    const int w = osPreview ? osPreview->windowDesignLevel : 0;
    const int state = osPreview ? osPreview->safeAreaState : 0;
    _rect.Kill();
    if (_isFullScreen) {
        // Kept for the way back, before the anchors change.
        _startPos = rect.AnchoredPosition();
        // Anchored to the whole parent with the same place and size, so nothing jumps.
        const Vector2 min = rect.OffsetMin(), max = rect.OffsetMax();
        const Vector2 parent = rect.Owner()->Parent() ? rect.Owner()->Parent()->Transform().Size() : Vector2{1600, 900};
        rect.SetAnchors({0, 0}, {1, 1});
        // Offsets now count from the parent's corners instead of its centre. A centred 800 x 500
        // window in a 1600 x 900 parent goes from min (-400, -250) to (400, 200) and from max
        // (400, 250) to (-400, -200), the same rectangle; the tweens then bring both to zero.
        rect.SetOffsetMin({min.x + parent.x * 0.5f, min.y + parent.y * 0.5f});
        rect.SetOffsetMax({max.x - parent.x * 0.5f, max.y - parent.y * 0.5f});
        auto seq = Tweens::NewSequence();
        seq.Join(Tweens::OffsetMin(&rect, {0, 0}, 0.25f).SetEase(Ease::InOutQuad));
        seq.Join(Tweens::OffsetMax(&rect, {0, 0}, 0.25f).SetEase(Ease::InOutQuad));
        _rect = seq;
        // Styles up to 2 are already square and need no corner change in either direction.
        if (w > 2) SetCornerScale(kSquare, 0.1f, 0.0f);
        for (auto& area : safeAreas) {
            if (!area) continue;
            if (state == 2) area->UpdateDeviceSafeArea(0.25f);
            else area->UpdateSafeAreaFullScreen(0.25f);
        }
    } else {
        const Vector2 screen = osPreview ? osPreview->Transform().SizeDelta() : Vector2{1600, 900};
        // Centre anchors return first, at the preview's full size, so the shrink to WindowSize
        // starts from the filled screen.
        rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect.SetAnchoredPosition({0, 0});
        rect.SetSizeDelta(screen);
        auto seq = Tweens::NewSequence();
        seq.Join(Tweens::SizeDelta(&rect, WindowSize, 0.25f).SetEase(Ease::InOutQuad));
        seq.Join(Tweens::AnchorPos(&rect, _startPos, 0.25f).SetEase(Ease::InOutQuad));
        _rect = seq;
        for (auto& area : safeAreas)
            if (area) area->ResetSafeArea(0.25f);
        if (w > 2) SetCornerScale(kRounded, 0.1f, 0.15f);
    }
    // A full-screen window must not be dragged off its edges.
    if (dragComponent) dragComponent->SetEnabled(!_isFullScreen);
}

void OSApp::OnPointerDown(engine::PointerEventData&) {
    if (auto* shell = osPreview.Get()) {
        // Pressing the window moves it to the preview's sibling index for apps; the layout
        // callback runs afterwards, so it sees the new order.
        Owner()->SetSiblingIndex(static_cast<std::size_t>(shell->appSiblingIndex));
        if (shell->onLayoutChanged) shell->onLayoutChanged();
    }
}
