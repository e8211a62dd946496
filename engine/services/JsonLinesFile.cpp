#include "engine/services/JsonLinesFile.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {

std::string JsonLinesFile::TimeStamp() {
    const DateTime t = Clock::Current().Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

void JsonLinesFile::Fail(const std::string& why) {
    out_.close();
    out_.clear();
    if (!failing_) Log::Warn("events file ", path_.string(), ": ", why, "; events are dropped until it works");
    failing_ = true;
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
    std::string text;
    try {
        // Texts that are not valid UTF-8 are replaced, not refused: an odd name must not lose the event.
        text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Fail(e.what());
        return false;
    }
    if (!out_.is_open()) {
        std::error_code ec;
        if (path_.has_parent_path()) std::filesystem::create_directories(path_.parent_path(), ec);
        out_.open(path_, std::ios::out | std::ios::app | std::ios::binary);
        if (!out_.is_open()) {
            Fail("cannot open for appending");
            return false;
        }
    }
#ifdef __EMSCRIPTEN__
    // In the browser the lines show in the console too; the file is in the page's persistent storage.
    std::printf("%s: %s\n", path_.filename().string().c_str(), text.c_str());
#endif
    out_ << text << '\n';
    out_.flush();
    if (!out_.good()) {
        Fail("cannot write");
        return false;
    }
    failing_ = false;
    return true;
}

} // namespace engine
