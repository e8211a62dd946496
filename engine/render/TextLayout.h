// Line breaking shared by the backends: '\n' always, spaces and CJK characters when wrapping.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Splits text into lines. `measure` gives the width in pixels of a piece of text; maxWidth <= 0 breaks
/// only at '\n'. A single word wider than maxWidth stays whole on its own line.
class TextLayout {
public:
    using Measure = std::function<float(std::string_view)>;
    static std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const Measure& measure);
    /// Length in bytes of the UTF-8 sequence starting with this byte (1 for a broken byte).
    static size_t CharLength(unsigned char lead);
    /// Code point of the sequence at text[i] (0xFFFD for a broken one).
    static uint32_t DecodeAt(std::string_view text, size_t i);
    /// CJK ideographs, kana and hangul: a line may break before or after them.
    static bool IsWide(uint32_t cp);
};

} // namespace engine
