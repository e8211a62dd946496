#include "engine/services/RewardedAdvert.h"

namespace engine {

// A handler may clear the handlers (its owner is destroyed); calling a copy keeps the running one alive.
template <class F, class... A> static void Call(const F& f, const A&... a) {
    if (!f) return;
    F copy = f;
    copy(a...);
}

void RewardedAdvert::ClearHandlers() {
    OnAdLoaded = nullptr;
    OnAdFailedToLoad = nullptr;
    OnAdOpening = nullptr;
    OnAdClosed = nullptr;
    OnAdFailedToShow = nullptr;
    OnUserEarnedReward = nullptr;
}

void RewardedAdvert::RaiseLoaded() { Call(OnAdLoaded); }
void RewardedAdvert::RaiseFailedToLoad(const std::string& error) { Call(OnAdFailedToLoad, error); }
void RewardedAdvert::RaiseOpening() { Call(OnAdOpening); }
void RewardedAdvert::RaiseClosed() { Call(OnAdClosed); }
void RewardedAdvert::RaiseFailedToShow(const std::string& error) { Call(OnAdFailedToShow, error); }
void RewardedAdvert::RaiseUserEarnedReward() { Call(OnUserEarnedReward); }

} // namespace engine
