/*
 * Runs the login step of a panel: a press swaps the button for a loading display, and 2.5 s later
 * the shell's ClickLogIn() is called. Initialize() returns the panel to its unpressed state, and
 * Click() takes the animated or the plain path by the shell's animations level, counting a missing
 * shell as level 0. Both paths end in the same timer, so the login comes even when the loading
 * images are not set. StopAll() ends what a press has started, for a reset as well as for
 * destruction.
 */
#include "previews/OSLogInPanel.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "previews/OSPreview.h"

using engine::Ease;
using engine::Tweens;

void OSLogInPanel::StopAll() {
    _steps.Kill();
    _spin.Kill();
    _login.Kill();
    // Click() keeps no handle for the fades and fills, so they are stopped by their target.
    if (buttonCg) Tweens::Kill(buttonCg.Get());
    if (progressBarBg) Tweens::Kill(progressBarBg.Get());
    if (progressBar) Tweens::Kill(progressBar.Get());
    if (loadingCircle) Tweens::Kill(&loadingCircle->Owner()->Transform());
}

void OSLogInPanel::OnDestroy() { StopAll(); }

void OSLogInPanel::Initialize() {
    // A timer still pending from an earlier press would log in after the reset, so it goes first.
    StopAll();
    _clicked = false;
    if (buttonCg) {
        buttonCg->Owner()->SetActive(true);
        buttonCg->SetAlpha(1.0f);
        buttonCg->SetInteractable(true);
    }
    if (loadingCircle) loadingCircle->Owner()->SetActive(false);
    if (progressBarBg) progressBarBg->Owner()->SetActive(false);
    if (progressBar) progressBar->SetFillAmount(0.0f);
}

void OSLogInPanel::Click() {
    // One login per visit of the page: a second press while it loads does nothing.
    if (_clicked) return;
    _clicked = true;
    auto* shell = OSPreview::Instance;
    const int level = shell ? shell->animationsLevel : 0;
    if (buttonCg) buttonCg->SetInteractable(false);
    if (level > 0) {
        if (buttonCg) Tweens::Fade(buttonCg.Get(), 0.0f, 0.25f).SetEase(Ease::InOutQuad);
        if (loadingType == LoadingType::ProgressBar) {
            if (progressBarBg) {
                progressBarBg->Owner()->SetActive(true);
                progressBarBg->SetColor(progressBarBgColor.WithAlpha(0.0f));
                Tweens::GraphicColor(progressBarBg.Get(), progressBarBgColor, 0.25f).SetDelay(0.15f).SetEase(Ease::InOutQuad);
            }
            if (progressBar) {
                progressBar->SetFillAmount(0.0f);
                // The 0.4 s delay and 2 s of filling end at 2.4 s, just before the login.
                Tweens::FillAmount(progressBar.Get(), 1.0f, 2.0f).SetDelay(0.4f).SetEase(Ease::InOutQuad);
            }
        } else if (loadingCircle) {
            auto& rt = loadingCircle->Owner()->Transform();
            loadingCircle->Owner()->SetActive(true);
            rt.SetRotation(0.0f);
            // 0.25 s growing, 2 s at full size and 0.25 s shrinking make up the 2.5 s of the login
            // timer.
            auto seq = Tweens::NewSequence();
            seq.Append(Tweens::Scale(&rt, 1.0f, 0.25f).SetEase(Ease::InOutQuad));
            seq.AppendInterval(2.0f);
            seq.Append(Tweens::Scale(&rt, 0.0f, 0.25f).SetEase(Ease::InOutQuad));
            _steps = seq;
            _spin = Tweens::Rotate(&rt, -1400.0f, 3.0f).SetRelative().SetEase(Ease::InOutQuad);
        }
    } else {
        if (buttonCg) buttonCg->SetAlpha(0.0f);
        if (loadingType == LoadingType::ProgressBar) {
            if (progressBarBg) {
                progressBarBg->Owner()->SetActive(true);
                progressBarBg->SetColor(progressBarBgColor);
            }
            if (progressBar) {
                progressBar->SetFillAmount(0.0f);
                Tweens::FillAmount(progressBar.Get(), 1.0f, 2.5f).SetEase(Ease::Linear);
            }
        } else if (loadingCircle) {
            auto& rt = loadingCircle->Owner()->Transform();
            loadingCircle->Owner()->SetActive(true);
            rt.SetRotation(0.0f);
            // An animated run ends with the circle at scale 0, so the plain path has to restore
            // it.
            rt.SetLocalScale({1, 1});
            _spin = Tweens::Rotate(&rt, -1400.0f, 3.0f).SetRelative().SetEase(Ease::Linear);
        }
    }
    auto seq = Tweens::NewSequence();
    seq.AppendInterval(2.5f);
    seq.AppendCallback([] {
        if (auto* s = OSPreview::Instance) s->ClickLogIn();
    });
    _login = seq;
}
