/*
 * Routes an advert request to the controller if one is set, else grants the reward at once or
 * reports "Not loaded". The local service imitates loading and showing with flags that its methods
 * set and Update turns into events, one show step per call.
 */
#include "platform/RewardedAdverts.h"

#include "engine/Log.h"
#include "platform/BuildSettings.h"

namespace platform {

namespace {
std::unique_ptr<RewardedAdverts>& Current() {
    static std::unique_ptr<RewardedAdverts> service;
    return service;
}
}  // namespace

RewardedAdverts& RewardedAdverts::Instance() {
    auto& service = Current();
    if (!service) service = std::make_unique<LocalRewardedAdverts>(BuildSettings::Get().grantRewardedAdverts);
    return *service;
}

void RewardedAdverts::Set(std::unique_ptr<RewardedAdverts> service) { Current() = std::move(service); }

void RewardedAdverts::ShowRewardedAds(const std::function<void()>& reward) {
    // The controller takes over completely, even when the service could grant at once.
    if (Requester) {
        Requester(reward);
        return;
    }
    if (GrantsAtOnce()) {
        if (reward) reward();
        return;
    }
    engine::Log::Info("Rewarded advert: Not loaded");
    if (ShowError) ShowError("Not loaded");
}

void LocalRewardedAdverts::LoadRewardedAd(const std::string& unitId) {
    (void)unitId;
    // Without an advert network a load never completes: the unit stays "loading" and nothing is ready.
    if (grantAtOnce_) loading_ = true;
}

bool LocalRewardedAdverts::IsRewardedAdReady(const std::string& unitId) const {
    (void)unitId;
    // An advert loaded during a show is not ready until that show has ended.
    return loaded_ && showStep_ == 0;
}

void LocalRewardedAdverts::ShowRewardedAd(const std::string& unitId) {
    (void)unitId;
    if (!IsRewardedAdReady(unitId)) {
        if (events.displayFailed) events.displayFailed("No advert loaded");
        return;
    }
    // Each show uses up its load, so another needs a new LoadRewardedAd.
    loaded_ = false;
    showStep_ = 1;
}

void LocalRewardedAdverts::Update(float deltaSeconds) {
    (void)deltaSeconds;
    if (initialising_) {
        initialising_ = false;
        if (events.initialised) events.initialised();
        // Initialisation has this Update to itself; a load requested by its handler completes on
        // the next one.
        return;
    }
    if (loading_) {
        loading_ = false;
        // State changes before the event, so the handler may show the advert straight away; its
        // first step then runs in this same Update.
        loaded_ = true;
        if (events.loaded) events.loaded();
    }
    switch (showStep_) {
        case 1:
            showStep_ = 2;
            if (events.displayed) events.displayed();
            if (events.revenuePaid) events.revenuePaid({"Local", "local-rewarded", "REWARDED", 0.0});
            break;
        case 2:
            showStep_ = 3;
            if (events.rewardReceived) events.rewardReceived("reward", 1);
            break;
        case 3:
            // Reset before the event, so the handler can already show another loaded advert.
            showStep_ = 0;
            if (events.hidden) events.hidden();
            break;
        default: break;
    }
}

}  // namespace platform
