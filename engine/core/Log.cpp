/*
 * Filters lines by level, then passes them to the installed sink or, without one, to stderr. Sink
 * and level are function-local statics, so they are ready even for calls made during static
 * initialisation.
 */
#include "engine/core/Log.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
LogLevel& MinLevel() {
    // The environment is read once, on first use; a level set by SetMinLevel replaces the result.
    static LogLevel level = [] {
        const char* env = std::getenv("BULWARK_LOG");
        return env && std::strcmp(env, "debug") == 0 ? LogLevel::Debug : LogLevel::Info;
    }();
    return level;
}
const char* Name(LogLevel level) {
    switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

void Log::SetMinLevel(LogLevel level) { MinLevel() = level; }

void Log::Write(LogLevel level, const std::string& text) {
    // Relies on LogLevel being declared from least to most severe.
    if (level < MinLevel()) return;
    if (CurrentSink()) {
        CurrentSink()(level, text);
        return;
    }
    std::cerr << '[' << Name(level) << "] " << text << '\n';
}

} // namespace engine
