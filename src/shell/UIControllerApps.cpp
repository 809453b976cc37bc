// The desktop's app table: opening with the zoom or the fade, nesting one level, closing, and the
// long press on a taskbar button.
#include <algorithm>

#include "core/Animations.h"
#include "ui/Fade.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedMask.h"
#include "engine/Tween.h"
#include "shell/App.h"
#include "shell/UIController.h"

namespace shell {

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;
// Length of the lock put in _appDelay by a zoom open and by a close; OpenApp and CloseApp return
// at once while it is above zero. It is longer than the 0.25 zooms, so neither starts on a window
// that the other is still moving.
constexpr float Delay = 0.5f;
}  // namespace

// The app's own appID is its index in the table. The table never grows here: an ID outside it is
// logged and dropped, and a second app with the same ID replaces the first.
void UIController::RegisterApp(App* app) {
    if (!app) return;
    if (app->appID < 0 || app->appID >= static_cast<int>(apps.size())) {
        CustomDebug::LogError("App slot out of range: " + std::to_string(app->appID));
        return;
    }
    apps[static_cast<size_t>(app->appID)] = app;
}

// A slot outside the table gives null, as does an empty entry, so callers can pass openedApp or a
// pressed slot unchecked but must test the result.
App* UIController::GetApp(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(apps.size())) return nullptr;
    return apps[static_cast<size_t>(slot)].Get();
}

engine::Image* UIController::TaskbarPing(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(taskbarPings.size())) return nullptr;
    return taskbarPings[static_cast<size_t>(slot)].Get();
}

engine::Image* UIController::TaskbarButton(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(taskbarButtons.size())) return nullptr;
    return taskbarButtons[static_cast<size_t>(slot)].Get();
}

void UIController::Pause(bool open) {
    if (auto* clock = TimeController::Instance()) clock->Panel(open);
}

void UIController::SetMenuCanvases(bool enabled) {
    for (auto& canvas : menuCanvases)
        if (auto* c = canvas.Get()) c->SetEnabled(enabled);
}

// Either object may be null and is then left out of its list. With no Animations instance the same
// lists and change go to InvokeChange, so the switch is still asked for without the transition.
void UIController::Black(engine::GameObject* activate, engine::GameObject* deactivate, std::function<void()> change) {
    std::vector<engine::GameObject*> on, off;
    if (activate) on.push_back(activate);
    if (deactivate) off.push_back(deactivate);
    if (Animations::Instance()) Animations::Instance()->BlackTransition(on, off, std::move(change));
    else Animations::InvokeChange(on, off, change);
}

void UIController::OpenApp(int slot) {
    App* app = GetApp(slot);
    if (!app || _appDelay > 0.0f) return;
    if (appOpened && openedApp == slot) return;  // the app already shown
    // Without a taskbar button there is nothing to zoom from: such an app opens behind the fade.
    if (Data::GetBoolSetting("disable_app_open_animation", false) || !TaskbarButton(slot)) {
        // This has to come before any state is changed: OpenMarketApp does its own bookkeeping,
        // and with openedApp already set to this slot it would take the app for shown and return.
        OpenMarketApp(slot);
        return;
    }
    // With app 2 open, opening 5 leaves openAppOnClose at 2 and openedApp at 5; opening 7 is then
    // refused until CloseApp has put 2 back and reset openAppOnClose to -1.
    if (appOpened) {
        if (openAppOnClose != -1) return;  // one level of nesting only
        openAppOnClose = openedApp;
    } else {
        openAppOnClose = -1;
        appOpened = true;
    }
    app->ClosePing();
    openedApp = slot;
    _fromMarket = false;

    auto* window = app->canvas.Get();
    if (window) window->SetActive(true);
    app->Open();

    if (window) {
        auto& rect = window->Transform();
        engine::Tweens::Kill(&rect);
        // Alpha must be 0 before FollowOpen starts, because that routine follows the window only
        // while alpha is below 1.
        if (auto* group = app->canvasGroup.Get()) group->SetAlpha(0.0f);
        rect.SetLocalScale({0.1f, 0.1f});
        if (auto* button = TaskbarButton(slot)) button->SetEnabled(false);
        // Stretched anchors come first, since the 900 by 900 size is set relative to them. At
        // scale 0.1 the window starts about 90 units wide on the taskbar button, and bringing both
        // offsets to 0 then makes it fill its parent.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeWithCurrentAnchors(0, 900.0f);
        rect.SetSizeWithCurrentAnchors(1, 900.0f);
        if (auto* button = TaskbarButton(slot)) rect.SetWorldPosition(button->Transform().WorldPosition());
        if (auto* mask = app->softMask.Get()) mask->SetEnabled(true);
        if (auto* clip = app->rectMask2D.Get()) clip->SetEnabled(true);
        app->SetMaskMultiplier(0.267f);
        StartRoutine(FollowOpen(this, slot));
        if (auto* group = app->canvasGroup.Get()) engine::Tweens::Fade(group, 1.0f, 0.1f).SetEase(Smooth);
        engine::Tweens::Scale(&rect, engine::Vector2{1, 1}, 0.25f).SetEase(Smooth);
        engine::Tweens::OffsetMin(&rect, {0, 0}, 0.25f).SetEase(Smooth);
        engine::Tweens::OffsetMax(&rect, {0, 0}, 0.25f).SetEase(Smooth);
    }
    StartRoutine(DisableMenuLater(this));
    Pause(true);
    _appDelay = Delay;
}

engine::Routine UIController::DisableMenuLater(UIController* self) {
    co_await engine::WaitSeconds(0.5);
    // Read after the wait, not before, so the menus stay on if no app is open by then.
    if (self->appOpened) self->SetMenuCanvases(false);
}

// Runs beside OpenApp's tweens: the icon image rides on the window during the fade, then the mask
// multiplier is raised in two steps, and only then do the masks and the icon go and the taskbar
// button come back. References are tested again after each wait because the app may be destroyed
// meanwhile.
engine::Routine UIController::FollowOpen(UIController* self, int slot) {
    engine::Ref<App> app = self->GetApp(slot);
    engine::Ref<engine::Image> ping = self->TaskbarPing(slot);
    engine::Ref<engine::Image> icon = self->openAppAnimImage.Get();
    // The ping is lowered by 1 here and raised by 1 at the end instead of being set to fixed
    // values, so from 1 it goes to 0 and returns to 1.
    if (auto* p = ping.Get()) engine::Tweens::GraphicAlpha(p, p->Alpha() - 1.0f, 0.1f).SetEase(Smooth);
    if (auto* i = icon.Get()) {
        if (slot < static_cast<int>(self->appIcons.size())) i->SetSprite(self->appIcons[static_cast<size_t>(slot)]);
        i->Owner()->SetActive(true);
    }
    auto follow = [&] {
        auto* a = app.Get();
        auto* i = icon.Get();
        if (!a || !i || !a->canvas) return;
        auto& window = a->canvas->Transform();
        i->Transform().SetWorldPosition(window.WorldPosition());
        // The window is ten times the icon's size and starts at a tenth of its scale: scale 0.1
        // becomes 1 and size 900 becomes 90, so both cover the same area.
        i->Transform().SetLocalScale(window.LocalScale() * 10.0f);
        const engine::Vector2 size = window.Size();
        i->Transform().SetSizeDelta({size.x / 10.0f, size.y / 10.0f});
    };
    // The fade lasts 0.1 s, so following stops there while the zoom runs on to 0.25 s; the 0.15 s
    // mask step below fills the rest.
    while (app && app->canvasGroup && app->canvasGroup->Alpha() < 1.0f) {
        follow();
        co_await engine::NextFrame();
    }
    if (!app) co_return;
    engine::Tweens::Float([a = app] { return a ? a->MaskMultiplier() : 0.0f; },
                          [a = app](float v) { if (auto* p = a.Get()) p->SetMaskMultiplier(v); }, 3.0f, 0.15f, app.Get(),
                          app.Get(), "maskMultiplier");
    co_await engine::WaitSeconds(0.15);
    if (!app) co_return;
    engine::Tweens::Float([a = app] { return a ? a->MaskMultiplier() : 0.0f; },
                          [a = app](float v) { if (auto* p = a.Get()) p->SetMaskMultiplier(v); }, 20.0f, 0.02f, app.Get(),
                          app.Get(), "maskMultiplier");
    // Slightly longer than the 0.02 s tween, so the multiplier has reached 20 before the masks are
    // switched off.
    co_await engine::WaitSeconds(0.03);
    if (!app) co_return;
    if (auto* mask = app->softMask.Get()) mask->SetEnabled(false);
    if (auto* clip = app->rectMask2D.Get()) clip->SetEnabled(false);
    if (auto* i = icon.Get()) i->Owner()->SetActive(false);
    if (auto* button = self->TaskbarButton(slot)) button->SetEnabled(true);
    co_await engine::WaitSeconds(0.15);
    if (auto* p = ping.Get()) p->SetAlpha(p->Alpha() + 1.0f);
}

// Keeps the same nesting state as OpenApp, but puts the window straight into its final layout
// while Black handles showing it.
void UIController::OpenMarketApp(int slot) {
    App* app = GetApp(slot);
    if (!app) return;
    if (appOpened && openedApp == slot) return;  // the app already shown
    if (appOpened) {
        if (openAppOnClose != -1) return;
        openAppOnClose = openedApp;
    } else {
        openAppOnClose = -1;
        appOpened = true;
    }
    app->ClosePing();
    openedApp = slot;
    _fromMarket = true;
    // The callback may run after this call has returned, so it holds a reference it can test
    // rather than a bare pointer.
    engine::Ref<UIController> self = this;
    // A fade already running applies this switch at once, so the app ends shown as its state says.
    Black(app->canvas.Get(), nullptr, [self] {
        if (auto* s = self.Get(); s && s->appOpened) s->SetMenuCanvases(false);
    });
    // A zoom close leaves the window at alpha 0, scale 0.1, with centred anchors and its masks on.
    // Everything from here to the masks undoes that, or the app would open small and invisible.
    if (auto* group = app->canvasGroup.Get()) group->SetAlpha(1.0f);
    if (auto* window = app->canvas.Get()) {
        auto& rect = window->Transform();
        engine::Tweens::Kill(&rect);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetOffsetMin({0, 0});
        rect.SetOffsetMax({0, 0});
        rect.SetLocalScale({1, 1});
    }
    if (auto* mask = app->softMask.Get()) mask->SetEnabled(false);
    if (auto* clip = app->rectMask2D.Get()) clip->SetEnabled(false);
    app->Open();
    Pause(true);
}

void UIController::CloseApp() {
    if (_appDelay > 0.0f) return;
    _appDelay = Delay;
    App* app = GetApp(openedApp);
    // Closing a nested app only steps back: with 5 over 2, openedApp becomes 2 while appOpened
    // stays true and the menu canvases stay as they are.
    if (openAppOnClose >= 0) {
        if (app) Black(nullptr, app->canvas.Get(), nullptr);
        if (app) app->Close();
        Pause(false);
        openedApp = openAppOnClose;
        openAppOnClose = -1;
        // The app underneath never closed its window; it is shown again as it was.
        return;
    }
    SetMenuCanvases(true);
    // openedApp keeps its old slot after this, so it means an open app only while appOpened is
    // true.
    appOpened = false;
    if (app) {
        if (_fromMarket) {
            Black(nullptr, app->canvas.Get(), nullptr);
        } else if (auto* window = app->canvas.Get()) {
            auto& rect = window->Transform();
            engine::Tweens::Kill(&rect);
            if (auto* mask = app->softMask.Get()) mask->SetEnabled(true);
            if (auto* clip = app->rectMask2D.Get()) clip->SetEnabled(true);
            if (auto* button = TaskbarButton(openedApp)) button->SetEnabled(false);
            StartRoutine(FollowClose(this, openedApp));
            // Delayed by 0.15 s so that the fade ends together with the 0.25 s shrink.
            if (auto* group = app->canvasGroup.Get()) engine::Tweens::Fade(group, 0.0f, 0.1f).SetDelay(0.15f).SetEase(Smooth);
            engine::Tweens::Scale(&rect, engine::Vector2{0.1f, 0.1f}, 0.25f).SetEase(Smooth);
            // The size is read before the anchors change. With both anchors on one point the size
            // delta is the full size, so a 1920 by 1080 window keeps those numbers and doesn't
            // jump before it shrinks.
            const engine::Vector2 size = rect.Size();
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetAnchoredPosition({0, 0});
            rect.SetSizeDelta(size);
            engine::Tweens::SizeDelta(&rect, {900, 900}, 0.25f).SetEase(Smooth);
            if (auto* button = TaskbarButton(openedApp))
                engine::Tweens::Move(&rect, button->Transform().WorldPosition(), 0.25f).SetEase(Smooth);
            engine::Ref<engine::GameObject> ref = window;
            engine::Tweens::NewSequence().AppendInterval(0.25f).AppendCallback([ref] {
                if (auto* w = ref.Get()) w->SetActive(false);
            });
            // Later than the 0.25 s move, so that tween can't overwrite the position, and the
            // window is already inactive when it jumps.
            engine::Tweens::NewSequence().AppendInterval(0.3f).AppendCallback([ref] {
                // Back to the origin, ready for the next zoom.
                if (auto* w = ref.Get()) w->Transform().SetAnchoredPosition({0, 0});
            });
        }
    }
    Pause(false);
    if (app) app->Close();
}

engine::Routine UIController::FollowClose(UIController* self, int slot) {
    engine::Ref<App> app = self->GetApp(slot);
    engine::Ref<engine::Image> ping = self->TaskbarPing(slot);
    engine::Ref<engine::Image> icon = self->openAppAnimImage.Get();
    if (auto* i = icon.Get()) {
        if (slot < static_cast<int>(self->appIcons.size())) i->SetSprite(self->appIcons[static_cast<size_t>(slot)]);
        i->Owner()->SetActive(true);
    }
    if (auto* p = ping.Get()) p->SetAlpha(p->Alpha() - 1.0f);
    if (app) {
        engine::Tweens::Float([a = app] { return a ? a->MaskMultiplier() : 0.0f; },
                              [a = app](float v) { if (auto* p = a.Get()) p->SetMaskMultiplier(v); }, 2.67f, 0.05f,
                              app.Get(), app.Get(), "maskMultiplier");
    }
    // Waits out the fade's delay. The ActiveSelf test also ends the wait if the window is switched
    // off before its alpha drops.
    while (app && app->canvasGroup && app->canvasGroup->Alpha() >= 1.0f && app->canvas && app->canvas->ActiveSelf())
        co_await engine::NextFrame();
    while (app && app->canvasGroup && app->canvasGroup->Alpha() > 0.0f && app->canvas && app->canvas->ActiveSelf()) {
        auto& window = app->canvas->Transform();
        if (auto* i = icon.Get()) {
            i->Transform().SetWorldPosition(window.WorldPosition());
            i->Transform().SetLocalScale(window.LocalScale() * 10.0f);
            const engine::Vector2 size = window.Size();
            i->Transform().SetSizeDelta({size.x / 10.0f, size.y / 10.0f});
        }
        // Ties the mask to the zoom: scale 1 gives 2.67 and scale 0.1 gives 0.267, the value
        // OpenApp starts from.
        app->SetMaskMultiplier(window.LocalScale().x * 2.67f);
        co_await engine::NextFrame();
    }
    // Nothing above returns early, so the icon is hidden and the button restored even if the app
    // is destroyed midway.
    if (auto* i = icon.Get()) i->Owner()->SetActive(false);
    if (auto* button = self->TaskbarButton(slot)) button->SetEnabled(true);
    if (auto* p = ping.Get()) engine::Tweens::GraphicAlpha(p, p->Alpha() + 1.0f, 0.25f).SetEase(Smooth);
}

void UIController::OpenAppFromMenu(int slot) {
    App* app = GetApp(slot);
    // AppPointerDown activates the info panel on a press, so until it is hidden again the opening
    // is left to AppPointerUp.
    if (app && app->infoPanel && app->infoPanel->Owner()->ActiveInHierarchy()) return;
    OpenApp(slot);
}

void UIController::AppPointerDown(int slot) {
    // One press is tracked at a time; a second is ignored until the first slot is released.
    if (_currentAppPointerDown >= 0) return;
    _currentAppPointerDown = slot;
    _appPointerTime = 0.0f;
    App* app = GetApp(slot);
    if (app && app->infoPanel) {
        app->OpenInfo();
        // Active but clear at first; PointerStep raises the alpha as the press goes on.
        app->infoPanel->SetAlpha(0.0f);
        app->infoPanel->Owner()->SetActive(true);
    }
}

void UIController::AppPointerUp(int slot, bool over) {
    // The test for a negative slot matters because -1 also stands for no press and would otherwise
    // match.
    if (slot != _currentAppPointerDown || slot < 0) return;
    const bool tap = over && _appPointerTime < 0.25f;
    _currentAppPointerDown = -1;
    if (tap) OpenApp(slot);
    App* app = GetApp(slot);
    if (app && app->infoPanel) ui::Fade::Out(app->infoPanel.Get());
}

void UIController::PointerStep(float dt) {
    if (_currentAppPointerDown < 0) return;
    _appPointerTime += dt;
    App* app = GetApp(_currentAppPointerDown);
    // The panel stays clear for about 0.083 s, is at 0.5 when the 0.25 s tap limit is reached, and
    // is full at about 0.417 s.
    if (app && app->infoPanel) app->infoPanel->SetAlpha(std::clamp(3.0f * _appPointerTime - 0.25f, 0.0f, 1.0f));
}

}  // namespace shell
