/*
 * Routes analytics events to one replaceable sink; Current falls back to a built-in one with an
 * empty LogEvent, so callers need no null check.
 */
#include "engine/services/AnalyticsSink.h"

namespace engine {

namespace {
class DroppingSink final : public AnalyticsSink {
public:
    void LogEvent(const std::string&, const std::string&, const AnalyticsValue&) override {}
};
DroppingSink dropping;
AnalyticsSink* current = nullptr;
} // namespace

AnalyticsSink& AnalyticsSink::Current() { return current ? *current : dropping; }
void AnalyticsSink::SetCurrent(AnalyticsSink* sink) { current = sink; }

} // namespace engine
