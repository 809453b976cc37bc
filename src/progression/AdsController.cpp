/*
 * Carries a reward request from its caller through the advert service and back to the caller's
 * callback. StartService hooks the initialised event and starts the service; once that event
 * fires, the other handlers are attached and the first load is asked for. ShowRewardedAds stores
 * the callback and shows the advert, and the reward event runs it. Update drives the service,
 * times the retry after a failed load and drops a callback whose screen has gone. _rewardedShown
 * ties a show to its reward, so one show pays at most once.
 */
#include "progression/AdsController.h"

#include <algorithm>
#include <cmath>

#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "engine/Time.h"
#include "platform/Analytics.h"
#include "platform/BuildSettings.h"
#include "platform/RewardedAdverts.h"
#include "shell/MusicController.h"
#include "shell/UIController.h"

AdsController* AdsController::Create() {
    if (auto* existing = Instance()) return existing;
    return engine::GameObject::Create("AdsController")->AddComponent<AdsController>();
}

// The copy that loses the claim sets _duplicate. Start, Update and OnDestroy then return early, so
// it neither starts the service again nor clears the live controller's handlers when it is
// destroyed.
void AdsController::Awake() {
    if (!ClaimInstance()) {
        _duplicate = true;
        return;
    }
    platform::RewardedAdverts::Requester = [](std::function<void()> reward) {
        if (auto* ads = Instance()) ads->ShowRewardedAds(std::move(reward));
    };
}

void AdsController::Start() {
    if (_duplicate) return;
    StartRoutine(StartService());
}

engine::Routine AdsController::StartService() {
    co_await engine::WaitSecondsUnscaled(0.5);
    auto& service = platform::RewardedAdverts::Instance();
    service.events = {};
    // Set before Initialize, so the event is caught even if the service raises it during that
    // call.
    service.events.initialised = [this] {
        _initialised = true;
        Subscribe(platform::RewardedAdverts::Instance());
        LoadRewardedAd();
    };
    service.SetServiceKey(platform::BuildSettings::Get().advertServiceKey);
    service.Initialize();
}

void AdsController::Subscribe(platform::RewardedAdverts& service) {
    auto& e = service.events;
    e.loaded = [this] { _retryAttempt = 0; };
    e.loadFailed = [this](const std::string& error) {
        CustomDebug::LogError(error);
        ++_retryAttempt;
        // The wait doubles with each failure in a row and stops growing at the sixth: the third
        // failure waits 8 s, the seventh still 64 s. A successful load resets the count.
        _retryDelay = std::pow(2.0f, static_cast<float>(std::min(6, _retryAttempt)));
    };
    e.displayed = [] {};
    e.clicked = [] {};
    e.displayFailed = [this](const std::string& error) {
        CustomDebug::LogError(error);
        // The advert never showed: a reward event after this is not one of ours.
        _rewardedShown = false;
        LoadRewardedAd();
        ResumeMusic();
    };
    // _rewardedShown stays set here, so a reward event that comes after the advert has closed
    // still pays.
    e.hidden = [this] {
        LoadRewardedAd();
        ResumeMusic();
    };
    e.rewardReceived = [this](const std::string&, int) {
        if (!_rewardedShown) return;
        _rewardedShown = false;
        if (_rewardAction && _rewardScreen) {
            // The copy keeps the callback alive while it runs, even if it asks for another advert
            // and so replaces _rewardAction.
            auto action = _rewardAction;
            action();
        } else {
            CustomDebug::LogError("Action is null");
        }
        ResumeMusic();
    };
    e.revenuePaid = [service = &service](const platform::AdvertImpression& impression) {
        platform::Analytics::Parameters parameters;
        parameters["ad_platform"] = service->ServiceName();
        parameters["ad_source"] = impression.networkName;
        parameters["ad_unit_name"] = impression.adUnitId;
        parameters["ad_format"] = impression.adFormat;
        parameters["value"] = impression.revenue;
        parameters["currency"] = "USD";
        platform::Analytics::Instance().LogEvent("ad_impression", parameters);
    };
}

void AdsController::Update() {
    if (_duplicate) return;
    const float dt = engine::Time::UnscaledDeltaTime();
    platform::RewardedAdverts::Instance().Update(dt);
    // The screen that asked for the reward has gone: its action would reach destroyed objects.
    if (_rewardAction && !_rewardScreen) _rewardAction = nullptr;
    if (_retryDelay > 0) {
        _retryDelay -= dt;
        if (_retryDelay <= 0) {
            _retryDelay = 0;
            LoadRewardedAd();
        }
    }
}

void AdsController::OnDestroy() {
    if (_duplicate) return;
    // The handlers capture this, so they must not outlive the controller.
    platform::RewardedAdverts::Instance().events = {};
    platform::RewardedAdverts::Requester = {};
    _rewardAction = nullptr;
}

void AdsController::LoadRewardedAd() {
    platform::RewardedAdverts::Instance().LoadRewardedAd(platform::BuildSettings::Get().advertUnitId);
}

void AdsController::ShowRewardedAds(std::function<void()> reward) {
    _rewardAction = std::move(reward);
    // A plain object of the current screen: it goes when the screen goes, and with it the action.
    auto* marker = engine::GameObject::Create("AdvertRequest");
    if (auto* old = _rewardScreen.Get()) engine::GameObject::Destroy(old);
    _rewardScreen = marker;
    auto& service = platform::RewardedAdverts::Instance();
    const std::string unit = platform::BuildSettings::Get().advertUnitId;
    if (_initialised && service.IsRewardedAdReady(unit)) {
        // Set before the call, so a display failure or a reward raised inside it finds the flag
        // already up.
        _rewardedShown = true;
        if (auto* music = shell::MusicController::Instance()) music->Pause();
        service.ShowRewardedAd(unit);
        return;
    }
    ShowNotLoaded();
}

void AdsController::ShowNotLoaded() {
    AudioController::PlaySound("error");
    if (platform::RewardedAdverts::ShowError) {
        platform::RewardedAdverts::ShowError("Not loaded");
    } else if (auto* desktop = shell::UIController::Instance) {
        desktop->ShowErrorNotification("Advert", "Not loaded");
    } else {
        CustomDebug::Log("Rewarded advert: Not loaded");
    }
}

void AdsController::ResumeMusic() {
    if (auto* music = shell::MusicController::Instance()) music->UnPause();
}
