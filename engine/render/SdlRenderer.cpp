// SDL2 backend.
#include "engine/render/SdlRenderer.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/SoftRasterizer.h"
#include "engine/render/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

SDL_Color ToSdl(Color c) { return {c.r, c.g, c.b, c.a}; }

#ifdef __EMSCRIPTEN__
// A browser has no font service: the page's data carries the UI font at a fixed path.
std::string FindUiFont(bool bold) { return bold ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf"; }
std::string FindFontWithChars(std::initializer_list<uint32_t>) { return ""; }
#else
std::string FindFont(const char* pattern) {
    std::string found;
    if (FcInit()) {
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        if (pat) {
            FcConfigSubstitute(nullptr, pat, FcMatchPattern);
            FcDefaultSubstitute(pat);
            FcResult res;
            FcPattern* match = FcFontMatch(nullptr, pat, &res);
            if (match) {
                FcChar8* file = nullptr;
                if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                    found = reinterpret_cast<const char*>(file);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pat);
        }
    }
    return found;
}

std::string FindUiFont(bool bold) {
    std::string found = FindFont(bold ? "DejaVu Sans:bold" : "DejaVu Sans");
    if (found.empty()) {
        const char* known = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                 : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (FILE* f = std::fopen(known, "rb")) {
            std::fclose(f);
            found = known;
        }
    }
    return found;
}

/// The best font that has every one of the characters (fontconfig's sort order), or "".
std::string FindFontWithChars(std::initializer_list<FcChar32> chars) {
    std::string found;
    if (!FcInit()) return found;
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcCharSet* want = FcCharSetCreate();
    for (FcChar32 c : chars) FcCharSetAddChar(want, c);
    FcPatternAddCharSet(pat, FC_CHARSET, want);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult res;
    if (FcFontSet* set = FcFontSort(nullptr, pat, FcFalse, nullptr, &res)) {
        for (int i = 0; i < set->nfont && found.empty(); ++i) {
            FcCharSet* have = nullptr;
            FcChar8* file = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &have) != FcResultMatch ||
                FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            bool all = true;
            for (FcChar32 c : chars) all = all && FcCharSetHasChar(have, c);
            std::string f = reinterpret_cast<const char*>(file);
            // SDL_ttf reads TrueType and OpenType outlines only.
            bool outline = f.ends_with(".ttf") || f.ends_with(".otf") || f.ends_with(".ttc");
            if (all && outline) found = f;
        }
        FcFontSetDestroy(set);
    }
    FcCharSetDestroy(want);
    FcPatternDestroy(pat);
    return found;
}
#endif

bool HasNonAscii(std::string_view s) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

#ifdef __EMSCRIPTEN__
// No PNG decoder in the page (no sprite file is shipped; sprites are painted).
SDL_Surface* LoadImage(const char* file) { return SDL_LoadBMP(file); }
const char* ImageError() { return SDL_GetError(); }
#else
SDL_Surface* LoadImage(const char* file) { return IMG_Load(file); }
const char* ImageError() { return IMG_GetError(); }
#endif

int FontPx(float size) { return std::clamp(int(std::lround(size)), 4, 256); }

SDL_Vertex V(glm::vec2 p, Color c) {
    SDL_Vertex v;
    v.position = {p.x, p.y};
    v.color = ToSdl(c);
    v.tex_coord = {0, 0};
    return v;
}

} // namespace

// fontconfig leaks a little while it parses its configuration, once per process; keep that out of the
// leak reports of sanitizer builds.
#ifndef __EMSCRIPTEN__
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(glm::ivec2 size) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->surface_ = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->surface_) throw Error(std::string("Renderer: cannot create off-screen surface: ") + SDL_GetError());
    r->renderer_ = SDL_CreateSoftwareRenderer(r->surface_);
    if (!r->renderer_) throw Error(std::string("Renderer: cannot create software renderer: ") + SDL_GetError());
    r->canvas_ = size;
    r->InitCommon();
    return r;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, glm::ivec2 canvasSize, bool vsync,
                                                          bool software) {
    std::unique_ptr<SdlRenderer> r(new SdlRenderer());
    r->window_ = window;
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (vsync && !software) flags |= SDL_RENDERER_PRESENTVSYNC;
    r->renderer_ = SDL_CreateRenderer(window, -1, flags);
    if (!r->renderer_ && !software) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) throw Error(std::string("Renderer: cannot create a renderer for the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) r->softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    r->canvas_ = canvasSize;
    r->InitCommon();
    return r;
}

void SdlRenderer::InitCommon() {
    // Sprites are drawn at many sizes; smooth scaling instead of blocky pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error("Renderer: text disabled: ", TTF_GetError());
#ifndef __EMSCRIPTEN__
    IMG_Init(IMG_INIT_PNG);
#endif
    fontRegular_ = FindUiFont(false);
    fontBold_ = FindUiFont(true);
    if (fontBold_.empty()) fontBold_ = fontRegular_;
    // Chinese, Japanese and Korean texts need a font with those glyphs; fontconfig picks one by language.
    fontFallback_ = FindFontWithChars({0x4E2D, 0x6587, 0x3042, 0xAC00}); // 中 文 あ 가
    if (fontFallback_ == fontRegular_) fontFallback_.clear();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int w = canvas_.x, h = canvas_.y;
    viewport_ = {0, 0, float(w), float(h)};
}

SdlRenderer::~SdlRenderer() {
    for (auto& [k, t] : textCache_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : sprites_) SDL_DestroyTexture(t);
    if (TTF_WasInit())
        for (auto& [k, f] : fonts_) TTF_CloseFont(f);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// ---- frame ----

Rect SdlRenderer::RefreshViewport() {
    int ow = canvas_.x, oh = canvas_.y;
    if (window_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Letterbox: the largest rect of the canvas aspect that fits, centred.
    float aspect = float(canvas_.x) / float(std::max(1, canvas_.y));
    float w = float(ow), h = w / aspect;
    if (h > float(oh)) {
        h = float(oh);
        w = h * aspect;
    }
    w = std::max(1.0f, std::floor(w));
    h = std::max(1.0f, std::floor(h));
    viewport_ = {std::floor((float(ow) - w) * 0.5f), std::floor((float(oh) - h) * 0.5f), w, h};
    return viewport_;
}

SDL_Surface* SdlRenderer::PixelTarget() {
    if (surface_) return surface_;
    if (!softwareWindow_ || !window_) return nullptr;
    // SDL's software renderer draws into the window's framebuffer surface; we may write it directly
    // when its pixels are 32-bit xRGB.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s || (s->format->format != SDL_PIXELFORMAT_ARGB8888 && s->format->format != SDL_PIXELFORMAT_RGB888)) return nullptr;
    return s;
}

void SdlRenderer::BeginFrame(Color clear) {
    ++frame_;
    stats_ = {};
    clips_.clear();
    clipEmpty_ = false;
    RefreshViewport();
    target_ = PixelTarget();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect vp{int(viewport_.x), int(viewport_.y), int(viewport_.w), int(viewport_.h)};
    if (target_) {
        // Fill the rows directly (a vectorised fill; SDL's software renderer blends per pixel and its
        // surface fill is a scalar loop in this build): black bars, then the drawing area.
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(target_)) SDL_LockSurface(target_);
        const uint32_t black = SDL_MapRGB(target_->format, 0, 0, 0);
        const uint32_t px = SDL_MapRGB(target_->format, clear.r, clear.g, clear.b);
        for (int y = 0; y < target_->h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target_->pixels) + y * target_->pitch);
            const bool inside = y >= vp.y && y < vp.y + vp.h;
            const int x0 = inside ? std::clamp(vp.x, 0, target_->w) : target_->w;
            const int x1 = inside ? std::clamp(vp.x + vp.w, x0, target_->w) : target_->w;
            std::fill(row, row + x0, black);
            std::fill(row + x0, row + x1, px);
            std::fill(row + x1, row + target_->w, black);
        }
        if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
        SDL_RenderSetViewport(renderer_, &vp);
        return;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderSetViewport(renderer_, &vp);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
    SDL_Rect all{0, 0, vp.w, vp.h};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE); // a plain fill, not a blend per pixel
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::EndFrame() {
    if (inWorld_) EndWorld();
    if (!clips_.empty()) Log::Warn("Renderer: ", clips_.size(), " clip(s) still pushed at the end of the frame");
    SDL_RenderPresent(renderer_);
    last_ = stats_;
    // Forget texts unseen for a while so that changing numbers do not pile up textures.
    if (textCache_.size() > 768) {
        for (auto it = textCache_.begin(); it != textCache_.end();) {
            if (frame_ - it->second.lastUsed > 60) {
                SDL_DestroyTexture(it->second.texture);
                it = textCache_.erase(it);
            } else {
                ++it;
            }
        }
    }
    if (layoutCache_.size() > 1024) layoutCache_.clear();
}

bool SdlRenderer::ReadPixels(Image& out) {
    out.width = int(viewport_.w);
    out.height = int(viewport_.h);
    out.rgba.assign(size_t(out.width) * size_t(out.height) * 4, 0);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * 4) != 0) {
        Log::Error("Renderer: cannot read pixels: ", SDL_GetError());
        return false;
    }
    return true;
}

// ---- clipping ----

void SdlRenderer::ApplyClip() {
    if (clips_.empty()) {
        clipEmpty_ = false;
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Rect& c = clips_.back();
    SDL_Rect r{int(std::floor(c.x)), int(std::floor(c.y)), int(std::ceil(c.w)), int(std::ceil(c.h))};
    // SDL treats an empty clip as "no clip"; an empty clip here must hide everything instead.
    clipEmpty_ = r.w <= 0 || r.h <= 0;
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::PushClip(const Rect& r) {
    Rect c = clips_.empty() ? r : clips_.back().Intersect(r);
    if (c.w < 0) c.w = 0;
    if (c.h < 0) c.h = 0;
    clips_.push_back(c);
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.empty()) {
        Log::Warn("Renderer: PopClip without PushClip");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

// ---- 2D shapes ----

void SdlRenderer::Geometry(const SDL_Vertex* v, int count, const int* idx, int idxCount) {
    if (clipEmpty_ || count <= 0) return;
    int tris = (idx ? idxCount : count) / 3;
    stats_.trianglesDrawn += tris;
    if (!target_) {
        SDL_RenderGeometry(renderer_, nullptr, v, count, idx, idxCount);
        return;
    }
    auto at = [&](int i) {
        const SDL_Vertex& s = v[idx ? idx[i] : i];
        return Vertex2D{{s.position.x, s.position.y}, Color(s.color.r, s.color.g, s.color.b, s.color.a)};
    };
    SoftRasterizer raster = SoftTarget();
    for (int t = 0; t < tris; ++t) raster.Fill(at(3 * t), at(3 * t + 1), at(3 * t + 2));
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
}

SoftRasterizer SdlRenderer::SoftTarget() {
    // SDL must finish what it queued before we write the same pixels.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target_)) SDL_LockSurface(target_);
    Rect clip = clips_.empty() ? Rect{0, 0, viewport_.w, viewport_.h} : clips_.back();
    SoftRasterizer raster(static_cast<uint32_t*>(target_->pixels), target_->w, target_->h, target_->pitch,
                          int(viewport_.x + std::floor(clip.x)), int(viewport_.y + std::floor(clip.y)),
                          int(std::ceil(clip.w)), int(std::ceil(clip.h)), glm::vec2(viewport_.x, viewport_.y));
    if (skip_.w > 0 && skip_.h > 0) raster.SetSkip(skip_, skipRadius_);
    return raster;
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    if (clipEmpty_ || c.a == 0 || r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &fr);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::RoundedPoints(const Rect& r, float radius, std::vector<glm::vec2>& out) const {
    out.clear();
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (radius < 0.5f) {
        out = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        return;
    }
    int seg = std::clamp(int(radius / 2.5f), 3, 12);
    const glm::vec2 centres[4] = {{r.x + r.w - radius, r.y + radius},
                                  {r.x + r.w - radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + r.h - radius},
                                  {r.x + radius, r.y + radius}};
    // Clockwise on screen (y down): top-right, bottom-right, bottom-left, top-left corners.
    for (int c = 0; c < 4; ++c) {
        float a0 = -float(M_PI) * 0.5f + float(c) * float(M_PI) * 0.5f;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + float(M_PI) * 0.5f * float(i) / float(seg);
            out.push_back(centres[c] + glm::vec2(std::cos(a), std::sin(a)) * radius);
        }
    }
}

void SdlRenderer::FillPolygon(const std::vector<glm::vec2>& pts, const std::vector<Color>& colors, float feather) {
    // A convex polygon as a fan, plus a fringe that fades to transparent so that edges look smooth.
    size_t n = pts.size();
    if (n < 3 || clipEmpty_) return;
    polyVerts_.clear();
    polyIdx_.clear();
    glm::vec2 centre(0.0f);
    glm::vec4 cc(0.0f);
    for (size_t i = 0; i < n; ++i) {
        centre += pts[i];
        cc += glm::vec4(colors[i].r, colors[i].g, colors[i].b, colors[i].a);
    }
    centre /= float(n);
    cc /= float(n);
    polyVerts_.push_back(V(centre, Color(uint8_t(cc.x), uint8_t(cc.y), uint8_t(cc.z), uint8_t(cc.w))));
    for (size_t i = 0; i < n; ++i) polyVerts_.push_back(V(pts[i], colors[i]));
    for (size_t i = 0; i < n; ++i) {
        polyIdx_.push_back(0);
        polyIdx_.push_back(int(1 + i));
        polyIdx_.push_back(int(1 + (i + 1) % n));
    }
    if (feather > 0) {
        for (size_t i = 0; i < n; ++i) {
            glm::vec2 prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
            glm::vec2 d = glm::normalize(cur - centre);
            glm::vec2 e1 = cur - prev, e2 = next - cur;
            if (glm::length(e1) > 1e-4f && glm::length(e2) > 1e-4f) {
                glm::vec2 n1 = glm::normalize(glm::vec2(e1.y, -e1.x)), n2 = glm::normalize(glm::vec2(e2.y, -e2.x));
                glm::vec2 m = n1 + n2;
                if (glm::length(m) > 1e-4f) {
                    m = glm::normalize(m);
                    if (glm::dot(m, d) < 0) m = -m;
                    d = m;
                }
            }
            polyVerts_.push_back(V(cur + d * feather, colors[i].WithAlpha(0)));
        }
        int o = int(1 + n);
        for (size_t i = 0; i < n; ++i) {
            int a = int(1 + i), b = int(1 + (i + 1) % n), oa = o + int(i), ob = o + int((i + 1) % n);
            polyIdx_.insert(polyIdx_.end(), {a, oa, ob, a, ob, b});
        }
    }
    Geometry(polyVerts_.data(), int(polyVerts_.size()), polyIdx_.data(), int(polyIdx_.size()));
}

bool SdlRenderer::SpanFill(const Rect& r, float radius, Color top, Color bottom, float feather) {
    if (!target_) return false;
    if (clipEmpty_) return true;
    SoftRasterizer raster = SoftTarget();
    raster.FillRoundedRect(r, radius, top, bottom, feather);
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return true;
}

void SdlRenderer::FillRoundedRect(const Rect& r, float radius, Color c) {
    if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
    if (radius < 0.5f) return FillRect(r, c);
    if (SpanFill(r, radius, c, c, 1.0f)) return;
    RoundedPoints(r, radius, polyPts_);
    polyColors_.assign(polyPts_.size(), c);
    FillPolygon(polyPts_, polyColors_, 1.0f);
}

void SdlRenderer::DrawPanel(const Rect& r, const PanelStyle& s) {
    if (r.w <= 0 || r.h <= 0 || clipEmpty_) return;
    // Each layer skips the pixels that a later opaque layer paints over anyway (a big card's shadow and
    // border would otherwise be blended and filled under the whole card).
    Rect inner = r;
    float radius = s.radius;
    const bool bordered = s.borderWidth > 0 && s.border.a > 0;
    if (bordered) {
        inner = {r.x + s.borderWidth, r.y + s.borderWidth, r.w - 2 * s.borderWidth, r.h - 2 * s.borderWidth};
        radius = std::max(0.0f, s.radius - s.borderWidth);
    }
    const bool hasFill = inner.w > 0 && inner.h > 0;
    const bool fillOpaque = hasFill && s.fill.a == 255 && (s.fillBottom.a == 0 || s.fillBottom.a == 255);
    const Rect none{};
    const Rect underFill = fillOpaque ? inner : none;
    const Rect underBorder = bordered && s.border.a == 255 ? r : underFill;
    const float underBorderRadius = bordered && s.border.a == 255 ? s.radius : radius;
    if (s.shadow.a > 0) {
        // Soft shadow: a slightly larger shape with a wide fading fringe.
        Rect sr{r.x + 1, r.y + s.shadowOffset, r.w - 2, r.h};
        const float feather = std::max(3.0f, s.shadowOffset * 1.5f);
        skip_ = underBorder;
        skipRadius_ = underBorderRadius;
        if (!SpanFill(sr, s.radius, s.shadow, s.shadow, feather)) {
            RoundedPoints(sr, s.radius, polyPts_);
            polyColors_.assign(polyPts_.size(), s.shadow);
            FillPolygon(polyPts_, polyColors_, feather);
        }
    }
    if (bordered) {
        skip_ = underFill;
        skipRadius_ = radius;
        FillRoundedRect(r, s.radius, s.border);
    }
    skip_ = none;
    if (!hasFill) return;
    if (s.fillBottom.a == 0) {
        FillRoundedRect(inner, radius, s.fill);
        return;
    }
    if (SpanFill(inner, radius, s.fill, s.fillBottom, radius >= 0.5f ? 1.0f : 0.0f)) return;
    RoundedPoints(inner, radius, polyPts_);
    polyColors_.resize(polyPts_.size());
    for (size_t i = 0; i < polyPts_.size(); ++i)
        polyColors_[i] = s.fill.Lerp(s.fillBottom, (polyPts_[i].y - inner.y) / inner.h);
    FillPolygon(polyPts_, polyColors_, radius >= 0.5f ? 1.0f : 0.0f);
}

void SdlRenderer::FillCircle(glm::vec2 c, float radius, Color col, float thickness) {
    if (radius <= 0 || col.a == 0 || clipEmpty_) return;
    int seg = std::clamp(int(radius * 0.8f), 12, 72);
    if (thickness <= 0 || thickness >= radius) {
        if (SpanFill({c.x - radius, c.y - radius, 2 * radius, 2 * radius}, radius, col, col, 1.0f)) return;
        polyPts_.resize(size_t(seg));
        for (int i = 0; i < seg; ++i) {
            float a = 2.0f * float(M_PI) * float(i) / float(seg);
            polyPts_[size_t(i)] = c + glm::vec2(std::cos(a), std::sin(a)) * radius;
        }
        polyColors_.assign(polyPts_.size(), col);
        FillPolygon(polyPts_, polyColors_, 1.0f);
        return;
    }
    // A ring: four circles of vertices (fade out, outer, inner, fade in).
    polyVerts_.clear();
    polyIdx_.clear();
    const float radii[4] = {radius + 0.8f, radius, radius - thickness, std::max(0.0f, radius - thickness - 0.8f)};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < seg; ++i) {
            float a = 2.0f * float(M_PI) * float(i) / float(seg);
            Color cc = (k == 0 || k == 3) ? col.WithAlpha(0) : col;
            polyVerts_.push_back(V(c + glm::vec2(std::cos(a), std::sin(a)) * radii[k], cc));
        }
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < seg; ++i) {
            int a = k * seg + i, b = k * seg + (i + 1) % seg, a2 = a + seg, b2 = b + seg;
            polyIdx_.insert(polyIdx_.end(), {a, b, b2, a, b2, a2});
        }
    Geometry(polyVerts_.data(), int(polyVerts_.size()), polyIdx_.data(), int(polyIdx_.size()));
}

void SdlRenderer::DrawGeometry(const std::vector<Vertex2D>& vertices, const std::vector<int>& indices) {
    polyVerts_.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) polyVerts_[i] = V(vertices[i].position, vertices[i].color);
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) {
            Log::Warn("Renderer: DrawGeometry index ", i, " out of range");
            return;
        }
    Geometry(polyVerts_.data(), int(polyVerts_.size()), indices.empty() ? nullptr : indices.data(),
             int(indices.size()));
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Rect& r, Color tint) {
    if (clipEmpty_ || r.w <= 0 || r.h <= 0) return;
    if (sprite.file.empty()) {
        if (const Painter* p = FindPainter(sprite.path)) {
            (*p)(*this, r, tint);
            return;
        }
        FillRoundedRect(r, std::min(r.w, r.h) * 0.2f, tint);
        return;
    }
    SDL_Texture* tex = nullptr;
    auto it = sprites_.find(sprite.file);
    if (it != sprites_.end()) {
        tex = it->second;
    } else if (!spriteFailed_.count(sprite.file)) {
        SDL_Surface* s = LoadImage(sprite.file.c_str());
        if (s) {
            tex = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_FreeSurface(s);
        }
        if (tex) {
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            sprites_[sprite.file] = tex;
        } else {
            Log::Error("Renderer: cannot load sprite '", sprite.path, "' from ", sprite.file, ": ", ImageError());
            spriteFailed_[sprite.file] = true;
        }
    }
    if (!tex) {
        FillRoundedRect(r, std::min(r.w, r.h) * 0.2f, tint);
        return;
    }
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    SDL_FRect dst{r.x, r.y, r.w, r.h};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

// ---- text ----

TTF_Font* SdlRenderer::Font(int px, bool bold, int outline, bool fallback) {
    int key = (px << 8) | (outline << 2) | (fallback ? 2 : 0) | (bold ? 1 : 0);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& file = fallback ? fontFallback_ : bold ? fontBold_ : fontRegular_;
    TTF_Font* f = nullptr;
    if (!file.empty() && TTF_WasInit()) f = TTF_OpenFont(file.c_str(), px);
    if (!f && !fallback) {
        if (!fontMissingLogged_) Log::Error("Renderer: no font found (DejaVu Sans); texts are not drawn");
        fontMissingLogged_ = true;
    } else if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // The fallback font has no bold face; let FreeType embolden it.
        if (fallback && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    fonts_[key] = f;
    return f;
}

void SdlRenderer::Runs(std::string_view line, int px, bool bold, int outline, std::vector<Run>& out) {
    // Pieces of the line by font: the UI font where it has the glyph, the fallback font elsewhere.
    out.clear();
    TTF_Font* primary = Font(px, bold, outline, false);
    if (!primary) return;
    if (fontFallback_.empty() || !HasNonAscii(line)) {
        out.push_back({primary, std::string(line)});
        return;
    }
    TTF_Font* fallback = nullptr;
    for (size_t i = 0; i < line.size();) {
        size_t n = std::min(TextLayout::CharLength(static_cast<unsigned char>(line[i])), line.size() - i);
        uint32_t cp = TextLayout::DecodeAt(line, i);
        TTF_Font* f = primary;
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(primary, cp)) {
            if (!fallback) fallback = Font(px, bold, outline, true);
            if (fallback) f = fallback;
        }
        if (out.empty() || out.back().font != f) out.push_back({f, {}});
        out.back().text.append(line.substr(i, n));
        i += n;
    }
}

float SdlRenderer::LineWidth(std::string_view line, int px, bool bold) {
    Runs(line, px, bold, 0, runs_);
    if (runs_.empty()) return float(line.size()) * float(px) * 0.55f;
    float total = 0;
    for (const Run& r : runs_) {
        int w = 0, h = 0;
        TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
        total += float(w);
    }
    return total;
}

SDL_Surface* SdlRenderer::RenderLine(std::string_view line, int px, bool bold, int outline) {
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
        parts.push_back(p);
        if (!p) continue;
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
            SDL_Rect dst{x, ascent - TTF_FontAscent(runs_[i].font), p->w, p->h};
            SDL_BlitSurface(p, nullptr, joined, &dst);
        }
        x += p->w - 2 * outline;
        SDL_FreeSurface(p);
    }
    return joined;
}

const std::vector<std::string>& SdlRenderer::Layout(std::string_view text, int px, bool bold, float maxWidth) {
    std::string key;
    key.reserve(text.size() + 24);
    key.append(std::to_string(px)).append(bold ? "b" : "r").append(std::to_string(int(maxWidth))).append("|");
    key.append(text);
    auto it = layoutCache_.find(key);
    if (it != layoutCache_.end()) return it->second;
    auto lines = TextLayout::WrapLines(text, maxWidth, [&](std::string_view s) { return LineWidth(s, px, bold); });
    return layoutCache_.emplace(std::move(key), std::move(lines)).first->second;
}

SdlRenderer::CachedText* SdlRenderer::Text(std::string_view line, int px, bool bold, int outline) {
    std::string key;
    key.reserve(line.size() + 16);
    key.append(std::to_string(px)).append(bold ? "b" : "r").append(std::to_string(outline)).append("|").append(line);
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    CachedText ct;
    ct.lastUsed = frame_;
    {
        if (SDL_Surface* surf = RenderLine(line, px, bold, outline)) {
            ct.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            ct.w = surf->w;
            ct.h = surf->h;
            SDL_FreeSurface(surf);
            if (ct.texture) SDL_SetTextureBlendMode(ct.texture, SDL_BLENDMODE_BLEND);
        }
    }
    auto& slot = textCache_.emplace(std::move(key), ct).first->second;
    return slot.texture ? &slot : nullptr;
}

glm::vec2 SdlRenderer::MeasureText(std::string_view text, float size, float maxWidth, bool bold) {
    int px = FontPx(size);
    const auto& lines = Layout(text, px, bold, maxWidth);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, LineWidth(l, px, bold));
    TTF_Font* f = Font(px, bold, 0, false);
    float lh = f ? float(TTF_FontLineSkip(f)) : float(px) * 1.2f;
    return {w, lh * float(lines.size())};
}

void SdlRenderer::DrawText(std::string_view text, const Rect& r, const TextStyle& st) {
    if (clipEmpty_ || text.empty() || st.color.a == 0) return;
    ++stats_.textDraws;
    int px = FontPx(st.size);
    TTF_Font* f = Font(px, st.bold, 0, false);
    if (!f) return;
    const std::vector<std::string>& lines = Layout(text, px, st.bold, st.wrap ? r.w : 0);
    float lh = float(TTF_FontLineSkip(f));
    float total = lh * float(lines.size());
    float y = r.y;
    if (st.vAlign == VAlign::Middle) y = r.y + (r.h - total) * 0.5f;
    if (st.vAlign == VAlign::Bottom) y = r.y + r.h - total;
    int outline = st.outline.a > 0 ? std::clamp(int(std::lround(st.outlineWidth)), 1, 8) : 0;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            if (CachedText* t = Text(line, px, st.bold, 0)) {
                float x = r.x;
                if (st.hAlign == HAlign::Center) x = r.x + (r.w - float(t->w)) * 0.5f;
                if (st.hAlign == HAlign::Right) x = r.x + r.w - float(t->w);
                x = std::round(x);
                float yy = std::round(y);
                if (st.shadow.a > 0) {
                    float o = std::max(1.0f, float(px) / 16.0f);
                    SDL_SetTextureColorMod(t->texture, st.shadow.r, st.shadow.g, st.shadow.b);
                    SDL_SetTextureAlphaMod(t->texture, st.shadow.a);
                    SDL_FRect d{x + o, yy + o, float(t->w), float(t->h)};
                    SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
                }
                if (outline > 0) {
                    if (CachedText* o = Text(line, px, st.bold, outline)) {
                        SDL_SetTextureColorMod(o->texture, st.outline.r, st.outline.g, st.outline.b);
                        SDL_SetTextureAlphaMod(o->texture, st.outline.a);
                        SDL_FRect d{x - float(outline), yy - float(outline), float(o->w), float(o->h)};
                        SDL_RenderCopyF(renderer_, o->texture, nullptr, &d);
                    }
                }
                SDL_SetTextureColorMod(t->texture, st.color.r, st.color.g, st.color.b);
                SDL_SetTextureAlphaMod(t->texture, st.color.a);
                SDL_FRect d{x, yy, float(t->w), float(t->h)};
                SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
            }
        }
        y += lh;
    }
}

// ---- world ----

void SdlRenderer::BeginWorld(const Camera& camera, const Lighting& lighting, Rect viewport) {
    if (inWorld_) EndWorld();
    inWorld_ = true;
    camera_ = camera;
    light_ = lighting;
    if (glm::length(light_.direction) < 1e-6f) light_.direction = {0, -1, 0};
    light_.direction = glm::normalize(light_.direction);
    worldViewport_ = viewport.w > 0 && viewport.h > 0 ? viewport : Rect{0, 0, viewport_.w, viewport_.h};
    worldSize_ = {worldViewport_.w, worldViewport_.h};
    worldVerts_.clear();
    worldBlend_.clear();
    worldKeys_.clear();
    labels_.clear();
}

namespace {
uint64_t SortKey(int layer, float depth, size_t index) {
    uint64_t l = uint64_t(std::clamp(layer + 128, 0, 255));
    // Far first: invert the depth, quantised to 24 bits over 0..2048 world units.
    float q = std::clamp(depth / 2048.0f, 0.0f, 1.0f);
    uint64_t d = 0xFFFFFFu - uint64_t(q * float(0xFFFFFF));
    return (l << 56) | (d << 32) | uint64_t(index & 0xFFFFFFFFu);
}
} // namespace

void SdlRenderer::QueueMesh(const Mesh& fullMesh, const glm::mat4& model, Color color, int layer, bool unlit) {
    if (!inWorld_) {
        Log::Warn("Renderer: DrawMesh outside BeginWorld/EndWorld");
        return;
    }
    ++stats_.meshesSubmitted;
    if (color.a == 0 || fullMesh.positions.empty()) return;
    // Cull against the view frustum by the bounding sphere.
    glm::vec3 centre = glm::vec3(model * glm::vec4(fullMesh.boundsCenter, 1.0f));
    float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
    float radius = fullMesh.boundsRadius * scale;
    glm::vec3 vc = camera_.WorldToView(centre);
    float t = std::tan(glm::radians(camera_.fieldOfView) * 0.5f);
    float aspect = worldSize_.x / std::max(1.0f, worldSize_.y);
    float tx = t * aspect;
    auto outside = [&](float coord, float tn) { return (coord - tn * vc.z) / std::sqrt(1 + tn * tn) > radius; };
    if (vc.z + radius < camera_.nearClip || vc.z - radius > camera_.farClip || outside(vc.x, tx) ||
        outside(-vc.x, tx) || outside(vc.y, t) || outside(-vc.y, t)) {
        ++stats_.meshesCulled;
        return;
    }
    // Small on screen: the coarse version looks the same and costs a third.
    const float screenRadius = radius * camera_.PixelsPerUnit(std::max(vc.z, camera_.nearClip), worldSize_);
    // Small on screen: a coarser version looks the same (Gouraud shading hides the facets) and costs
    // a fraction.
    const Mesh* pick = &fullMesh;
    for (float limit : {24.0f, 11.0f})
        if (pick->simpler && screenRadius < limit) pick = pick->simpler;
    const Mesh& mesh = *pick;

    const glm::mat3 camInv = glm::mat3_cast(glm::conjugate(camera_.rotation));
    const glm::mat3 m3(model);
    const glm::mat3 normalMat = glm::transpose(glm::inverse(m3));
    const glm::vec3 tr(model[3]);
    const glm::vec3 toLight = -light_.direction;
    const size_t n = mesh.positions.size();
    scratchView_.resize(n);
    scratchScreen_.resize(n);
    scratchColor_.resize(n);
    scratchOut_.resize(n);
    const float sx = worldSize_.x * 0.5f, sy = worldSize_.y * 0.5f;
    const float ox = worldViewport_.x, oy = worldViewport_.y;
    const bool fog = light_.fogEnd > light_.fogStart;
    const glm::vec3 base = glm::vec3(color.r, color.g, color.b) *
                           (glm::vec3(light_.skyTint.r, light_.skyTint.g, light_.skyTint.b) / 255.0f);
    const glm::vec3 fogC(light_.fogColor.r, light_.fogColor.g, light_.fogColor.b);
    // Object space straight to camera space: one matrix and one offset.
    const glm::mat3 toView = camInv * m3;
    const glm::vec3 viewOffset = camInv * (tr - camera_.position);
    for (size_t i = 0; i < n; ++i) {
        glm::vec3 v = toView * mesh.positions[i] + viewOffset;
        scratchView_[i] = v;
        // Outside the near plane or the guard band (twice the view) on each side.
        uint8_t code = 0;
        if (v.z < camera_.nearClip) code |= 1;
        if (v.x > 2 * tx * v.z) code |= 2;
        if (v.x < -2 * tx * v.z) code |= 4;
        if (v.y > 2 * t * v.z) code |= 8;
        if (v.y < -2 * t * v.z) code |= 16;
        scratchOut_[i] = code;
        if (v.z > 1e-4f) scratchScreen_[i] = {ox + sx + v.x / (v.z * tx) * sx, oy + sy - v.y / (v.z * t) * sy};
        if (unlit) {
            glm::vec3 c = glm::vec3(color.r, color.g, color.b);
            if (fog) {
                float f = std::clamp((v.z - light_.fogStart) / (light_.fogEnd - light_.fogStart), 0.0f, 1.0f);
                c = c + (fogC - c) * f;
            }
            scratchColor_[i] = uint32_t(c.x) | (uint32_t(c.y) << 8) | (uint32_t(c.z) << 16) | (uint32_t(color.a) << 24);
            continue;
        }
        glm::vec3 nw = glm::normalize(normalMat * mesh.normals[i]);
        // Lambert plus a soft sky term from above and a faint rim so that silhouettes read.
        float lambert = std::max(0.0f, glm::dot(nw, toLight));
        float sky = 0.5f + 0.5f * nw.y;
        glm::vec3 viewN = camInv * nw;
        float edge = 1.0f - std::clamp(-viewN.z, 0.0f, 1.0f);
        float rim = edge * edge * edge * 0.18f;
        float k = light_.ambient * (0.75f + 0.25f * sky) + light_.diffuse * lambert;
        glm::vec3 c = base * k + glm::vec3(255.0f) * rim;
        if (fog) {
            float f = std::clamp((v.z - light_.fogStart) / (light_.fogEnd - light_.fogStart), 0.0f, 1.0f);
            c = c + (fogC - c) * f;
        }
        c = glm::clamp(c, glm::vec3(0.0f), glm::vec3(255.0f));
        scratchColor_[i] = uint32_t(c.x) | (uint32_t(c.y) << 8) | (uint32_t(c.z) << 16) | (uint32_t(color.a) << 24);
    }
    const float nearZ = camera_.nearClip;
    const uint8_t blended = color.a < 255 ? 1 : 0;
    auto emit = [&](const Vertex2D& x, const Vertex2D& y, const Vertex2D& z, float depth) {
        worldKeys_.push_back(SortKey(layer, depth, worldKeys_.size()));
        worldBlend_.push_back(blended);
        worldVerts_.push_back(x);
        worldVerts_.push_back(y);
        worldVerts_.push_back(z);
    };
    auto vertex = [&](uint16_t idx) {
        uint32_t col = scratchColor_[idx];
        return Vertex2D{scratchScreen_[idx], Color(uint8_t(col), uint8_t(col >> 8), uint8_t(col >> 16), uint8_t(col >> 24))};
    };
    for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
        uint16_t a = mesh.indices[k], b = mesh.indices[k + 1], c = mesh.indices[k + 2];
        const glm::vec3 &va = scratchView_[a], &vb = scratchView_[b], &vcc = scratchView_[c];
        float depth = (va.z + vb.z + vcc.z) * (1.0f / 3.0f);
        uint8_t oa = scratchOut_[a], ob = scratchOut_[b], oc = scratchOut_[c];
        if (oa & ob & oc) continue; // wholly outside one plane
        if (oa | ob | oc) {
            ClipFrustum(a, b, c, std::max(depth, nearZ), emit);
            continue;
        }
        const glm::vec2 &pa = scratchScreen_[a], &pb = scratchScreen_[b], &pc = scratchScreen_[c];
        // Back faces wind the other way once projected (screen y grows downwards).
        float area = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (area <= 0) continue;
        emit(vertex(a), vertex(b), vertex(c), depth);
    }
}

template <class Emit>
void SdlRenderer::ClipFrustum(uint16_t a, uint16_t b, uint16_t c, float depth, Emit& emit) {
    // Cut the triangle at the near plane and at a guard band around the screen (ground and board reach
    // behind the camera, and the software rasteriser overflows on huge coordinates): Sutherland-Hodgman
    // over five planes, colours interpolated along the cut edges.
    struct P {
        glm::vec3 v;
        glm::vec4 col;
    };
    auto load = [&](uint16_t i) {
        uint32_t col = scratchColor_[i];
        return P{scratchView_[i], glm::vec4(float(col & 0xFF), float((col >> 8) & 0xFF), float((col >> 16) & 0xFF),
                                            float(col >> 24))};
    };
    const float t = std::tan(glm::radians(camera_.fieldOfView) * 0.5f);
    const float gy = t * 2.0f, gx = t * 2.0f * worldSize_.x / std::max(1.0f, worldSize_.y);
    const float nearZ = camera_.nearClip;
    auto dist = [&](int plane, const glm::vec3& v) {
        switch (plane) {
        case 0: return v.z - nearZ;
        case 1: return gx * v.z - v.x;
        case 2: return gx * v.z + v.x;
        case 3: return gy * v.z - v.y;
        default: return gy * v.z + v.y;
        }
    };
    P bufA[10] = {load(a), load(b), load(c)}, bufB[10];
    P* in = bufA;
    P* out = bufB;
    int n = 3;
    for (int plane = 0; plane < 5 && n >= 3; ++plane) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const P& cur = in[i];
            const P& nxt = in[(i + 1) % n];
            float dc = dist(plane, cur.v), dn = dist(plane, nxt.v);
            if (dc >= 0) out[m++] = cur;
            if ((dc >= 0) != (dn >= 0) && m < 10) {
                float k = dc / (dc - dn);
                out[m++] = P{cur.v + (nxt.v - cur.v) * k, cur.col + (nxt.col - cur.col) * k};
            }
        }
        std::swap(in, out);
        n = m;
    }
    if (n < 3) return;
    Vertex2D sv[10];
    for (int i = 0; i < n; ++i) {
        sv[i].position = camera_.ViewToScreen(in[i].v, worldSize_) + glm::vec2(worldViewport_.x, worldViewport_.y);
        sv[i].color = Color(uint8_t(in[i].col.x), uint8_t(in[i].col.y), uint8_t(in[i].col.z), uint8_t(in[i].col.w));
    }
    // Facing from the whole polygon's signed area (its first corners may be nearly collinear).
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 &p = sv[i].position, &q = sv[(i + 1) % n].position;
        area += p.x * q.y - q.x * p.y;
    }
    if (area <= 0) return;
    for (int i = 1; i + 1 < n; ++i) emit(sv[0], sv[i], sv[i + 1], depth);
}

void SdlRenderer::DrawLine3D(const glm::vec3& a, const glm::vec3& b, float width, Color color, bool glow, int layer) {
    if (!inWorld_ || color.a == 0) return;
    glm::vec3 va = camera_.WorldToView(a), vb = camera_.WorldToView(b);
    float nearZ = camera_.nearClip;
    if (va.z < nearZ && vb.z < nearZ) return;
    // Clip the segment at the near plane.
    if (va.z < nearZ) va = vb + (va - vb) * ((vb.z - nearZ) / (vb.z - va.z));
    if (vb.z < nearZ) vb = va + (vb - va) * ((va.z - nearZ) / (va.z - vb.z));
    glm::vec2 sa = camera_.ViewToScreen(va, worldSize_) + glm::vec2(worldViewport_.x, worldViewport_.y);
    glm::vec2 sb = camera_.ViewToScreen(vb, worldSize_) + glm::vec2(worldViewport_.x, worldViewport_.y);
    glm::vec2 d = sb - sa;
    float len = glm::length(d);
    glm::vec2 nrm = len > 1e-4f ? glm::vec2(-d.y, d.x) / len : glm::vec2(0, 1);
    float wa = std::max(1.0f, width * camera_.PixelsPerUnit(va.z, worldSize_)) * 0.5f;
    float wb = std::max(1.0f, width * camera_.PixelsPerUnit(vb.z, worldSize_)) * 0.5f;
    float depth = (va.z + vb.z) * 0.5f;
    auto band = [&](float ka, float kb, Color inner, Color outer) {
        // A band as two halves so that its edges can fade: outer edge, centre line, outer edge.
        glm::vec2 l0 = sa + nrm * wa * ka, l1 = sb + nrm * wb * kb, r0 = sa - nrm * wa * ka, r1 = sb - nrm * wb * kb;
        const glm::vec2 quads[2][4] = {{l0, l1, sb, sa}, {sa, sb, r1, r0}};
        const Color cols[2][4] = {{outer, outer, inner, inner}, {inner, inner, outer, outer}};
        for (int h = 0; h < 2; ++h)
            for (int tri = 0; tri < 2; ++tri) {
                worldKeys_.push_back(SortKey(layer, depth, worldKeys_.size()));
                worldBlend_.push_back(1);
                const int ids[2][3] = {{0, 1, 2}, {0, 2, 3}};
                for (int i : ids[tri]) worldVerts_.push_back(Vertex2D{quads[h][i], cols[h][i]});
            }
    };
    if (glow) {
        band(3.0f, 3.0f, color.WithAlpha(uint8_t(color.a * 0.45f)), color.WithAlpha(0));
        band(1.0f, 1.0f, Color::White().Lerp(color, 0.35f).WithAlpha(color.a), color.WithAlpha(uint8_t(color.a * 0.8f)));
    } else {
        band(1.0f, 1.0f, color, color);
    }
}

void SdlRenderer::DrawText3D(std::string_view text, const glm::vec3& world, const TextStyle& style) {
    if (!inWorld_ || text.empty()) return;
    glm::vec3 s = camera_.WorldToScreen(world, worldSize_);
    if (s.z < camera_.nearClip || s.z > camera_.farClip) return;
    labels_.push_back({std::string(text), glm::vec2(s.x + worldViewport_.x, s.y + worldViewport_.y), s.z, style});
}

void SdlRenderer::EndWorld() {
    if (!inWorld_) return;
    inWorld_ = false;
    bool clipped = worldViewport_.w < viewport_.w || worldViewport_.h < viewport_.h || worldViewport_.x > 0 ||
                   worldViewport_.y > 0;
    if (clipped) PushClip(worldViewport_);
    FlushWorld();
    std::stable_sort(labels_.begin(), labels_.end(), [](const Label& x, const Label& y) { return x.depth > y.depth; });
    for (const Label& l : labels_) {
        float h = l.style.size * 2.0f;
        float w = std::max(64.0f, l.style.size * float(l.text.size()) * 1.2f);
        DrawText(l.text, Rect{l.pos.x - w * 0.5f, l.pos.y - h * 0.5f, w, h}, l.style);
    }
    labels_.clear();
    if (clipped) PopClip();
}

void SdlRenderer::FlushWorld() {
    if (worldKeys_.empty()) return;
    // Radix sort on the layer and depth bits (the upper half); being stable it keeps submission order
    // for equal keys, which is what the low half holds.
    sortTmp_.resize(worldKeys_.size());
    for (int pass = 0; pass < 4; ++pass) {
        const int shift = 32 + pass * 8;
        size_t count[257] = {};
        for (uint64_t k : worldKeys_) ++count[((k >> shift) & 0xFF) + 1];
        for (int i = 0; i < 256; ++i) count[i + 1] += count[i];
        for (uint64_t k : worldKeys_) sortTmp_[count[(k >> shift) & 0xFF]++] = k;
        worldKeys_.swap(sortTmp_);
    }
    sortedVerts_.resize(worldVerts_.size());
    size_t out = 0;
    for (uint64_t key : worldKeys_) {
        size_t tri = size_t(key & 0xFFFFFFFFu);
        std::memcpy(&sortedVerts_[out], &worldVerts_[tri * 3], sizeof(Vertex2D) * 3);
        out += 3;
    }
    stats_.trianglesDrawn += int(out / 3);
    if (target_ && !clipEmpty_) {
        // The software target: our own scanline filler writes the surface directly, after SDL has
        // finished the 2D drawing queued before this pass.
        SoftRasterizer raster = SoftTarget();
        for (size_t i = 0; i + 2 < out; i += 3) raster.Fill(sortedVerts_[i], sortedVerts_[i + 1], sortedVerts_[i + 2]);
        if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    } else if (!clipEmpty_) {
        // A window: SDL's geometry (on the GPU when there is one), opaque runs without blending.
        sdlVerts_.resize(out);
        for (size_t i = 0; i < out; ++i) sdlVerts_[i] = V(sortedVerts_[i].position, sortedVerts_[i].color);
        size_t runStart = 0;
        uint8_t runBlend = worldBlend_[worldKeys_[0] & 0xFFFFFFFFu];
        auto flush = [&](size_t end, uint8_t blend) {
            if (end <= runStart) return;
            SDL_SetRenderDrawBlendMode(renderer_, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer_, nullptr, sdlVerts_.data() + runStart, int(end - runStart), nullptr, 0);
            runStart = end;
        };
        for (size_t t = 0; t < worldKeys_.size(); ++t) {
            uint8_t bl = worldBlend_[worldKeys_[t] & 0xFFFFFFFFu];
            if (bl != runBlend) {
                flush(t * 3, runBlend);
                runBlend = bl;
            }
        }
        flush(out, runBlend);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    worldKeys_.clear();
    worldVerts_.clear();
    worldBlend_.clear();
}

} // namespace engine
