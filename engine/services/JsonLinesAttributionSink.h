// Attribution events appended to a JSON-lines file: {"time", "event", "parameter", "value"} per entry.
#pragma once
#include "engine/services/AttributionSink.h"
#include "engine/services/JsonLinesFile.h"

namespace engine {

/// One line per map entry (the game sends one); an empty map writes the event alone. The developer
/// key given to Init is kept out of the file and the log.
class JsonLinesAttributionSink final : public AttributionSink {
public:
    /// The usual file name inside the data folder.
    static constexpr const char* kFileName = "attribution.jsonl";
    explicit JsonLinesAttributionSink(std::filesystem::path file) : file_(std::move(file)) {}
    void Init(const std::string& devKey, const std::string& appId) override;
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;
    const std::filesystem::path& path() const { return file_.path(); }

private:
    JsonLinesFile file_;
};

} // namespace engine
