/*
 * Writes attribution events as JSON lines; Init only logs which settings are empty, as neither is
 * needed to write the file.
 */
#include "engine/services/JsonLinesAttributionSink.h"

#include "engine/core/Log.h"

namespace engine {

void JsonLinesAttributionSink::Init(const std::string& devKey, const std::string& appId) {
    if (devKey.empty()) Log::Info("attribution: no developer key set; events go to ", path().string(), " only");
    if (appId.empty()) Log::Info("attribution: no application identifier set");
}

void JsonLinesAttributionSink::SendEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    // Taken once, so the lines of one event share the same time even if the clock moves on between
    // them.
    const std::string time = JsonLinesFile::TimeStamp();
    if (values.empty()) {
        file_.Append({{"time", time}, {"event", name}});
        return;
    }
    for (const auto& [parameter, value] : values)
        file_.Append({{"time", time}, {"event", name}, {"parameter", parameter}, {"value", value}});
}

} // namespace engine
