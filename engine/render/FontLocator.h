// Where the interface's fonts are: fontconfig on the desktop, fixed files in the browser's data.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

/// Finds font files by what they must draw. Every answer is a path, or "" when nothing fits.
class FontLocator {
public:
    /// The UI font (DejaVu Sans), regular or bold.
    static std::string UiFont(bool bold);
    /// The best font that has every one of the characters (fontconfig's order; TrueType and OpenType
    /// outlines only, which SDL_ttf reads).
    static std::string FontWithChars(std::initializer_list<uint32_t> chars);
};

} // namespace engine
