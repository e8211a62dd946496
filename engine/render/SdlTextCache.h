// Text for the SDL backend: fonts by size, lines broken to a width, lines drawn once into textures.
// Only engine/render includes this header.
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Opens the UI font (and a fallback font for Chinese, Japanese and Korean characters the UI font lacks)
/// at each pixel size asked, breaks texts into lines and keeps each drawn line as a white texture to be
/// tinted. Lines unseen for a second are forgotten once many are kept, so that changing numbers do not
/// pile up textures.
class SdlTextCache {
public:
    /// One line drawn white on transparent.
    struct Line {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUsed = 0;
    };

    /// Textures are made for `renderer` (not owned; must outlive the cache). Finds the fonts.
    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// The UI font at that size (outline 0); nullptr when there is none (logged once).
    TTF_Font* Font(int px, bool bold) { return Font(px, bold, 0, false); }
    /// The text broken into lines at '\n' and, when maxWidth > 0, to fit that width.
    const std::vector<std::string>& Lines(std::string_view text, int px, bool bold, float maxWidth);
    /// Width in pixels of one line.
    float LineWidth(std::string_view line, int px, bool bold);
    /// The line's texture (an outline of that many pixels drawn around the glyphs when outline > 0);
    /// nullptr when there is no font or the line draws nothing.
    const Line* Texture(std::string_view line, int px, bool bold, int outline);
    /// Ends a frame: forgets lines unseen for a while once many are kept.
    void EndFrame();

private:
    struct Run {
        TTF_Font* font;
        std::string text;
    };
    TTF_Font* Font(int px, bool bold, int outline, bool fallback);
    /// The line cut into pieces by font (the fallback font for characters the UI font lacks).
    void Runs(std::string_view line, int px, bool bold, int outline, std::vector<Run>& out);
    /// The line in white on transparent; nullptr when there is no font.
    SDL_Surface* RenderLine(std::string_view line, int px, bool bold, int outline);

    SDL_Renderer* renderer_;
    uint64_t frame_ = 0;
    std::string fontRegular_, fontBold_, fontFallback_;
    std::vector<Run> runs_;
    bool fontMissingLogged_ = false;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Line> lines_;
    std::unordered_map<std::string, std::vector<std::string>> layouts_;
};

} // namespace engine
