// Logging for the engine and the game: one line per message to stderr, or to a sink that tests install.
#pragma once
#include <functional>
#include <sstream>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Where log lines go. The default sink writes "[level] text" to stderr.
class Log {
public:
    using Sink = std::function<void(LogLevel, const std::string&)>;

    /// Replaces the sink; an empty sink restores stderr. Returns the previous one.
    static Sink SetSink(Sink sink);
    /// Lines below this level are dropped (default Info; BULWARK_LOG=debug lowers it).
    static void SetMinLevel(LogLevel level);
    static void Write(LogLevel level, const std::string& text);

    template <class... A> static void Debug(const A&... a) { Write(LogLevel::Debug, Join(a...)); }
    template <class... A> static void Info(const A&... a) { Write(LogLevel::Info, Join(a...)); }
    template <class... A> static void Warn(const A&... a) { Write(LogLevel::Warning, Join(a...)); }
    template <class... A> static void Error(const A&... a) { Write(LogLevel::Error, Join(a...)); }

    /// Streams every argument into one text.
    template <class... A> static std::string Join(const A&... a) {
        std::ostringstream s;
        (s << ... << a);
        return s.str();
    }
};

} // namespace engine
