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

bool LocalRewardedAdverts::ShowRewardedAds(const std::function<void()>& reward) {
    if (!grantAtOnce_) {
        engine::Log::Info("Rewarded advert: Not loaded");
        if (ShowError) ShowError("Not loaded");
        return false;
    }
    if (reward) reward();
    return true;
}

}  // namespace platform
