// The mobile advertising service as the game sees it: initialisation and rewarded adverts.
#pragma once
#include "engine/services/RewardedAdvert.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

/// One platform is current at a time (installed by the app or a test). Without one, a built-in
/// platform serves that completes initialisation and answers every load with "failed to load".
class AdvertPlatform {
public:
    virtual ~AdvertPlatform() = default;

    /// Starts the service; onComplete runs once it is ready (possibly later, from Update).
    virtual void Initialize(std::function<void()> onComplete) = 0;
    /// A new rewarded advert for the unit identifier, not yet loading.
    virtual std::shared_ptr<RewardedAdvert> CreateRewardedAdvert(const std::string& unitId) = 0;
    /// Delivers what is due; the owner of the service calls it once per frame with real seconds.
    virtual void Update(float /*unscaledDeltaSeconds*/) {}

    /// The platform the game uses.
    static AdvertPlatform& Current();
    /// Installs a platform (not owned; nullptr restores the built-in one).
    static void SetCurrent(AdvertPlatform* platform);
};

} // namespace engine
