/*
 * Turns each analytics event into one time-stamped JSON object and appends it to the events file.
 */
#include "engine/services/JsonLinesAnalyticsSink.h"

namespace engine {

void JsonLinesAnalyticsSink::LogEvent(const std::string& name, const std::string& parameter,
                                      const AnalyticsValue& value) {
    nlohmann::json line{{"time", JsonLinesFile::TimeStamp()}, {"event", name}, {"parameter", parameter}};
    // get_if gives null unless the value holds an integer, which leaves the text alternative.
    if (const auto* i = std::get_if<int64_t>(&value)) line["value"] = *i;
    else line["value"] = std::get<std::string>(value);
    file_.Append(line);
}

} // namespace engine
