// The desktop set of services: the simulated advertising platform and JSON-lines event files.
#pragma once
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/services/JsonLinesAttributionSink.h"
#include "engine/services/SimulatedAdvertPlatform.h"

namespace engine {

/// Installs all three as current while it lives; the app makes one before the scene starts.
class DesktopServices {
public:
    /// Files go to dataDir (analytics.jsonl, attribution.jsonl). presenter may be set later.
    explicit DesktopServices(const std::filesystem::path& dataDir, SimulatedAdvertSettings adverts = {},
                             AdvertPresenter* presenter = nullptr);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    SimulatedAdvertPlatform& adverts() { return adverts_; }
    JsonLinesAnalyticsSink& analytics() { return analytics_; }
    JsonLinesAttributionSink& attribution() { return attribution_; }

private:
    SimulatedAdvertPlatform adverts_;
    JsonLinesAnalyticsSink analytics_;
    JsonLinesAttributionSink attribution_;
};

} // namespace engine
