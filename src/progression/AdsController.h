#pragma once
// Rewarded adverts for the whole run: starts the mediation service half a second after it starts, keeps
// one advert loading (retrying a failed load after 2, 4, ... 64 s), and grants a request's reward only
// on the service's reward event. A reward asked for on one screen never runs on another: the held action
// is dropped when that screen goes.
#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace platform {
class RewardedAdverts;
}

class AdsController : public engine::Singleton<AdsController> {
public:
    // The long-lived service, made once with the game's services (a second copy removes itself).
    static AdsController* Create();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowRewardedAds(std::function<void()> reward);
    void LoadRewardedAd();

    int RetryAttempt() const { return _retryAttempt; }
    float RetryDelay() const { return _retryDelay; }  // seconds to the next load, 0 while none waits
    bool RewardedShown() const { return _rewardedShown; }
    bool Initialised() const { return _initialised; }
    bool HoldsReward() const { return static_cast<bool>(_rewardAction); }

private:
    engine::Routine StartService();
    void Subscribe(platform::RewardedAdverts& service);
    void ShowNotLoaded();
    void ResumeMusic();

    static inline std::function<void()> _rewardAction;
    engine::Ref<engine::GameObject> _rewardScreen;  // an object of the screen that asked; gone with it
    int _retryAttempt = 0;
    float _retryDelay = 0;
    bool _rewardedShown = false;
    bool _initialised = false;
    bool _duplicate = false;
};
