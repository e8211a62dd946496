// An advertising platform for tests: initialisation and every advert event happen on command.
#pragma once
#include "engine/services/AdvertPlatform.h"
#include "engine/services/ScriptedRewardedAdvert.h"

#include <memory>
#include <vector>

namespace engine {

/// Installs itself as the current platform while it lives (and restores the built-in one after).
class ScriptedAdvertPlatform final : public AdvertPlatform {
public:
    ScriptedAdvertPlatform();
    ~ScriptedAdvertPlatform() override;

    /// Remembers the callback; CompleteInitialize runs it.
    void Initialize(std::function<void()> onComplete) override;
    std::shared_ptr<RewardedAdvert> CreateRewardedAdvert(const std::string& unitId) override;

    /// Runs the remembered initialisation callback once; false when there was none.
    bool CompleteInitialize();
    /// Times Initialize was called.
    int initializeCalls() const { return initializeCalls_; }
    /// Every advert created, oldest first; they stay here after the game drops them.
    const std::vector<std::shared_ptr<ScriptedRewardedAdvert>>& adverts() const { return adverts_; }
    /// The newest advert; nullptr before the first.
    ScriptedRewardedAdvert* Latest() const { return adverts_.empty() ? nullptr : adverts_.back().get(); }
    /// The adverts asked to load and not yet answered (loaded or failed), oldest first.
    std::vector<ScriptedRewardedAdvert*> PendingLoads() const;

private:
    std::function<void()> onInit_;
    int initializeCalls_ = 0;
    std::vector<std::shared_ptr<ScriptedRewardedAdvert>> adverts_;
};

} // namespace engine
