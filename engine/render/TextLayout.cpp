// Greedy line breaking.
#include "engine/render/TextLayout.h"

namespace engine {

// Breaks text into lines whose width is judged by the caller's measure function. WrapLines splits
// at newlines, then packs the pieces of a too wide paragraph greedily, stepping by CharLength and
// asking DecodeAt and IsWide where a break is allowed. Nothing is stored between calls, and
// malformed UTF-8 decodes to 0xFFFD instead of stopping the work.
size_t TextLayout::CharLength(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

uint32_t TextLayout::DecodeAt(std::string_view s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = CharLength(c);
    if (n == 1) return c < 0x80 ? c : 0xFFFD;
    if (i + n > s.size()) return 0xFFFD;
    // The mask keeps the lead byte's payload bits, then each continuation byte adds six: E4 B8 AD
    // gives 4, 0x138, 0x4E2D.
    uint32_t cp = c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d >> 6) != 0x2) return 0xFFFD;
        cp = (cp << 6) | (d & 0x3F);
    }
    return cp;
}

bool TextLayout::IsWide(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Empty text gives one empty line, and a trailing newline adds one.
std::vector<std::string> TextLayout::WrapLines(std::string_view text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string_view para = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        if (maxWidth <= 0 || measure(para) <= maxWidth) {
            lines.emplace_back(para);
        } else {
            // Break points: after spaces and around wide characters.
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t j = i;
                uint32_t cp = DecodeAt(para, j);
                if (IsWide(cp)) {
                    j += CharLength(static_cast<unsigned char>(para[j]));
                } else {
                    // At a space this loop takes nothing and the next one takes the spaces, so j
                    // still advances.
                    while (j < para.size() && para[j] != ' ' && !IsWide(DecodeAt(para, j)))
                        j += CharLength(static_cast<unsigned char>(para[j]));
                    while (j < para.size() && para[j] == ' ') ++j;
                }
                std::string_view word = para.substr(i, j - i);
                std::string candidate = line + std::string(word);
                std::string trimmed = candidate;
                while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
                // Trailing spaces don't count towards the width. With one unit per character and a
                // limit of 5, "ab cd ef" gives "ab cd" and "ef".
                if (!line.empty() && measure(trimmed) > maxWidth) {
                    while (!line.empty() && line.back() == ' ') line.pop_back();
                    lines.push_back(line);
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                i = j;
            }
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(line);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    return lines;
}

} // namespace engine
