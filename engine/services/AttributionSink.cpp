/*
 * Keeps the attribution sink in use; the built-in fallback ignores events and inherits the base
 * class's empty Init and Start, so callers need no null check.
 */
#include "engine/services/AttributionSink.h"

namespace engine {

namespace {
class DroppingSink final : public AttributionSink {
public:
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
};
DroppingSink dropping;
AttributionSink* current = nullptr;
} // namespace

AttributionSink& AttributionSink::Current() { return current ? *current : dropping; }
void AttributionSink::SetCurrent(AttributionSink* sink) { current = sink; }

} // namespace engine
