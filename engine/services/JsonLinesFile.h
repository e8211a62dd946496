// An append-only file of JSON lines, flushed per line; failures are logged once and never thrown.
#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

/// Opens lazily (creating the folder); a line that cannot be written is dropped. The first failure of
/// a run of failures is logged as a warning naming the file; a later success ends the run.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path) : path_(std::move(path)) {}
    /// Writes one line and flushes it; false when it could not be written.
    bool Append(const nlohmann::json& line);
    const std::filesystem::path& path() const { return path_; }
    /// The local time now as "yyyy-MM-ddTHH:mm:ss" (engine::Clock).
    static std::string TimeStamp();

private:
    void Fail(const std::string& why);
    std::filesystem::path path_;
    std::ofstream out_;
    bool failing_ = false;
};

} // namespace engine
