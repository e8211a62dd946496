/*
 * Turns commands into advert events, keeping the counters and the loaded flag that show what was
 * asked and what was answered.
 */
#include "engine/services/ScriptedRewardedAdvert.h"

namespace engine {

void ScriptedRewardedAdvert::Show() {
    ++showRequests_;
    loaded_ = false;
}
void ScriptedRewardedAdvert::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}
void ScriptedRewardedAdvert::DeliverLoaded() {
    // Flag and counter change before the event, so a handler already sees IsLoaded true, unless
    // the advert was destroyed.
    loaded_ = true;
    ++answeredLoads_;
    RaiseLoaded();
}
void ScriptedRewardedAdvert::DeliverFailedToLoad(const std::string& error) {
    loaded_ = false;
    ++answeredLoads_;
    RaiseFailedToLoad(error);
}
void ScriptedRewardedAdvert::DeliverOpening() { RaiseOpening(); }
void ScriptedRewardedAdvert::DeliverClosed() { RaiseClosed(); }
void ScriptedRewardedAdvert::DeliverFailedToShow(const std::string& error) { RaiseFailedToShow(error); }
void ScriptedRewardedAdvert::DeliverUserEarnedReward() { RaiseUserEarnedReward(); }

} // namespace engine
