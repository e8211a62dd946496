// One rewarded advertisement of an advertising platform: its events and the operations on it.
#pragma once
#include <functional>
#include <string>

namespace engine {

/// Made by AdvertPlatform::CreateRewardedAdvert. Events arrive on the main thread, never from inside a
/// call on the advert itself (a provider delivers them from its Update or on command). Events raised
/// before Destroy may still arrive after it (a platform's reward can follow its close), so handlers
/// must not assume the advert is alive.
class RewardedAdvert {
public:
    /// The six events; empty handlers are skipped.
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& error)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void(const std::string& error)> OnAdFailedToShow;
    std::function<void()> OnUserEarnedReward;

    virtual ~RewardedAdvert() = default;
    RewardedAdvert() = default;
    RewardedAdvert(const RewardedAdvert&) = delete;
    RewardedAdvert& operator=(const RewardedAdvert&) = delete;

    /// The unit identifier it was made for.
    virtual const std::string& UnitId() const = 0;
    /// Starts loading with a default request; answered by loaded or failed to load.
    virtual void Load() = 0;
    /// True between the loaded event and the show.
    virtual bool IsLoaded() const = 0;
    /// Shows it full-screen; answered by opening (then earned and closed) or failed to show.
    virtual void Show() = 0;
    /// Releases it; it can no longer load or show.
    virtual void Destroy() = 0;
    /// Drops every handler (the owner goes away).
    void ClearHandlers();

protected:
    void RaiseLoaded();
    void RaiseFailedToLoad(const std::string& error);
    void RaiseOpening();
    void RaiseClosed();
    void RaiseFailedToShow(const std::string& error);
    void RaiseUserEarnedReward();
};

} // namespace engine
