// The gem sources beside the quests: the 8-hour gift, the 10-day daily reward, the lottery and the
// slot machine.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "platform/Analytics.h"
#include "platform/RewardedAdverts.h"
#include "progression/DailyQuests.h"
#include "progression/Panels.h"
#include "progression/ShopController.h"
#include "shell/NotificationsController.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "ui/Fade.h"

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

// Does nothing when the object or its Button component is missing, so callers can pass screen
// objects unchecked.
void SetClickable(const engine::Ref<engine::GameObject>& object, bool clickable) {
    if (auto* o = object.Get())
        if (auto* button = o->GetComponent<engine::Button>()) button->SetInteractable(clickable);
}

// 28800 seconds, used both as the age a collection must reach and as the delay of the
// notification. CheckGift writes the same span as 480 minutes, so the two must change together.
constexpr float kGiftSeconds = 8 * 3600;

// The clamp to 0..99 keeps the label two digits wide and inside the buffer: 7 gives "07".
std::string TwoDigits(int n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", std::clamp(n, 0, 99));
    return buffer;
}

// One digit of a two-digit number, so that LotteryDraw can reveal it in two steps: 42 gives "4"
// with tens and "2" without, 7 gives "0" and then "7".
std::string D(int n, bool tens) { return std::to_string(tens ? n / 10 : n % 10); }

}  // namespace

// ---- gift ------------------------------------------------------------------------------------------------------

platform::UtcDateTime DailyQuests::GiftResetTime() {
    // An absent or unreadable stamp turns into the minimum date, which CheckGift treats as never
    // collected, so the gift is ready at once.
    const std::string text = Data::GetStringSetting("GiftResetTime", "");
    return platform::NetworkDate::ParseIso8601(text).value_or(platform::UtcDateTime::Min());
}

std::string DailyQuests::GiftWaitText(int minutesLeft) {
    // A negative count reads as zero. Minutes are not padded: 479 gives 7 and 59, 125 gives 2 and
    // 5.
    minutesLeft = std::max(0, minutesLeft);
    return std::to_string(minutesLeft / 60) + LanguageController::GetString("h") + " " + std::to_string(minutesLeft % 60) +
           LanguageController::GetString("m");
}

bool DailyQuests::CheckGiftConnection() {
    // Both parts are needed: a date that has once been received does not prove that the connection
    // still holds. The two objects are always switched as opposites.
    const bool connected = Online() && HasDate();
    SetActive(giftNoInternet, !connected);
    SetActive(giftDefault, connected);
    return connected;
}

void DailyQuests::StopGiftCountdown() {
    // Called before a new countdown starts and when the gift turns ready, so that at most one
    // routine takes minutes off _minutesLeft. Two at once would make the wait run at double speed.
    if (_giftCountdown.IsRunning()) StopRoutine(_giftCountdown);
    _isWaitingGift = false;
}

// Decides between ready and waiting from the saved stamp and the network date, then sets every
// gift object to match. It can be repeated at will, because the waiting branch works out the
// minutes afresh and replaces the running countdown. Without a connection or a date it leaves the
// gift's state as it was.
void DailyQuests::CheckGift() {
    if (!CheckGiftConnection()) return;
    // A collection stamped later than the network date (a clock set back) counts as collected now.
    const std::int64_t elapsed =
        std::max<std::int64_t>(0, dateTime.ToUnixSeconds() - GiftResetTime().ToUnixSeconds());
    auto* shop = ShopController::Instance;
    // Exactly 28800 seconds is already enough. The minimum date is tested by itself, so a first
    // gift does not depend on the subtraction.
    if (static_cast<float>(elapsed) >= kGiftSeconds || GiftResetTime().IsMin()) {
        StopGiftCountdown();
        _giftReady = true;
        if (auto* desktop = shell::UIController::Instance)
            desktop->ShowAppNotification({ShopController::Slot, LanguageController::GetCapString("gift_available")});
        if (auto* image = giftImage.Get()) {
            image->Owner()->SetActive(true);
            // CollectGift fades this image to zero alpha, so activating it alone would leave it
            // invisible.
            image->SetColor({1, 1, 1, 1});
        }
        if (auto* text = giftWaitText.Get()) text->Owner()->SetActive(false);
        if (auto* icon = giftRewardIcon.Get()) icon->Owner()->Transform().SetLocalScale({0, 0});
        SetClickable(giftButton, true);
        if (shop) shop->CheckPing();
        return;
    }
    _giftReady = false;
    SetClickable(giftButton, false);
    if (auto* image = giftImage.Get()) image->Owner()->SetActive(false);
    if (shop) shop->CheckPing();
    if (auto* icon = giftRewardIcon.Get()) icon->Owner()->Transform().SetLocalScale({0, 0});
    if (auto* text = giftWaitText.Get()) text->Owner()->SetActive(true);
    // With 5400 seconds gone, 90 minutes come off and 390 are left. Part minutes are dropped from
    // the elapsed time, so the wait is rounded up rather than cut short.
    _minutesLeft = std::clamp(480 - static_cast<int>(elapsed / 60), 0, 480);
    StopGiftCountdown();
    _isWaitingGift = true;
    _giftCountdown = StartRoutine(GiftCountdown());
}

engine::Routine DailyQuests::GiftCountdown() {
    _isWaitingGift = true;
    while (true) {
        // The count drops before it is shown, so a fresh 480 appears at once as 7h 59m. Zero is
        // shown for a full minute too, which makes 480 waits of 60 seconds in all.
        --_minutesLeft;
        if (_minutesLeft < 0) {
            _minutesLeft = 0;
            _isWaitingGift = false;
            // The countdown does not declare the gift ready itself. CheckGift compares the dates
            // again, and if the network date is still short of eight hours it starts another
            // countdown for the rest.
            CheckGift();
            co_return;
        }
        if (auto* text = giftWaitText.Get()) text->SetText(GiftWaitText(_minutesLeft));
        co_await engine::WaitSecondsUnscaled(60.0);
    }
}

void DailyQuests::CollectGift() {
    // A date is required here because it becomes the new stamp. Clearing _giftReady straight after
    // this test makes a second click during the animation return without paying.
    if (!_giftReady || !CheckGiftConnection()) return;
    _giftReady = false;
    ProgressDailyQuest(12, 1, -1);
    platform::Analytics::Instance().LogEvent("Gift collected");
    SetClickable(giftButton, false);
    // Must be written before the sequence ends: its closing CheckGift reads this stamp and would
    // otherwise find the gift ready again.
    Data::SetStringSetting("GiftResetTime", platform::NetworkDate::FormatIso8601(dateTime));
    shell::NotificationsController::SendNotification(LanguageController::GetCapString("gift_available"),
                                                     LanguageController::GetCapString("gift_available_text"), kGiftSeconds);
    if (auto* image = giftImage.Get()) {
        // The tween outlives this call, so it holds a Ref and looks the image up again on
        // completion; the image may be gone by then.
        engine::Ref<engine::Image> ref(image);
        engine::Tweens::GraphicAlpha(image, 0, 0.5f).OnComplete([ref] {
            if (auto* i = ref.Get()) i->Owner()->SetActive(false);
        });
    }
    // The draw of 2 to 5 gives 10, 15, 20 or 25 gems.
    const int reward = 5 * engine::Random::Instance().RangeInclusive(2, 5);
    if (auto* icon = giftRewardIcon.Get(); icon && !giftSprites.empty()) icon->SetSprite(giftSprites.front());
    if (auto* text = giftRewardText.Get()) text->SetText("+" + std::to_string(reward) + "^");
    // Paid at once, so leaving the screen during the animation loses nothing.
    if (auto* shop = ShopController::Instance) shop->GetGems(reward);
    else AddGems(reward);
    StartRoutine(CollectGiftSequence(reward));
}

// Animation only, since the gems are already paid. The icon waits out the half-second fade of the
// gift image, grows for 0.5 seconds, stays for 1.5 and shrinks for 0.25. CheckGift then switches
// the screen to the countdown, 2.75 seconds after the click.
engine::Routine DailyQuests::CollectGiftSequence(int reward) {
    (void)reward;
    co_await engine::WaitSecondsUnscaled(0.5);
    if (auto* icon = giftRewardIcon.Get()) engine::Tweens::Scale(&icon->Owner()->Transform(), 1.0f, 0.5f);
    co_await engine::WaitSecondsUnscaled(0.5 + 1.5);
    if (auto* icon = giftRewardIcon.Get()) engine::Tweens::Scale(&icon->Owner()->Transform(), 0.0f, 0.25f);
    co_await engine::WaitSecondsUnscaled(0.25);
    CheckGift();
}

// ---- daily reward ----------------------------------------------------------------------------------------------

void DailyQuests::CheckDailyReward() {
    if (!Online() || !HasDate()) return;
    // Only day and month are stored, and they are written when a reward is claimed or the cycle
    // begins. A match means that nothing more is due today.
    if (dateTime.day == Data::GetIntSetting("DailyRewardResetDay", 0) &&
        dateTime.month == Data::GetIntSetting("DailyRewardResetMonth", 0))
        return;
    const int r = ReadIndex("DailyReward", -1, 9, -1);
    // The value -1 means that no cycle has begun; 0 to 9 is the index of the next reward to claim.
    if (r == -1) {
        // The very first network day pays nothing; the cycle starts tomorrow.
        Data::SetIntSetting("DailyRewardResetDay", dateTime.day);
        Data::SetIntSetting("DailyRewardResetMonth", dateTime.month);
        Data::SetIntSetting("DailyReward", 0);
        return;
    }
    // Returns without stamping the day, so the reward is still due at a later check once training
    // has ended.
    if (shell::TrainingController::IsTraining) return;
    if (_dailyRewardPauseHeld) return;  // already open
    if (auto* clock = TimeController::Instance()) {
        // The pause is recorded only when a clock took it, so that each Panel(true) is matched by
        // one Panel(false), from either the claim or the close.
        clock->Panel(true);
        _dailyRewardPauseHeld = true;
    }
    progression::OpenPanel(dailyRewardsPanel.Get());
    _dailyRewardCollected = false;
    for (int d = 0; d < 10; ++d) {
        const auto i = static_cast<std::size_t>(d);
        if (i < dailyRewardDayTexts.size())
            if (auto* text = dailyRewardDayTexts[i].Get())
                text->SetText(LanguageController::GetCapString("day") + " " + std::to_string(d + 1));
        auto* stroke = i < dailyRewardStrokes.size() ? dailyRewardStrokes[i].Get() : nullptr;
        auto* mark = i < dailyRewardCollected.size() ? dailyRewardCollected[i].Get() : nullptr;
        auto* gems = i < dailyRewardGemTexts.size() ? dailyRewardGemTexts[i].Get() : nullptr;
        // With r = 3, days 1 to 3 show their collected mark, day 4 has the stroke, and days 4 to
        // 10 still show their gems.
        if (gems) gems->Owner()->SetActive(d >= r);
        if (stroke) stroke->Owner()->SetActive(d == r);
        if (mark) {
            mark->Owner()->SetActive(d < r);
            mark->SetAlpha(1);
        }
    }
}

void DailyQuests::ClickDailyReward(int id) {
    // The held pause also serves as the sign that the panel is open. _dailyRewardCollected blocks
    // further clicks while the panel is still fading.
    if (_dailyRewardCollected || !_dailyRewardPauseHeld) return;
    // Only the reward that is due can be claimed; a click on an earlier or later day is ignored.
    if (id != ReadIndex("DailyReward", 0, 9, 0)) return;
    // Day 1 (id 0) pays 5 gems and day 10 (id 9) pays 50. After the tenth the index returns to 0
    // and the cycle repeats.
    AddGems(5 * (id + 1));
    Data::SetIntSetting("DailyReward", id == 9 ? 0 : id + 1);
    _dailyRewardCollected = true;
    Data::SetIntSetting("DailyRewardResetDay", dateTime.day);
    Data::SetIntSetting("DailyRewardResetMonth", dateTime.month);
    const auto i = static_cast<std::size_t>(id);
    if (i < dailyRewardGemTexts.size())
        if (auto* gems = dailyRewardGemTexts[i].Get()) {
            engine::Ref<engine::Text> ref(gems);
            engine::Tweens::GraphicAlpha(gems, gems->GetColor().a, 0.5f).OnComplete([ref] {
                if (auto* g = ref.Get()) g->Owner()->SetActive(false);
            });
        }
    if (i < dailyRewardCollected.size())
        if (auto* mark = dailyRewardCollected[i].Get()) ui::Fade::In(mark, 0.5f);
    if (auto* panel = dailyRewardsPanel.Get()) {
        engine::Ref<engine::CanvasGroup> ref(panel);
        engine::Tweens::NewSequence().AppendInterval(0.5f).AppendCallback([ref] { progression::ClosePanel(ref.Get()); });
    }
    // The pause ends with the claim; the panel's own fade finishes on its own.
    if (_dailyRewardPauseHeld) {
        _dailyRewardPauseHeld = false;
        if (auto* clock = TimeController::Instance()) clock->Panel(false);
    }
}

// Closing without a claim leaves the saved day and index alone, so a later check on the same day
// opens the panel again with the same reward.
void DailyQuests::CloseDailyReward() {
    progression::ClosePanel(dailyRewardsPanel.Get());
    if (!_dailyRewardPauseHeld) return;
    _dailyRewardPauseHeld = false;
    if (auto* clock = TimeController::Instance()) clock->Panel(false);
}

// ---- lottery ---------------------------------------------------------------------------------------------------

void DailyQuests::PLayLottery(int id) {
    if (_inLottery || id < 0 || id > 2) return;
    const int n = _lotteryTicketsNumber[static_cast<std::size_t>(id)];
    // The price is 10 gems a ticket: 10, 20 or 50 for ids 0, 1 and 2. Nothing is changed before
    // the payment succeeds, so a refusal leaves the previous tickets and result on screen.
    if (!RemoveGems(10 * n, true)) return;
    _inLottery = true;
    platform::Analytics::Instance().LogEvent("lottery");
    ProgressDailyQuest(8, 1, -1);
    for (std::size_t g = 0; g < lotteryGroupCGs.size(); ++g)
        if (auto* group = lotteryGroupCGs[g].Get()) {
            if (static_cast<int>(g) == id) ui::Fade::In(group);
            else if (group->Owner()->ActiveSelf()) ui::Fade::Out(group);
        }
    _lotteryTexts = id == 0 ? lottery1Texts : id == 1 ? lottery2Texts : lottery5Texts;
    auto& random = engine::Random::Instance();
    _ticketIds.clear();
    // Repeats are drawn again, so a player's tickets all differ and a winning number can match
    // only one of them. The loop ends because at most 5 of the 99 numbers are needed.
    while (static_cast<int>(_ticketIds.size()) < n) {
        const int ticket = random.RangeInclusive(1, 99);
        if (std::find(_ticketIds.begin(), _ticketIds.end(), ticket) == _ticketIds.end()) _ticketIds.push_back(ticket);
    }
    for (std::size_t t = 0; t < _ticketIds.size() && t < _lotteryTexts.size(); ++t)
        if (auto* label = _lotteryTexts[t].Get()) {
            label->SetText(TwoDigits(_ticketIds[t]));
            engine::Tweens::GraphicColor(label, engine::Color::FromBytes(50, 50, 50, 255), 0.25f);
        }
    if (auto* text = lotteryResultText.Get()) text->SetText("+500^   -   ##\n+200^   -   ##\n+100^   -   ##");
    StartRoutine(LotteryDraw());
}

// Picks all three winning numbers first, then reveals them from the smallest prize to the largest,
// tens digit before units. Each prize is paid when its number is complete, and the tickets without
// a prize turn red at the end.
engine::Routine DailyQuests::LotteryDraw() {
    _inLottery = true;
    auto& random = engine::Random::Instance();
    std::array<int, 3> w{};
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        // The search covers just the i numbers already drawn. The three winners therefore differ,
        // and one ticket can take no more than one prize.
        do value = random.RangeInclusive(1, 99);
        while (std::find(w.begin(), w.begin() + i, value) != w.begin() + i);
        w[static_cast<std::size_t>(i)] = value;
    }
    auto show = [this](const std::string& text) {
        if (auto* label = lotteryResultText.Get()) label->SetText(text);
    };
    auto pay = [this](int number, int gems) {
        // Payment goes by ticket, not by label: a winning ticket without a text object is still
        // paid and only its colour change is skipped.
        for (std::size_t t = 0; t < _ticketIds.size(); ++t)
            if (_ticketIds[t] == number) {
                AddGems(gems);
                if (t < _lotteryTexts.size())
                    if (auto* label = _lotteryTexts[t].Get())
                        engine::Tweens::GraphicColor(label, engine::Color::FromBytes(100, 255, 100, 255), 0.25f);
            }
    };
    const int a = w[0], b = w[1], c = w[2];
    co_await engine::WaitSecondsUnscaled(1.0);
    show("+500^   -   ##\n+200^   -   ##\n+100^   -   " + D(a, true) + "#");
    co_await engine::WaitSecondsUnscaled(0.3);
    show("+500^   -   ##\n+200^   -   ##\n+100^   -   " + D(a, true) + D(a, false));
    pay(a, 100);
    co_await engine::WaitSecondsUnscaled(1.0);
    show("+500^   -   ##\n+200^   -   " + D(b, true) + "#\n+100^   -   " + D(a, true) + D(a, false));
    co_await engine::WaitSecondsUnscaled(0.3);
    show("+500^   -   ##\n+200^   -   " + D(b, true) + D(b, false) + "\n+100^   -   " + D(a, true) + D(a, false));
    pay(b, 200);
    co_await engine::WaitSecondsUnscaled(1.0);
    show("+500^   -    " + D(c, true) + "#\n+200^   -   " + D(b, true) + D(b, false) + "\n+100^   -   " + D(a, true) + D(a, false));
    co_await engine::WaitSecondsUnscaled(0.3);
    show("+500^   -   " + D(c, true) + D(c, false) + "\n+200^   -   " + D(b, true) + D(b, false) + "\n+100^   -   " +
         D(a, true) + D(a, false));
    pay(c, 500);
    // Runs after the last reveal, because until then any unmatched ticket could still win.
    for (std::size_t t = 0; t < _ticketIds.size() && t < _lotteryTexts.size(); ++t)
        if (_ticketIds[t] != a && _ticketIds[t] != b && _ticketIds[t] != c)
            if (auto* label = _lotteryTexts[t].Get())
                engine::Tweens::GraphicColor(label, engine::Color::FromBytes(255, 100, 100, 255), 0.25f);
    _inLottery = false;
}

// ---- slot machine ----------------------------------------------------------------------------------------------

int DailyQuests::SlotSymbol(int r) {
    // For r drawn evenly from 0..99 the chances of symbols 0 to 5 are 3, 7, 15, 20, 25 and 30
    // percent. The tests run from the top down, so each needs only its lower bound.
    if (r >= 97) return 0;
    if (r >= 90) return 1;
    if (r >= 75) return 2;
    if (r >= 55) return 3;
    if (r >= 30) return 4;
    return 5;
}

int DailyQuests::SlotReward(int a, int b, int c, int* stroke) {
    // Three alike use the symbol itself as the index; otherwise two zeros use index 6. So 2,2,2
    // gives 250 with stroke 2, 0,4,0 gives 50 with stroke 6, and 3,3,1 gives 0 with stroke -1. The
    // range test keeps the -1 of an unfinished reel out of the table.
    int s = -1;
    if (a == b && b == c && a >= 0 && a <= 5) s = a;
    else if ((a == 0) + (b == 0) + (c == 0) >= 2) s = 6;
    if (stroke) *stroke = s;
    return s < 0 ? 0 : rewards[static_cast<std::size_t>(s)];
}

void DailyQuests::SpinGems() {
    // Tested before the payment, since Spin would ignore the request after the gems were gone.
    if (_inSpin) return;
    if (!RemoveGems(10, true)) return;
    Flash(slotMachineGemsText.Get(), engine::Color::FromBytes(255, 100, 100, 255));
    Spin();
}

void DailyQuests::SpinAds() {
    if (_inSpin) return;
    platform::RewardedAdverts::Instance().ShowRewardedAds([] {
        // The instance is looked up when the advert reports back instead of being captured, so
        // nothing is called if it no longer exists.
        if (auto* quests = DailyQuests::Instance()) quests->Spin();
    });
}

void DailyQuests::Spin() {
    if (_inSpin) return;
    // Set before the routine starts, so a second request finds the machine busy.
    _inSpin = true;
    StartRoutine(SpinSequence());
}

void DailyQuests::PlaceReel(int reel) {
    const auto r = static_cast<std::size_t>(reel);
    auto place = [](engine::Image* image, float y, int symbol, const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
        if (!image) return;
        auto& rect = image->Owner()->Transform();
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
        // A symbol without a sprite leaves the old picture in place, while the position is still
        // updated.
        if (symbol >= 0 && symbol < static_cast<int>(sprites.size())) image->SetSprite(sprites[static_cast<std::size_t>(symbol)]);
    };
    place(slotMachineReward1Images[r].Get(), _y1[r], _symbol1[r], rewardSprites);
    place(slotMachineReward2Images[r].Get(), _y2[r], _symbol2[r], rewardSprites);
}

engine::Routine DailyQuests::SpinSequence() {
    _inSpin = true;
    platform::Analytics::Instance().LogEvent("slot_machine");
    auto& random = engine::Random::Instance();
    for (std::size_t r = 0; r < 3; ++r) {
        // Speeds are in position units per second. A reel loses 500 to 749 of them each second, so
        // it turns for roughly 2 to 4 seconds.
        _speeds[r] = static_cast<float>(random.RangeInclusive(1500, 1999));
        _symbol1[r] = _symbol2[r] = 0;
        _finalSymbols[r] = -1;
        _y1[r] = 0;
        // The two images of a reel stay 125 apart while it turns; the wrap below relies on that
        // distance.
        _y2[r] = 125;
        PlaceReel(static_cast<int>(r));
    }
    while (_speeds[0] + _speeds[1] + _speeds[2] > 0) {
        const float dt = engine::Time::UnscaledDeltaTime();
        for (std::size_t r = 0; r < 3; ++r) {
            if (_speeds[r] == 0) continue;
            _y1[r] -= _speeds[r] * dt;
            _y2[r] -= _speeds[r] * dt;
            // An image that has left at the bottom moves up by 250, twice the spacing, and so
            // lands 125 above its partner: -112 becomes 138 while the other is at 13. It takes its
            // new symbol at this jump, away from the middle.
            if (_y1[r] < -110) {
                _y1[r] += 250;
                _symbol1[r] = SlotSymbol(random.RangeExclusive(0, 100));
            } else if (_y2[r] < -110) {
                _y2[r] += 250;
                _symbol2[r] = SlotSymbol(random.RangeExclusive(0, 100));
            }
            // The clamp brings the speed to exactly 0, which both the skip at the top of the loop
            // and the loop's own condition depend on.
            _speeds[r] = std::clamp(_speeds[r] - dt * static_cast<float>(random.RangeInclusive(500, 749)), 0.0f, 10000.0f);
            PlaceReel(static_cast<int>(r));
            if (_speeds[r] > 0) continue;
            // Stopped: the image nearer the middle shows the reel's symbol and slides into place.
            const bool first = std::abs(_y1[r]) < std::abs(_y2[r]);
            _finalSymbols[r] = first ? _symbol1[r] : _symbol2[r];
            float& near = first ? _y1[r] : _y2[r];
            float& far = first ? _y2[r] : _y1[r];
            // The stored positions jump to their targets while the images glide there. With y at
            // -40 and 85 the first image goes to 0 and the second to 125; a far image below the
            // middle goes to -125. The skip for stopped reels keeps PlaceReel from overriding this
            // slide.
            near = 0;
            far = far < 0 ? -125.0f : 125.0f;
            auto* nearImage = (first ? slotMachineReward1Images[r] : slotMachineReward2Images[r]).Get();
            auto* farImage = (first ? slotMachineReward2Images[r] : slotMachineReward1Images[r]).Get();
            if (nearImage) engine::Tweens::AnchorPosY(&nearImage->Owner()->Transform(), 0, 0.5f).SetEase(engine::Ease::InOutSine);
            if (farImage) engine::Tweens::AnchorPosY(&farImage->Owner()->Transform(), far, 0.5f).SetEase(engine::Ease::InOutSine);
        }
        co_await engine::NextFrame();
    }
    co_await engine::WaitSecondsUnscaled(0.3);
    int stroke = -1;
    // Every reel has passed through the stopping branch by now, so all three symbols are set.
    const int reward = SlotReward(_finalSymbols[0], _finalSymbols[1], _finalSymbols[2], &stroke);
    if (stroke >= 0 && stroke < static_cast<int>(rewardStrokes.size()))
        if (auto* frame = rewardStrokes[static_cast<std::size_t>(stroke)].Get()) {
            frame->Owner()->SetActive(true);
            auto sequence = engine::Tweens::NewSequence();
            // This colour has full alpha, so it also brings back a frame that an earlier win left
            // faded to zero.
            sequence.Append(engine::Tweens::GraphicColor(frame, engine::Color::FromBytes(255, 112, 235, 255), 0.25f));
            sequence.AppendInterval(2.5f);
            sequence.Append(engine::Tweens::GraphicAlpha(frame, 0, 0.25f));
        }
    if (reward >= 1) {
        Flash(slotMachineGemsText.Get(), engine::Color::FromBytes(100, 255, 150, 255));
        AddGems(reward);
    }
    // The quest counts a finished spin, won or lost, whereas PLayLottery counts its game as soon
    // as it is paid for.
    ProgressDailyQuest(9, 1, -1);
    _inSpin = false;
}

void DailyQuests::Flash(engine::Text* text, engine::Color color) {
    if (!text) return;
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::GraphicColor(text, color, 0.25f));
    sequence.AppendInterval(0.75f);
    sequence.Append(engine::Tweens::GraphicColor(text, {1, 1, 1, 1}, 0.25f));
}

void DailyQuests::TintText(engine::Text* text, engine::Color color, float time) {
    if (text) engine::Tweens::GraphicColor(text, color, time);
}
