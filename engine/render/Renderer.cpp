// The parts of the renderer interface every backend shares: rect maths, captures, sprite painters.
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <algorithm>
#include <map>

namespace engine {

namespace {
// Built on the first call, so a painter can be registered from another file's static initialiser
// whichever file is initialised first.
std::map<std::string, Renderer::Painter>& Painters() {
    static std::map<std::string, Renderer::Painter> painters;
    return painters;
}
Renderer* g_current = nullptr;
} // namespace

Rect Rect::Intersect(const Rect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Clamping keeps the size from going negative: {0,0,10,10} with {6,4,10,10} gives {6,4,4,6},
    // while {0,0,10,10} with {20,0,5,5} gives {20,0,0,5}, which has no width.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Rows are packed without padding, four bytes per pixel: in a picture 10 wide, (3, 2) starts
    // at byte (2 * 10 + 3) * 4 = 92.
    size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Image::SavePNG(const std::string& path) const {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::Error("Screenshot: nothing to write to ", path);
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The page takes its pictures through the browser; no PNG encoder is linked in.
    Log::Error("Screenshot: cannot write ", path, ": not available in the browser");
    return false;
#else
    // The surface borrows rgba's memory instead of copying it, so the vector must stay untouched
    // until SDL_FreeSurface, which leaves the pixels alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("Screenshot: ", SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("Screenshot: cannot write ", path, ": ", IMG_GetError());
        return false;
    }
    return true;
#endif
}

bool Renderer::SavePNG(const std::string& path) {
    Image img;
    if (!ReadPixels(img)) {
        Log::Error("Screenshot: this renderer has no pixels to save to ", path);
        return false;
    }
    return img.SavePNG(path);
}

void Renderer::RegisterPainter(const std::string& spritePath, Painter painter) {
    Painters()[spritePath] = std::move(painter);
}

const Renderer::Painter* Renderer::FindPainter(const std::string& spritePath) {
    auto& p = Painters();
    auto it = p.find(spritePath);
    // The pointer aims into the map node, which std::map keeps in place as other paths are added;
    // registering the same path again changes the painter behind it.
    return it == p.end() ? nullptr : &it->second;
}

Renderer* Renderer::Current() { return g_current; }
void Renderer::SetCurrent(Renderer* r) { g_current = r; }

} // namespace engine
