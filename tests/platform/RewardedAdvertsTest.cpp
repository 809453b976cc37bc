/*
 * Checks the order in which the local rewarded advert service reports its events, who handles a
 * request for a reward, and which forms the advert ids and keys must have. The service is built
 * either to grant rewards or not, and its load and show calls play out over the Updates that
 * follow. ShowRewardedAds is the shorter way in: it passes the reward to Requester if one is set,
 * and otherwise the service grants it or reports an error.
 */
#include "platform/RewardedAdverts.h"

#include <gtest/gtest.h>

#include "platform/BuildSettings.h"

using platform::LocalRewardedAdverts;
using platform::RewardedAdverts;

namespace {


// Records the service's callbacks by name in the order they come. Inside the lambdas, events is
// this vector and not the service's member of the same name. They hold a pointer to the Listener,
// so it must not be copied or moved, and must live as long as the service can call back.
struct Listener {
    std::vector<std::string> events;
    explicit Listener(RewardedAdverts& s) {
        s.events.initialised = [this] { events.push_back("initialised"); };
        s.events.loaded = [this] { events.push_back("loaded"); };
        s.events.loadFailed = [this](const std::string&) { events.push_back("load failed"); };
        s.events.displayed = [this] { events.push_back("displayed"); };
        s.events.displayFailed = [this](const std::string&) { events.push_back("display failed"); };
        s.events.hidden = [this] { events.push_back("hidden"); };
        s.events.rewardReceived = [this](const std::string&, int) { events.push_back("reward"); };
        s.events.revenuePaid = [this](const platform::AdvertImpression&) { events.push_back("revenue"); };
    }
};

}  // namespace

TEST(RewardedAdverts, ThePlayersLocalServiceNeverLoadsAnAdvert) {
    LocalRewardedAdverts service(false);
    Listener listener(service);
    service.SetServiceKey("key");
    service.Initialize();
    service.LoadRewardedAd("unit");
    for (int i = 0; i < 10; ++i) service.Update(1.0f / 60);
    // The load request ends in neither "loaded" nor "load failed".
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialised"}));
    EXPECT_FALSE(service.IsRewardedAdReady("unit"));
}

TEST(RewardedAdverts, AGrantingServiceShowsDisplayedRewardAndHiddenOnTheNextFrames) {
    LocalRewardedAdverts service(true);
    Listener listener(service);
    service.Initialize();
    service.Update(0.016f);
    service.LoadRewardedAd("unit");
    service.Update(0.016f);
    ASSERT_TRUE(service.IsRewardedAdReady("unit"));
    service.ShowRewardedAd("unit");
    // Showing uses up the loaded advert at once, before the next Update.
    EXPECT_FALSE(service.IsRewardedAdReady("unit"));
    service.Update(0.016f);
    // By the end of the first Update after the show, both "displayed" and "revenue" are recorded.
    // The second adds "reward" and the third "hidden".
    EXPECT_EQ(listener.events.back(), "revenue");
    service.Update(0.016f);
    EXPECT_EQ(listener.events.back(), "reward");
    service.Update(0.016f);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"initialised", "loaded", "displayed", "revenue", "reward", "hidden"}));
}

TEST(RewardedAdverts, WithoutTheAdvertControllerARequestIsNotLoadedUnlessTheServiceGrants) {
    std::vector<std::string> errors;
    RewardedAdverts::ShowError = [&](const std::string& e) { errors.push_back(e); };
    int granted = 0;
    RewardedAdverts::Set(std::make_unique<LocalRewardedAdverts>(false));
    RewardedAdverts::Instance().ShowRewardedAds([&] { ++granted; });
    EXPECT_EQ(errors, (std::vector<std::string>{"Not loaded"}));
    RewardedAdverts::Set(std::make_unique<LocalRewardedAdverts>(true));
    RewardedAdverts::Instance().ShowRewardedAds([&] { ++granted; });
    // The grant comes within the call, without any Update.
    EXPECT_EQ(granted, 1);
    // With the controller in place every request goes to it.
    std::function<void()> held;
    RewardedAdverts::Requester = [&](std::function<void()> reward) { held = std::move(reward); };
    RewardedAdverts::Instance().ShowRewardedAds([&] { ++granted; });
    // The service still grants, yet the count stays at 1: the reward now lies in held, and only
    // calling it would raise the count.
    EXPECT_EQ(granted, 1);
    ASSERT_TRUE(held);
    // Requester and ShowError are static and their lambdas refer to locals of this test, so they
    // are cleared before those go out of scope.
    RewardedAdverts::Requester = {};
    RewardedAdverts::Set(nullptr);
    RewardedAdverts::ShowError = {};
}

TEST(RewardedAdverts, SecretsMustHaveTheirFormToBeUsed) {
    EXPECT_TRUE(platform::BuildSettings::ValidAdvertUnitId("0123456789abcdef"));
    // The form is exactly 16 lower-case hex digits. The texts fail by being empty, in upper case,
    // 15 or 17 characters long, or by ending in g.
    for (const char* bad : {"", "0123456789ABCDEF", "0123456789abcde", "0123456789abcdef0", "0123456789abcdeg"})
        EXPECT_FALSE(platform::BuildSettings::ValidAdvertUnitId(bad)) << bad;
    // 80 + 6 = 86 characters, with underscore and hyphen allowed. Below, 85 is one too short, and
    // 85 plus "=" has the right length but a character that isn't allowed.
    EXPECT_TRUE(platform::BuildSettings::ValidAdvertServiceKey(std::string(80, 'a') + "_-Z9xy"));
    EXPECT_FALSE(platform::BuildSettings::ValidAdvertServiceKey(std::string(85, 'a')));
    EXPECT_FALSE(platform::BuildSettings::ValidAdvertServiceKey(std::string(85, 'a') + "="));
}
