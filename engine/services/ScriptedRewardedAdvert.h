// A rewarded advert for tests: records what the game asked and delivers events only on command.
#pragma once
#include "engine/services/RewardedAdvert.h"

namespace engine {

/// Deliver* raise the event at once and in any order the test wants (also after Destroy, as a real
/// platform may). Delivering loaded makes it loaded; showing or destroying it makes it not loaded.
class ScriptedRewardedAdvert final : public RewardedAdvert {
public:
    explicit ScriptedRewardedAdvert(std::string unitId) : unitId_(std::move(unitId)) {}

    const std::string& UnitId() const override { return unitId_; }
    void Load() override { ++loadRequests_; }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }
    void Show() override;
    void Destroy() override;

    void DeliverLoaded();
    void DeliverFailedToLoad(const std::string& error = "no fill");
    void DeliverOpening();
    void DeliverClosed();
    void DeliverFailedToShow(const std::string& error = "show failed");
    void DeliverUserEarnedReward();

    /// Times Load was called.
    int loadRequests() const { return loadRequests_; }
    /// Times Show was called.
    int showRequests() const { return showRequests_; }
    /// Loaded and failed-to-load events delivered.
    int answeredLoads() const { return answeredLoads_; }
    bool destroyed() const { return destroyed_; }

private:
    std::string unitId_;
    int loadRequests_ = 0;
    int showRequests_ = 0;
    int answeredLoads_ = 0;
    bool loaded_ = false;
    bool destroyed_ = false;
};

} // namespace engine
