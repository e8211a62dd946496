// Where install-attribution events go: an event name with a map of texts, fire and forget.
#pragma once
#include <map>
#include <string>

namespace engine {

/// Sinks never throw and never block the game. The developer key is a credential of the service:
/// sinks must never write or log it.
class AttributionSink {
public:
    virtual ~AttributionSink() = default;
    /// Configures the service with the developer key and the application identifier.
    virtual void Init(const std::string& /*devKey*/, const std::string& /*appId*/) {}
    /// Starts reporting.
    virtual void Start() {}
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) = 0;

    /// The sink the game reports to; a built-in sink that drops everything until one is installed.
    static AttributionSink& Current();
    /// Installs a sink (not owned; nullptr restores the dropping one).
    static void SetCurrent(AttributionSink* sink);
};

} // namespace engine
