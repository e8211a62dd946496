// Shared bits of the fuzz targets: quiet logs and the packaged-asset tables as a consistent base.
#pragma once
#include "engine/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// The input as text.
inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

/// Log lines are part of the behaviour under test, not output: dropped.
inline void Quiet() {
    static const bool once = [] {
        engine::Log::SetSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)once;
}

} // namespace fuzz
