// Where analytics events go: one event name with one parameter, fire and forget.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

/// A parameter value: a text or an integer.
using AnalyticsValue = std::variant<std::string, int64_t>;

/// Sinks never throw and never block the game; a sink that cannot deliver drops the event.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void LogEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) = 0;

    /// The sink the game reports to; a built-in sink that drops everything until one is installed.
    static AnalyticsSink& Current();
    /// Installs a sink (not owned; nullptr restores the dropping one).
    static void SetCurrent(AnalyticsSink* sink);
};

} // namespace engine
