#pragma once
// Rewarded adverts. The desktop edition has no advert network, so the local service answers as an advert
// that is not loaded ("Not loaded", the reward never runs), unless the build grants rewards at once
// (tests and developer builds). A test may install its own double.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class RewardedAdverts {
public:
    virtual ~RewardedAdverts() = default;
    virtual bool Ready() const = 0;
    // Shows a rewarded advert and runs the reward only when the service grants it. Returns false (and
    // reports "Not loaded" through the error handler) when none is ready.
    virtual bool ShowRewardedAds(const std::function<void()>& reward) = 0;

    // The error panel of a missing advert: its text ("Not loaded").
    static inline std::function<void(const std::string&)> ShowError;

    static RewardedAdverts& Instance();
    // Replaces the service (tests); nullptr restores the local one.
    static void Set(std::unique_ptr<RewardedAdverts> service);
};

// The local service: never loaded, unless granting at once.
class LocalRewardedAdverts : public RewardedAdverts {
public:
    explicit LocalRewardedAdverts(bool grantAtOnce) : grantAtOnce_(grantAtOnce) {}
    bool Ready() const override { return grantAtOnce_; }
    bool ShowRewardedAds(const std::function<void()>& reward) override;

private:
    bool grantAtOnce_;
};

}  // namespace platform
