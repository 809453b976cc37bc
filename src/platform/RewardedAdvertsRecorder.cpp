/*
 * Plays the advert service's side of a conversation. Calls from the game are appended to `calls`
 * in order, while the Send methods run the matching callback in `events` before they return. An
 * unset callback is skipped. A load sets `ready`; a failed load or a show clears it.
 */
#include "platform/RewardedAdvertsRecorder.h"

#include <algorithm>

namespace platform {

void RewardedAdvertsRecorder::SetServiceKey(const std::string& key) {
    // The key's value goes to lastKey, not into the list.
    calls.push_back("SetServiceKey");
    lastKey = key;
}

void RewardedAdvertsRecorder::ShowRewardedAd(const std::string& unitId) {
    calls.push_back("Show " + unitId);
    // Cleared before the callback, so a handler that asks for readiness sees the advert as used
    // up.
    ready = false;
    if (events.displayed) events.displayed();
}

void RewardedAdvertsRecorder::SendInitialised() {
    if (events.initialised) events.initialised();
}

void RewardedAdvertsRecorder::SendLoaded() {
    // Set first, so a handler may show the advert at once.
    ready = true;
    if (events.loaded) events.loaded();
}

void RewardedAdvertsRecorder::SendLoadFailed(const std::string& error) {
    ready = false;
    if (events.loadFailed) events.loadFailed(error);
}

void RewardedAdvertsRecorder::SendDisplayFailed(const std::string& error) {
    if (events.displayFailed) events.displayFailed(error);
}

void RewardedAdvertsRecorder::SendHidden() {
    if (events.hidden) events.hidden();
}

void RewardedAdvertsRecorder::SendReward() {
    if (events.rewardReceived) events.rewardReceived("reward", 1);
}

void RewardedAdvertsRecorder::SendRevenue(const AdvertImpression& impression) {
    if (events.revenuePaid) events.revenuePaid(impression);
}

int RewardedAdvertsRecorder::Loads() const {
    // rfind from position 0 is a prefix test: "Load a" counts, "Show a" does not.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("Load ", 0) == 0; }));
}

}  // namespace platform
