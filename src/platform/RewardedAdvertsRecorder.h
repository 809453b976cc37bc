#pragma once
// The test double of the advert mediation service: records every call and sends each event only when the
// test says so, so a test plays a service that is not ready, fails its loads or closes an advert early.
#include <string>
#include <vector>

#include "platform/RewardedAdverts.h"

namespace platform {

class RewardedAdvertsRecorder : public RewardedAdverts {
public:
    std::vector<std::string> calls;  // "SetServiceKey", "Initialize", "Load <unit>", "Show <unit>"
    bool ready = false;              // what IsRewardedAdReady answers
    std::string lastKey;             // the key given, for the test that checks it arrives

    std::string ServiceName() const override { return "Recorder"; }
    void SetServiceKey(const std::string& key) override;
    void Initialize() override { calls.push_back("Initialize"); }
    void LoadRewardedAd(const std::string& unitId) override { calls.push_back("Load " + unitId); }
    bool IsRewardedAdReady(const std::string& unitId) const override {
        (void)unitId;
        return ready;
    }
    void ShowRewardedAd(const std::string& unitId) override;

    // The service's events, sent at once.
    void SendInitialised();
    void SendLoaded();
    void SendLoadFailed(const std::string& error);
    void SendDisplayFailed(const std::string& error);
    void SendHidden();
    void SendReward();
    void SendRevenue(const AdvertImpression& impression);

    int Loads() const;  // how many loads were asked for
};

}  // namespace platform
