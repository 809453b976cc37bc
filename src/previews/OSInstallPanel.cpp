/*
 * Builds an installer screen of three stacked pages and runs it from the install click, through a
 * timed progress bar, to the installed page. The logo belongs to none of the pages: it sits on the
 * root and moves between per-page positions and sizes while the pages swap. Initialize must supply
 * the title, sprite and gradient, and it also returns a used panel to its first page. The same
 * build serves a live preview or another host; the host's level function, once set, cuts the panel
 * off from the live previews.
 */
#include "previews/OSInstallPanel.h"

#include <array>

#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "previews/MobileOSPreview.h"
#include "previews/MobileOSColorElement.h"
#include "previews/MobileOSText.h"
#include "ui/DeviceParts.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::Ref;
using engine::Tweens;
using engine::Vector2;

namespace {

// Each page carries its own CanvasGroup, so it can be faded as a whole while its GameObject is
// switched on or off separately.
engine::CanvasGroup* Page(GameObject* parent, const char* name) {
    auto* page = DeviceParts::Stretched(parent, name);
    return page->AddComponent<engine::CanvasGroup>();
}

// Themes a part through the host's theming, or the live preview's of the panel's kind.
void Tint(GameObject* o, bool tablet, const OSInstallPanel::Theming* theming, bool textOrIcon, float alpha = 1.0f, bool accent = false,
          bool hasAlpha = true) {
    // With a host, the live preview's colour component is never added, even when the host gives no
    // tint function; the part then keeps the colour it was built with.
    if (theming) {
        if (theming->tint) theming->tint(o, textOrIcon, alpha, accent, hasAlpha);
        return;
    }
    auto* tint = o->AddComponent<MobileOSColorElement>(tablet);
    tint->isTextOrIcon = textOrIcon;
    tint->alphaMultiplier = alpha;
    tint->accentOnNonTransparent = accent;
    tint->hasAlpha = hasAlpha;
}

void Font(engine::Text* label, bool tablet, const OSInstallPanel::Theming* theming) {
    if (!theming) label->Owner()->AddComponent<MobileOSText>(tablet);
    else if (theming->font) theming->font(label);
}

engine::Text* Themed(GameObject* parent, std::string name, std::string_view text, int size, Vector2 at, Vector2 box, bool tablet,
                     const OSInstallPanel::Theming* theming) {
    auto* label = DeviceParts::Label(parent, std::move(name), text, size, at, box);
    Font(label, tablet, theming);
    Tint(label->Owner(), tablet, theming, true);
    return label;
}

// Where the logo stands on the three pages of each design, and how big it is.
struct Look {
    // Indexed by page: 0 install, 1 installing, 2 installed. MoveIcon takes the same index.
    std::array<Vector2, 3> positions, sizes;
    // A cardAlpha of 0 means the design has no card at all, as in the first entry.
    float buttonRadius, cardAlpha;
};
// In design 2, for example, the logo starts 220 wide at (0, 160), shrinks to 80 at (-150, 300)
// while installing, then grows to 260 at (0, 100).
constexpr std::array<Look, OSInstallPanel::Designs> kLooks{{
    {{{{0, 90}, {0, 150}, {0, 60}}}, {{{170, 170}, {120, 120}, {200, 200}}}, 8, 0.0f},
    {{{{0, 120}, {0, 200}, {0, 80}}}, {{{200, 200}, {110, 110}, {230, 230}}}, 24, 0.55f},
    {{{{0, 160}, {-150, 300}, {0, 100}}}, {{{220, 220}, {80, 80}, {260, 260}}}, 40, 0.75f},
    {{{{0, 140}, {0, 40}, {0, 140}}}, {{{240, 240}, {300, 300}, {160, 160}}}, 40, 0.9f},
}};

}  // namespace

OSInstallPanel* OSInstallPanel::Build(GameObject* parent, int level, bool tablet) { return BuildWith(parent, level, tablet, nullptr); }

OSInstallPanel* OSInstallPanel::Build(GameObject* parent, int level, const Theming& theming, std::function<int()> animationLevel,
                                      std::function<void()> finished) {
    // The theming is used only while the parts are built and its address is not kept, so the
    // caller's object need not outlive this call.
    auto* panel = BuildWith(parent, level, false, &theming);
    // A non-empty function is what marks the panel as hosted: Preview() then returns null. An
    // empty one would leave it looking for the live smartphone preview.
    panel->_hostLevel = std::move(animationLevel);
    auto* installed = panel->installedPanel->Owner();
    // The same clamp as in BuildWith, so the button's corners match the design built there: level
    // 7 gives design 3, level -1 gives design 0.
    const Look& look = kLooks[static_cast<std::size_t>(std::clamp(level, 0, Designs - 1))];
    auto* button = DeviceParts::Rounded(installed, "ContinueButton", {0, -260}, {260, 70}, look.buttonRadius);
    button->SetRaycastTarget(true);
    Tint(button->Owner(), false, &theming, true, 1.0f, true);
    auto* label = DeviceParts::Label(button->Owner(), "Label", LanguageController::GetCapString("os_install_continue"), 28, {}, {240, 60});
    Font(label, false, &theming);
    Tint(label->Owner(), false, &theming, false, 1.0f, false, false);
    button->Owner()->AddComponent<engine::Button>()->onClick.AddListener([finished = std::move(finished)] {
        if (finished) finished();
    });
    panel->finishButton = button->Owner();
    return panel;
}

OSInstallPanel* OSInstallPanel::BuildWith(GameObject* parent, int level, bool tablet, const Theming* theming) {
    const Look& look = kLooks[static_cast<std::size_t>(std::clamp(level, 0, Designs - 1))];
    auto* root = DeviceParts::Stretched(parent, "Installer" + std::to_string(level));
    auto* panel = root->AddComponent<OSInstallPanel>();
    panel->tablet = tablet;
    if (look.cardAlpha > 0.0f) {
        auto* card = DeviceParts::Rounded(root, "Card", {0, 40}, {440, 640}, 36);
        Tint(card->Owner(), tablet, theming, false, look.cardAlpha);
    }
    auto* install = Page(root, "InstallPage");
    auto* installing = Page(root, "InstallingPage");
    auto* installed = Page(root, "InstalledPage");
    panel->installPanel = install;
    panel->installingPanel = installing;
    panel->installedPanel = installed;

    Themed(install->Owner(), "Welcome", LanguageController::GetCapString("os_install_welcome"), 24, {0, -40}, {420, 36}, tablet, theming);
    panel->title = Themed(install->Owner(), "Title", "", 40, {0, -90}, {420, 60}, tablet, theming);
    panel->title->SetBestFit(true, 16, 40);
    auto* button = DeviceParts::Rounded(install->Owner(), "InstallButton", {0, -260}, {260, 70}, look.buttonRadius);
    button->SetRaycastTarget(true);
    Tint(button->Owner(), tablet, theming, true, 1.0f, true);
    auto* label = DeviceParts::Label(button->Owner(), "Label", LanguageController::GetCapString("os_install"), 28, {}, {240, 60});
    Font(label, tablet, theming);
    Tint(label->Owner(), tablet, theming, false, 1.0f, false, false);
    // The listener holds a Ref and tests it, so a click that arrives after the panel is gone does
    // nothing.
    button->Owner()->AddComponent<engine::Button>()->onClick.AddListener([ref = Ref<OSInstallPanel>(panel)] {
        if (ref) ref->InstallClick();
    });
    panel->installButton = button->Owner();

    Themed(installing->Owner(), "Installing", LanguageController::GetCapString("os_installing"), 28, {0, -60}, {420, 44}, tablet, theming);
    auto* track = DeviceParts::Rounded(installing->Owner(), "Track", {0, -120}, {320, 14}, 7);
    Tint(track->Owner(), tablet, theming, false, 0.35f);
    // Same place and size as the track, so the fill amount, from 0 to 1, reads as progress along
    // it.
    auto* bar = DeviceParts::Child(installing->Owner(), "Bar", {0, -120}, {320, 14})->AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    Tint(bar->Owner(), tablet, theming, true);
    panel->installProgressBar = bar;

    Themed(installed->Owner(), "Installed", LanguageController::GetCapString("os_installed"), 34, {0, -140}, {420, 50}, tablet, theming);

    // Parented to the root rather than to a page, so the logo stays visible and can glide while
    // one page fades out and the next fades in.
    auto* icon = DeviceParts::Picture(root, "Icon", "", look.positions[0], look.sizes[0]);
    icon->SetPreserveAspect(true);
    icon->Owner()->AddComponent<engine::Gradient>();
    panel->icon = icon;
    panel->logoPositions.assign(look.positions.begin(), look.positions.end());
    panel->logoSizeDeltas.assign(look.sizes.begin(), look.sizes.end());
    // Only the install page starts active. Its title is still empty and the logo has no sprite
    // until Initialize runs.
    installing->Owner()->SetActive(false);
    installed->Owner()->SetActive(false);
    return panel;
}

MobileOSPreview* OSInstallPanel::Preview() const {
    // A panel of another host never reaches a live preview.
    if (_hostLevel) return nullptr;
    return tablet ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS;
}

// The sources are asked in order: the host's function, the live preview of this kind, the shared
// provider, and finally a plain 1.
int OSInstallPanel::AnimationLevel() const {
    if (_hostLevel) return _hostLevel();
    if (auto* preview = Preview()) return preview->animationsLevel;
    return animationLevelProvider ? animationLevelProvider(tablet) : 1;
}

void OSInstallPanel::StopAll() {
    _fill.Kill();
    _moves.Kill();
    _switch.Kill();
    // The page fades are not kept in a handle, so they are killed through their targets. A
    // surviving fade could still switch off a page that Initialize has just shown.
    for (auto* page : {installPanel.Get(), installingPanel.Get(), installedPanel.Get()})
        if (page) Tweens::Kill(page);
}

void OSInstallPanel::OnDestroy() { StopAll(); }

// Takes the logo to the place and size of page `entry`, which must be 0 to 2. A duration of 0 sets
// both at once; otherwise the two tweens are joined and run side by side. A list without exactly
// three entries is skipped, leaving that property as it is.
void OSInstallPanel::MoveIcon(int entry, float duration) {
    if (!icon) return;
    auto& rt = icon->Owner()->Transform();
    const auto e = static_cast<std::size_t>(entry);
    auto seq = Tweens::NewSequence();
    if (logoPositions.size() == 3) {
        if (duration <= 0.0f) rt.SetAnchoredPosition(logoPositions[e]);
        else seq.Join(Tweens::AnchorPos(&rt, logoPositions[e], duration).SetEase(Ease::InOutSine));
    }
    if (logoSizeDeltas.size() == 3) {
        if (duration <= 0.0f) rt.SetSizeDelta(logoSizeDeltas[e]);
        else seq.Join(Tweens::SizeDelta(&rt, logoSizeDeltas[e], duration).SetEase(Ease::InOutSine));
    }
    _moves = seq;
}

void OSInstallPanel::Initialize(const std::string& titleString, std::shared_ptr<engine::Sprite> iconSprite, Color color1, Color color2,
                                float gradientAngle) {
    // A reset stops an install under way: its fill, the icon's moves and the switch to the lock screen.
    StopAll();
    // Lets InstallClick work again; without this a reset panel would ignore its button.
    _installClicked = false;
    if (title) title->SetText(titleString);
    if (icon) {
        icon->SetSprite(std::move(iconSprite));
        auto* g = icon->Owner()->GetComponent<engine::Gradient>();
        // Used without a check, so it relies on the Gradient that BuildWith adds to the icon.
        g->SetColors(color1, color2);
        g->SetAngle(gradientAngle);
    }
    MoveIcon(0, 0.0f);
    if (installProgressBar) installProgressBar->SetFillAmount(0.0f);
    installPanel->Owner()->SetActive(true);
    // An earlier install may have faded this page to 0, so making it active is not enough to show
    // it.
    installPanel->SetAlpha(1.0f);
    installingPanel->Owner()->SetActive(false);
    installedPanel->Owner()->SetActive(false);
}

void OSInstallPanel::InstallClick() {
    // One install for each Initialize: further clicks during or after the run are ignored, so the
    // fill and the page change cannot start twice.
    if (_installClicked) return;
    _installClicked = true;
    installProgressBar->SetFillAmount(0.0f);
    const int level = AnimationLevel();
    auto done = [ref = Ref<OSInstallPanel>(this)] {
        if (ref) ref->InstallFinished();
    };
    if (level == 0) {
        installPanel->Owner()->SetActive(false);
        installingPanel->Owner()->SetActive(true);
        installingPanel->SetAlpha(1.0f);
        // The fill's completion is what leads to InstallFinished, so killing `_fill` also cancels
        // the rest of the install.
        _fill = Tweens::FillAmount(installProgressBar.Get(), 1.0f, 3.0f).SetEase(Ease::Linear).OnComplete(done);
        MoveIcon(1, 0.0f);
    } else if (level == 1 || level == 2) {
        // The page is switched off only once its fade has ended; doing it at once would cut the
        // fade short.
        Tweens::Fade(installPanel.Get(), 0.0f, 0.25f).SetEase(Ease::InOutSine).OnComplete([page = Ref<engine::CanvasGroup>(installPanel)] {
            if (page) page->Owner()->SetActive(false);
        });
        installingPanel->Owner()->SetActive(true);
        installingPanel->SetAlpha(0.0f);
        Tweens::Fade(installingPanel.Get(), 1.0f, 0.25f).SetEase(Ease::InOutSine);
        // The delay lets the pages cross-fade first. 0.25 s of delay plus 2.75 s of fill makes 3
        // s, as long as the unanimated level takes.
        _fill = Tweens::FillAmount(installProgressBar.Get(), 1.0f, 2.75f).SetDelay(0.25f).SetEase(Ease::InOutSine).OnComplete(done);
        MoveIcon(1, 0.25f);
    }
}

void OSInstallPanel::InstallFinished() {
    // Asked again rather than remembered from the click, so a level changed during the fill
    // already applies to this page change.
    const int level = AnimationLevel();
    if (level == 0) {
        installingPanel->Owner()->SetActive(false);
        installedPanel->Owner()->SetActive(true);
        installedPanel->SetAlpha(1.0f);
        MoveIcon(2, 0.0f);
    } else if (level == 1 || level == 2) {
        Tweens::Fade(installingPanel.Get(), 0.0f, 0.25f).OnComplete([page = Ref<engine::CanvasGroup>(installingPanel)] {
            if (page) page->Owner()->SetActive(false);
        });
        installedPanel->Owner()->SetActive(true);
        installedPanel->SetAlpha(0.0f);
        Tweens::Fade(installedPanel.Get(), 1.0f, 0.25f);
        MoveIcon(2, 0.25f);
    }
    auto seq = Tweens::NewSequence();
    seq.AppendInterval(1.0f);
    // The preview is looked up when the second has passed, not when the wait begins. For a hosted
    // panel it is null, so nothing follows until the continue button is clicked.
    seq.AppendCallback([ref = Ref<OSInstallPanel>(this)] {
        if (!ref) return;
        if (auto* preview = ref->Preview()) preview->ClickPreviewTypeButton(1);
    });
    // Kept so that StopAll can cancel the pending switch during that second.
    _switch = seq;
}
