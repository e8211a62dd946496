// An analytics sink for tests: keeps every event in order.
#pragma once
#include "engine/services/AnalyticsSink.h"

#include <vector>

namespace engine {

/// Installs itself as the current sink while it lives.
class RecordingAnalyticsSink final : public AnalyticsSink {
public:
    struct Event {
        std::string name;
        std::string parameter;
        AnalyticsValue value;
        bool operator==(const Event&) const = default;
    };
    RecordingAnalyticsSink() { AnalyticsSink::SetCurrent(this); }
    ~RecordingAnalyticsSink() override {
        if (&AnalyticsSink::Current() == this) AnalyticsSink::SetCurrent(nullptr);
    }
    void LogEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) override {
        events.push_back({name, parameter, value});
    }
    /// The events of that name, in order.
    std::vector<Event> Named(const std::string& name) const {
        std::vector<Event> out;
        for (const auto& e : events)
            if (e.name == name) out.push_back(e);
        return out;
    }
    std::vector<Event> events;
};

} // namespace engine
