// Analytics events appended to a JSON-lines file: {"time", "event", "parameter", "value"} per line.
#pragma once
#include "engine/services/AnalyticsSink.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

/// Integer values are written as JSON numbers, texts as strings. Each line is flushed at once.
class JsonLinesAnalyticsSink final : public AnalyticsSink {
public:
    /// The usual file name inside the data folder.
    static constexpr const char* kFileName = "analytics.jsonl";
    explicit JsonLinesAnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}
    void LogEvent(const std::string& name, const std::string& parameter, const AnalyticsValue& value) override;
    const std::filesystem::path& path() const { return file_.path(); }

private:
    JsonLinesFile file_;
};

} // namespace engine
