/*
 * Drives the rewarded-advert controller with a recorder in place of the advert service, whose
 * events the tests send by hand. A run goes from the service's start through its initialised event
 * to a first load; a show request then hands over a callback, which the reward event runs. The
 * tests follow that callback through its possible ends: run once, or dropped when the advert is
 * hidden, fails to show or its screen is left. They also cover the growing wait after failed
 * loads, the report for paid impressions and the rule of a single controller.
 */
#include "progression/AdsController.h"

#include <gtest/gtest.h>

#include "engine/Screens.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/RewardedAdvertsRecorder.h"
#include "shell/ShellFixture.h"

namespace {

class AdsControllerTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        auto service = std::make_unique<platform::RewardedAdvertsRecorder>();
        // The raw pointer is taken before the move, after which the local is empty. The service
        // owns the recorder from then on; the fixture only borrows it to send events and read
        // calls.
        adverts = service.get();
        platform::RewardedAdverts::Set(std::move(service));
        platform::RewardedAdverts::ShowError = [this](const std::string& e) { errors.push_back(e); };
        platform::Analytics::SetInstance(&analytics);
        engine::Screens::ClearRegistered();
        engine::Screens::Register("First", 0, [] { engine::GameObject::Create("FirstScreen"); });
        engine::Screens::Register("Second", 1, [] { engine::GameObject::Create("SecondScreen"); });
        engine::Screens::Load("First");
        // Created after First is loaded, so the one screen change it lives through is the one a
        // test makes itself.
        ads = AdsController::Create();
    }
    // The world goes first, so the controller is gone before the service it uses is removed.
    // ShowError and the analytics instance point into this fixture and are cleared before it is
    // destroyed.
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        platform::RewardedAdverts::Set(nullptr);
        platform::RewardedAdverts::ShowError = {};
        platform::Analytics::SetInstance(nullptr);
        ShellFixture::TearDown();
    }
    // Half a second to the service's start, then its initialised event.
    void Started() {
        // A failed ASSERT leaves only this helper, not the test that called it, so the steps after
        // Started() still run and may fail as well.
        Frames(35);
        ASSERT_EQ(adverts->calls, (std::vector<std::string>{"SetServiceKey", "Initialize"}));
        adverts->SendInitialised();
        ASSERT_EQ(adverts->Loads(), 1);
    }

    platform::RewardedAdvertsRecorder* adverts = nullptr;
    platform::AnalyticsRecorder analytics;
    AdsController* ads = nullptr;
    std::vector<std::string> errors;
    int granted = 0;
};

TEST_F(AdsControllerTest, FailedLoadsWaitTwoToSixtyFourSecondsThenSixtyFourAndASuccessResets) {
    Started();
    // The wait doubles with each failure in a row, from 2 seconds up to 64, where it stays for the
    // seventh and eighth.
    for (float expected : {2.f, 4.f, 8.f, 16.f, 32.f, 64.f, 64.f, 64.f}) {
        const int loads = adverts->Loads();
        adverts->SendLoadFailed("no fill");
        EXPECT_FLOAT_EQ(ads->RetryDelay(), expected);
        // Encloses the retry: for a wait of 2 seconds there is no load at 1.9 and exactly one more
        // at 2.1.
        StepSeconds(expected - 0.1f);
        EXPECT_EQ(adverts->Loads(), loads) << expected;
        StepSeconds(0.2f);
        EXPECT_EQ(adverts->Loads(), loads + 1) << expected;
    }
    adverts->SendLoaded();
    EXPECT_EQ(ads->RetryAttempt(), 0);
    // After the success the count starts over, so this failure waits 2 seconds and not 64.
    adverts->SendLoadFailed("no fill");
    EXPECT_FLOAT_EQ(ads->RetryDelay(), 2.f);
}

TEST_F(AdsControllerTest, NothingLoadedSaysNotLoadedEachTimeAndGrantsNothing) {
    // Before the service has even started, and after it has with nothing loaded.
    ads->ShowRewardedAds([this] { ++granted; });
    Started();
    platform::RewardedAdverts::Instance().ShowRewardedAds([this] { ++granted; });  // the wizard's way in
    EXPECT_EQ(errors, (std::vector<std::string>{"Not loaded", "Not loaded"}));
    // Neither refused request may leave its callback behind, or this event would run it.
    adverts->SendReward();  // a stray reward without a shown advert
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(ads->RewardedShown());
}

TEST_F(AdsControllerTest, TheRewardRunsOnlyOnItsEvent) {
    Started();
    adverts->SendLoaded();
    ads->ShowRewardedAds([this] { ++granted; });
    EXPECT_TRUE(ads->RewardedShown());
    EXPECT_EQ(adverts->calls.back(), "Show ");
    EXPECT_EQ(granted, 0);
    adverts->SendReward();
    // The callback is used up by the first event, so the second finds nothing to run.
    adverts->SendReward();  // once
    adverts->SendHidden();
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(adverts->Loads(), 2);  // the next advert loads after it closes
}

TEST_F(AdsControllerTest, AnAdvertClosedEarlyOrFailingToShowGrantsNothing) {
    Started();
    adverts->SendLoaded();
    ads->ShowRewardedAds([this] { ++granted; });
    // Hiding without a reward has to drop the callback and still start the next load, which makes
    // two loads with the one from Started().
    adverts->SendHidden();  // closed before the reward
    EXPECT_EQ(granted, 0);
    EXPECT_EQ(adverts->Loads(), 2);
    adverts->SendLoaded();
    ads->ShowRewardedAds([this] { ++granted; });
    adverts->SendDisplayFailed("renderer lost");
    adverts->SendReward();  // a late stray event after the failure
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(ads->RewardedShown());
}

TEST_F(AdsControllerTest, ARewardAfterTheScreenChangedRunsNothing) {
    Started();
    adverts->SendLoaded();
    ads->ShowRewardedAds([this] { ++granted; });
    // The callback belongs to the screen that asked for it and may refer to objects which go with
    // that screen, so the controller must let it go while it lives on itself.
    engine::Screens::Load("Second");
    Frames(1);
    EXPECT_EQ(AdsController::Instance(), ads);  // the service lives on
    EXPECT_FALSE(ads->HoldsReward());
    adverts->SendReward();
    EXPECT_EQ(granted, 0);
}

TEST_F(AdsControllerTest, EachPaidImpressionIsReportedWithItsSixParameters) {
    Started();
    adverts->SendRevenue({"Mintegral", "0123456789abcdef", "REWARDED", 0.0125});
    const auto events = analytics.Find(platform::AnalyticsRecord::Kind::Event, "ad_impression");
    ASSERT_EQ(events.size(), 1u);
    // Comparing the dumped text fixes the names, the order of the parameters and the value being a
    // number rather than a string. The platform and currency are not part of the event sent above;
    // they are added on the way.
    EXPECT_EQ(events[0].parameters.dump(),
              R"({"ad_platform":"Recorder","ad_source":"Mintegral","ad_unit_name":"0123456789abcdef","ad_format":"REWARDED","value":0.0125,"currency":"USD"})");
}

TEST_F(AdsControllerTest, ASecondCopyRemovesItself) {
    // An engine::Ref turns empty once its object is destroyed, so it can be tested after the frame
    // in which the copy removes itself. A plain pointer would dangle there.
    engine::Ref<AdsController> second = engine::GameObject::Create("AdsController")->AddComponent<AdsController>();
    Frames(1);
    EXPECT_EQ(AdsController::Instance(), ads);
    EXPECT_FALSE(second);
}

}  // namespace
