// An attribution sink for tests: keeps the set-up and every event in order.
#pragma once
#include "engine/services/AttributionSink.h"

#include <vector>

namespace engine {

/// Installs itself as the current sink while it lives.
class RecordingAttributionSink final : public AttributionSink {
public:
    struct Event {
        std::string name;
        std::map<std::string, std::string> values;
        bool operator==(const Event&) const = default;
    };
    RecordingAttributionSink() { AttributionSink::SetCurrent(this); }
    ~RecordingAttributionSink() override {
        if (&AttributionSink::Current() == this) AttributionSink::SetCurrent(nullptr);
    }
    void Init(const std::string& key, const std::string& app) override {
        devKey = key;
        appId = app;
        ++initCalls;
    }
    void Start() override { ++startCalls; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
        events.push_back({name, values});
    }
    std::string devKey, appId;
    int initCalls = 0, startCalls = 0;
    std::vector<Event> events;
};

} // namespace engine
