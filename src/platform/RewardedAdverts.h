#pragma once
// Rewarded adverts: the advert mediation service for one rewarded unit, and the game's way of asking for
// an advert. The desktop edition has no advert network: the local service never loads an advert, so every
// advert button answers "Not loaded" and grants nothing, unless the build grants rewards (tests and
// developer builds), when a shown advert sends displayed, reward and hidden on the next frames.
//
// The advert controller (progression) listens to `events`, drives Update each frame and fills
// `Requester`; every advert button calls ShowRewardedAds, which goes through it.
#include <functional>
#include <memory>
#include <string>

namespace platform {

// What a paid impression reports.
struct AdvertImpression {
    std::string networkName;
    std::string adUnitId;
    std::string adFormat;
    double revenue = 0;
};

class RewardedAdverts {
public:
    // The service's events, delivered on the main thread from Update. One listener: the advert controller.
    struct Events {
        std::function<void()> initialised;
        std::function<void()> loaded;
        std::function<void(const std::string& error)> loadFailed;
        std::function<void()> displayed;
        std::function<void()> clicked;
        std::function<void(const std::string& error)> displayFailed;
        std::function<void()> hidden;
        std::function<void(const std::string& label, int amount)> rewardReceived;
        std::function<void(const AdvertImpression& impression)> revenuePaid;
    };

    virtual ~RewardedAdverts() = default;

    // The mediation service's name, sent as "ad_platform" with each impression.
    virtual std::string ServiceName() const = 0;
    virtual void SetServiceKey(const std::string& key) = 0;
    virtual void Initialize() = 0;
    virtual void LoadRewardedAd(const std::string& unitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& unitId) const = 0;
    virtual void ShowRewardedAd(const std::string& unitId) = 0;
    // Sends what happened since the last frame.
    virtual void Update(float deltaSeconds) { (void)deltaSeconds; }
    // Only without an advert controller (tools, tests below the game screen): a service that grants
    // rewards runs them at once.
    virtual bool GrantsAtOnce() const { return false; }

    Events events;

    // Asks for a rewarded advert; `reward` runs only when the service reports the reward. Through the
    // advert controller when one runs; otherwise "Not loaded" unless the service grants at once.
    void ShowRewardedAds(const std::function<void()>& reward);

    // The notice of a missing advert, given its text ("Not loaded"); the game's screens set it.
    static inline std::function<void(const std::string&)> ShowError;
    // The advert controller's request; empty while none runs.
    static inline std::function<void(std::function<void()> reward)> Requester;

    static RewardedAdverts& Instance();
    // Replaces the service (tests); nullptr restores the local one.
    static void Set(std::unique_ptr<RewardedAdverts> service);
};

// The local service: never loads an advert, unless granting (then every load succeeds on the next frame
// and a shown advert is displayed, rewarded and hidden on the three frames after).
class LocalRewardedAdverts : public RewardedAdverts {
public:
    explicit LocalRewardedAdverts(bool grantAtOnce) : grantAtOnce_(grantAtOnce) {}
    std::string ServiceName() const override { return "Local"; }
    void SetServiceKey(const std::string& key) override { (void)key; }
    void Initialize() override { initialising_ = true; }
    void LoadRewardedAd(const std::string& unitId) override;
    bool IsRewardedAdReady(const std::string& unitId) const override;
    void ShowRewardedAd(const std::string& unitId) override;
    void Update(float deltaSeconds) override;
    bool GrantsAtOnce() const override { return grantAtOnce_; }

private:
    bool grantAtOnce_;
    bool initialising_ = false;
    bool loading_ = false;
    bool loaded_ = false;
    int showStep_ = 0;  // 1 displayed next, 2 reward next, 3 hidden next
};

}  // namespace platform
