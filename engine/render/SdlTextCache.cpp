// Fonts, line breaking and cached line textures.
#include "engine/render/SdlTextCache.h"

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

namespace {
// In UTF-8 a byte of 0x80 or more occurs only inside a multi-byte character, so one pass tells
// Runs whether it can skip the glyph lookups. Without the cast such bytes are negative where char
// is signed, and the test would never succeed.
bool HasNonAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}
} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // A failed start is only logged: Font then opens nothing, LineWidth falls back to an estimate
    // and Texture returns nullptr.
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("Renderer: text disabled: ", TTF_GetError());
    fontRegular_ = FontLocator::UiFont(false);
    fontBold_ = FontLocator::UiFont(true);
    if (fontBold_.empty()) fontBold_ = fontRegular_;
    // Chinese, Japanese and Korean texts need a font with those glyphs; fontconfig picks one by language.
    fontFallback_ = FontLocator::FontWithChars({0x4E2D, 0x6587, 0x3042, 0xAC00}); // 中 文 あ 가
    // A fallback that is the UI font itself could add no glyphs; the empty name lets Runs take its
    // single-font path.
    if (fontFallback_ == fontRegular_) fontFallback_.clear();
}

SdlTextCache::~SdlTextCache() {
    for (auto& [k, t] : lines_) SDL_DestroyTexture(t.texture);
    // Fonts may only be closed while SDL_ttf is still running.
    if (TTF_WasInit())
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
}

void SdlTextCache::EndFrame() {
    // Below this count nothing is scanned or dropped. Above it a line used in frame 100 survives
    // through frame 160 and goes at the end of frame 161; pointers handed out by Texture must
    // therefore not be kept past EndFrame.
    if (lines_.size() > 768) {
        for (auto it = lines_.begin(); it != lines_.end();) {
            if (frame_ - it->second.lastUsed > 60) {
                SDL_DestroyTexture(it->second.texture);
                it = lines_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Layouts carry no last-use stamp, so they are dropped all together; references returned by
    // Lines end here.
    if (layouts_.size() > 1024) layouts_.clear();
    ++frame_;
}

TTF_Font* SdlTextCache::Font(int px, bool bold, int outline, bool fallback) {
    // Flags sit in bits 0 and 1, the outline in bits 2 to 7 and the size above: 16 px bold with
    // outline 2 gives 4096 + 8 + 1 = 4105. An outline of 64 or more would spill into the size. The
    // outline is part of the key because it is set on the font object itself.
    int key = (px << 8) | (outline << 2) | (fallback ? 2 : 0) | (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& file = fallback ? fontFallback_ : bold ? fontBold_ : fontRegular_;
    TTF_Font* f = nullptr;
    if (!file.empty() && TTF_WasInit()) f = TTF_OpenFont(file.c_str(), px);
    // A missing fallback stays silent, since Runs then keeps the UI font for those characters.
    if (!f && !fallback) {
        if (!fontMissingLogged_) Log::Error("Renderer: no font found (DejaVu Sans); texts are not drawn");
        fontMissingLogged_ = true;
    } else if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // The fallback font has no bold face; let FreeType embolden it.
        if (fallback && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    // A failed open is stored as nullptr too, so the file is not tried again for each text.
    fonts_[key] = f;
    return f;
}

void SdlTextCache::Runs(std::string_view line, int px, bool bold, int outline, std::vector<Run>& out) {
    // Pieces of the line by font: the UI font where it has the glyph, the fallback font elsewhere.
    out.clear();
    TTF_Font* primary = Font(px, bold, outline, false);
    // The empty result is how LineWidth and RenderLine learn that there is no font.
    if (!primary) return;
    if (fontFallback_.empty() || !HasNonAscii(line)) {
        out.push_back({primary, std::string(line)});
        return;
    }
    TTF_Font* fallback = nullptr;
    for (size_t i = 0; i < line.size();) {
        // The minimum keeps a multi-byte character cut off at the end of the line from stepping
        // past it.
        size_t n = std::min(TextLayout::CharLength(static_cast<unsigned char>(line[i])), line.size() - i);
        uint32_t cp = TextLayout::DecodeAt(line, i);
        TTF_Font* f = primary;
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(primary, cp)) {
            if (!fallback) fallback = Font(px, bold, outline, true);
            if (fallback) f = fallback;
        }
        // Neighbours with the same font share a run: a Latin letter followed by two characters
        // from the fallback makes two runs, not three.
        if (out.empty() || out.back().font != f) out.push_back({f, {}});
        out.back().text.append(line.substr(i, n));
        i += n;
    }
}

float SdlTextCache::LineWidth(std::string_view line, int px, bool bold) {
    // The scratch list runs_ is shared with RenderLine and overwritten by each call, so its runs
    // must be used up before the next one. Widths are taken without an outline.
    Runs(line, px, bold, 0, runs_);
    // With no font a guess per byte keeps line breaking working: 10 bytes at 20 px count as 110
    // px.
    if (runs_.empty()) return float(line.size()) * float(px) * 0.55f;
    float total = 0;
    for (const Run& r : runs_) {
        int w = 0, h = 0;
        TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
        total += float(w);
    }
    return total;
}

SDL_Surface* SdlTextCache::RenderLine(std::string_view line, int px, bool bold, int outline) {
    Runs(line, px, bold, outline, runs_);
    if (runs_.empty()) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    if (runs_.size() == 1) return TTF_RenderUTF8_Blended(runs_[0].font, runs_[0].text.c_str(), white);
    // Several fonts: render each piece and join them on a common baseline.
    std::vector<SDL_Surface*> parts;
    // An outlined piece carries the outline on both sides; neighbours overlap by that much so that the
    // outline lines up with the plain text drawn over it.
    int width = 2 * outline, ascent = 0, descent = 0;
    for (const Run& r : runs_) {
        SDL_Surface* p = TTF_RenderUTF8_Blended(r.font, r.text.c_str(), white);
        // Failed pieces are kept as nullptr so that parts and runs_ stay aligned by index.
        parts.push_back(p);
        if (!p) continue;
        // With outline 2, pieces 34 and 24 wide give 4 + 30 + 20 = 54; the second is placed at x =
        // 30 and ends exactly at 54.
        width += p->w - 2 * outline;
        ascent = std::max(ascent, TTF_FontAscent(r.font));
        descent = std::max(descent, p->h - TTF_FontAscent(r.font));
    }
    SDL_Surface* joined = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32, SDL_PIXELFORMAT_ARGB8888)
                                    : nullptr;
    int x = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        SDL_Surface* p = parts[i];
        if (!p) continue;
        if (joined) {
            // Blend, not copy: overlapping outlined pieces must not cut each other.
            SDL_SetSurfaceBlendMode(p, SDL_BLENDMODE_BLEND);
            // Pieces with a smaller ascent are moved down onto the shared baseline: with ascents
            // of 20 and 24 the first starts 4 rows lower.
            SDL_Rect dst{x, ascent - TTF_FontAscent(runs_[i].font), p->w, p->h};
            SDL_BlitSurface(p, nullptr, joined, &dst);
        }
        x += p->w - 2 * outline;
        // Pieces are freed even when the joined surface could not be made.
        SDL_FreeSurface(p);
    }
    return joined;
}

const std::vector<std::string>& SdlTextCache::Lines(std::string_view text, int px, bool bold, float maxWidth) {
    std::string key;
    key.reserve(text.size() + 24);
    // The bar ends the numbers, so digits at the start of the text cannot be mistaken for part of
    // the width.
    key.append(std::to_string(px)).append(bold ? "b" : "r").append(std::to_string(int(maxWidth))).append("|");
    key.append(text);
    auto it = layouts_.find(key);
    if (it != layouts_.end()) return it->second;
    auto lines = TextLayout::WrapLines(text, maxWidth, [&](std::string_view s) { return LineWidth(s, px, bold); });
    // Adding entries to an unordered_map does not move existing ones, so earlier references
    // survive later calls until EndFrame clears the map.
    return layouts_.emplace(std::move(key), std::move(lines)).first->second;
}

const SdlTextCache::Line* SdlTextCache::Texture(std::string_view line, int px, bool bold, int outline) {
    std::string key;
    key.reserve(line.size() + 16);
    key.append(std::to_string(px)).append(bold ? "b" : "r").append(std::to_string(outline)).append("|").append(line);
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        it->second.lastUsed = frame_;
        // An entry without a texture records an earlier failure, which is answered without
        // rendering again.
        return it->second.texture ? &it->second : nullptr;
    }
    Line ct;
    ct.lastUsed = frame_;
    {
        if (SDL_Surface* surf = RenderLine(line, px, bold, outline)) {
            ct.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            // The size comes from the surface and so includes the outline on both sides.
            ct.w = surf->w;
            ct.h = surf->h;
            SDL_FreeSurface(surf);
            if (ct.texture) SDL_SetTextureBlendMode(ct.texture, SDL_BLENDMODE_BLEND);
        }
    }
    auto& slot = lines_.emplace(std::move(key), ct).first->second;
    return slot.texture ? &slot : nullptr;
}

} // namespace engine
