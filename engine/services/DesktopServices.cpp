/*
 * Builds the three desktop services, with both event files in dataDir, and keeps them installed as
 * the current ones for the lifetime of this object.
 */
#include "engine/services/DesktopServices.h"

namespace engine {

DesktopServices::DesktopServices(const std::filesystem::path& dataDir, SimulatedAdvertSettings adverts,
                                 AdvertPresenter* presenter)
    : adverts_(adverts, presenter), analytics_(dataDir / JsonLinesAnalyticsSink::kFileName),
      attribution_(dataDir / JsonLinesAttributionSink::kFileName) {
    AdvertPlatform::SetCurrent(&adverts_);
    AnalyticsSink::SetCurrent(&analytics_);
    AttributionSink::SetCurrent(&attribution_);
}

// Withdraws a service only if it is still current, so a replacement installed meanwhile stays.
// This runs before the members are destroyed, so the globals do not keep pointing at them.
DesktopServices::~DesktopServices() {
    if (&AdvertPlatform::Current() == &adverts_) AdvertPlatform::SetCurrent(nullptr);
    if (&AnalyticsSink::Current() == &analytics_) AnalyticsSink::SetCurrent(nullptr);
    if (&AttributionSink::Current() == &attribution_) AttributionSink::SetCurrent(nullptr);
}

} // namespace engine
