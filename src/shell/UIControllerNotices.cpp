// The desktop's notices: three queues served one at a time, the expense pop-ups and the track title.
#include <algorithm>
#include <sstream>

#include "core/Animations.h"
#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "shell/UIController.h"

namespace shell {

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;
// The clamp stops at exactly 0, so no negative rest is carried into the next delay. A delay above
// 10 seconds would be cut to 10 on its first step.
float CountDown(float value, float dt) { return std::clamp(value - dt, 0.0f, 10.0f); }

// Shown at alpha 0, faded in, kept, faded out and put away.
void FadeInOut(engine::CanvasGroup* group, float in, float stay, float out) {
    // With no group nothing is drawn, but the callers have already taken their notice off the
    // queue and still set their delay.
    if (!group) return;
    engine::Ref<engine::GameObject> object = group->Owner();
    object->SetActive(true);
    group->SetAlpha(0.0f);
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Fade(group, 1.0f, in).SetEase(Smooth))
        .AppendInterval(stay)
        .Append(engine::Tweens::Fade(group, 0.0f, out).SetEase(Smooth))
        .AppendCallback([object] {
            // This runs in + stay + out seconds later, when the object may be gone, so the handle
            // is resolved again at that moment.
            if (auto* o = object.Get()) o->SetActive(false);
        });
}
}  // namespace

// While this is true the plain and app queues go on filling but hand nothing out;
// ProgressNotificationsStep does not ask it. An unset InPresentation counts as false.
bool UIController::Held() const { return appOpened || (InPresentation && *InPresentation); }

void UIController::ShowNotification(Notification notification) { _notificationsQueue.push_back(std::move(notification)); }

void UIController::ShowAppNotification(AppNotification notification) {
    if (!Data::GetBoolSetting("AppAdded" + std::to_string(notification.AppID), false)) return;  // not on the taskbar
    _appNotificationsQueue.push_back(std::move(notification));
}

void UIController::ShowProgressNotification(ProgressNotification notification) {
    _progressNotificationsQueue.push_back(std::move(notification));
}

// Serves at most one notice per call. A running delay is counted down even while Held() is true,
// and the call ends there, so the next notice starts one call after the delay reaches 0 at the
// earliest. ProgressNotificationsStep waits on the same delay without counting it down, so it
// depends on this method being called.
void UIController::NotificationsStep(float dt) {
    if (_notificationDelay > 0.0f) {
        _notificationDelay = CountDown(_notificationDelay, dt);
        return;
    }
    if (Held() || _notificationsQueue.empty()) return;
    Notification notice = std::move(_notificationsQueue.front());
    _notificationsQueue.pop_front();
    if (auto* t = notificationTitle.Get()) t->SetText(notice.Title);
    if (auto* t = notificationDescription.Get()) t->SetText(notice.Text);
    if (auto* i = notificationIcon.Get(); i && notice.Icon) i->SetSprite(notice.Icon);
    // An empty action is stored too, so a click cannot run the action of an earlier notice.
    _notificationAction = std::move(notice.ClickAction);
    FadeInOut(notificationCg.Get(), 0.25f, 2.75f, 0.25f);
    // Covers the whole fade: 0.25 in + 2.75 kept + 0.25 out = 3.25 seconds, so the next notice
    // does not take over a group that is still fading.
    _notificationDelay = 3.25f;
}

void UIController::AppNotificationsStep(float dt) {
    if (_appNotificationDelay > 0.0f) {
        _appNotificationDelay = CountDown(_appNotificationDelay, dt);
        return;
    }
    if (Held() || _appNotificationsQueue.empty()) return;
    AppNotification notice = std::move(_appNotificationsQueue.front());
    _appNotificationsQueue.pop_front();
    if (auto* t = appNotificationText.Get()) t->SetText(notice.Text);
    _appNotificationAction = std::move(notice.ClickAction);
    if (!notice.Sound.empty()) AudioController::PlaySound(notice.Sound);
    if (auto* ping = TaskbarPing(notice.AppID)) engine::Tweens::GraphicAlpha(ping, 1.0f, 0.25f);
    auto* button = TaskbarButton(notice.AppID);
    if (auto* popup = appNotificationRT.Get(); popup && button) {
        // The button's world position is copied first and the shift of 100 is added in anchored
        // coordinates afterwards; in the other order the copy would overwrite the shift. Without a
        // button the pop-up stays where it last was.
        popup->Transform().SetWorldPosition(button->Transform().WorldPosition());
        popup->Transform().SetAnchoredPosition(popup->Transform().AnchoredPosition() + engine::Vector2{0, 100});
    }
    if (button) {
        auto& rect = button->Transform();
        engine::Tweens::NewSequence()
            .Append(engine::Tweens::Scale(&rect, engine::Vector2{1.1f, 1.1f}, 0.25f).SetEase(engine::Ease::OutElastic))
            .AppendInterval(0.5f)
            .Append(engine::Tweens::Scale(&rect, engine::Vector2{1, 1}, 0.25f).SetEase(Smooth));
    }
    FadeInOut(appNotificationCanvasGroup.Get(), 0.25f, 2.75f, 0.25f);
    _appNotificationDelay = 3.25f;
}

// Takes the first free slot of three, one whose delay has run out and which is no longer marked as
// shown. With all three busy the expense is dropped, not queued. A slot without a text object is
// still taken and later freed by ExpensesStep.
void UIController::ShowExpenses(const std::string& title, std::int64_t amount) {
    for (int i = 0; i < 3; ++i) {
        if (_expensesDelays[static_cast<size_t>(i)] > 0.0f || _expensesShown[static_cast<size_t>(i)]) continue;
        if (auto* text = expensesTexts[static_cast<size_t>(i)].Get()) {
            text->SetText(title + ": -" + CustomMath::FormatInt3Symbols(amount) + "$");
            text->Owner()->SetAsLastSibling();
            auto& rect = text->Transform();
            rect.SetSizeDelta({rect.SizeDelta().x, -5.0f});
            engine::Tweens::SizeDelta(&rect, {rect.SizeDelta().x, 40.0f}, 0.25f).SetEase(Smooth);
            text->Owner()->SetActive(true);
        }
        _expensesDelays[static_cast<size_t>(i)] = 2.0f;
        _expensesShown[static_cast<size_t>(i)] = true;
        return;
    }
}

void UIController::ExpensesStep(float dt) {
    if (Held()) return;  // the pop-ups' time stands still under an app or a release
    for (int i = 0; i < 3; ++i) {
        float& delay = _expensesDelays[static_cast<size_t>(i)];
        if (delay > 0.0f) {
            delay = CountDown(delay, dt);
            continue;
        }
        if (!_expensesShown[static_cast<size_t>(i)]) continue;
        // The collapse takes 0.25 seconds, so 0.5 keeps later steps away from this slot until
        // CloseExpenseEvent frees it. The shown mark stays set meanwhile, which stops ShowExpenses
        // from reusing a text that is still shrinking.
        delay = 0.5f;  // never started twice
        engine::Ref<UIController> self = this;
        auto* text = expensesTexts[static_cast<size_t>(i)].Get();
        if (!text) {
            // No tween will run to free the slot, so it is freed here at once.
            CloseExpenseEvent(i);
            return;
        }
        auto& rect = text->Transform();
        engine::Ref<engine::GameObject> object = text->Owner();
        engine::Tweens::SizeDelta(&rect, {rect.SizeDelta().x, -5.0f}, 0.25f).SetEase(Smooth).OnComplete([self, object, i] {
            if (auto* s = self.Get()) s->CloseExpenseEvent(i);
            if (auto* o = object.Get()) o->SetActive(false);
        });
        return;  // at most one collapse starts per frame
    }
}

void UIController::CloseExpenseEvent(int slot) {
    if (slot < 0 || slot >= 3) {
        auto list = [](const auto& values) {
            std::ostringstream s;
            for (size_t k = 0; k < values.size(); ++k) s << (k ? ", " : "") << values[k];
            return s.str();
        };
        std::ostringstream shown;
        for (size_t k = 0; k < 3; ++k) shown << (k ? ", " : "") << (_expensesShown[k] ? "True" : "False");
        CustomDebug::LogError("Check expenses error: i = " + std::to_string(slot) + ", expenses_delays = [" + list(_expensesDelays) +
                              "], expenses_shown = [" + shown.str() + "]");
        return;
    }
    // Both values must be cleared together: ShowExpenses takes a slot only when its delay is 0 and
    // its mark is off.
    _expensesDelays[static_cast<size_t>(slot)] = 0.0f;
    _expensesShown[static_cast<size_t>(slot)] = false;
}

void UIController::ProgressNotificationsStep(float) {
    // Plain and progress notices share _notificationDelay, so one kind waits while the other is on
    // screen. Whichever step is called first after the delay ends goes first.
    if (_notificationDelay > 0.0f || _progressNotificationsQueue.empty()) return;
    ProgressNotification notice = std::move(_progressNotificationsQueue.front());
    _progressNotificationsQueue.pop_front();
    if (auto* t = progressNotificationText.Get()) t->SetText(notice.Text);
    if (auto* i = progressNotificationIcon.Get(); i && notice.Icon) i->SetSprite(notice.Icon);
    if (auto* g = progressNotificationGradient.Get()) {
        g->SetEnabled(false);
        g->SetColors(notice.Color1, notice.Color2);
        g->SetEnabled(true);
    }
    _progressNotificationAction = std::move(notice.ClickAction);
    _notificationDelay = 3.0f;
    FadeInOut(progressNotificationCg.Get(), 0.25f, 2.0f, 0.25f);
    if (auto* bar = progressNotificationProgressBar.Get()) {
        bar->SetFillAmount(0.0f);
        // The bar starts filling when the 0.25 second fade-in is over and is full at 0.75 seconds,
        // well before the fade-out begins at 2.25.
        engine::Tweens::FillAmount(bar, 1.0f, 0.5f).SetDelay(0.25f);
    }
}

// Shares the app notices' delay: a title that arrives during one is dropped, and a shown title
// holds back the app queue for 3.25 seconds, a little longer than its own fade of 0.5 + 2 + 0.5.
void UIController::ShowMusic(const std::string& title) {
    if (_appNotificationDelay > 0.0f) return;
    if (auto* t = musicText.Get()) t->SetText(title);
    FadeInOut(musicCanvasGroup.Get(), 0.5f, 2.0f, 0.5f);
    _appNotificationDelay = 3.25f;
}

void UIController::ClickNotification() {
    if (_notificationAction) _notificationAction();
}

void UIController::ClickAppNotification() {
    if (_appNotificationAction) _appNotificationAction();
}

void UIController::ClickProgressNotification() {
    if (_progressNotificationAction) _progressNotificationAction();
}

}  // namespace shell
