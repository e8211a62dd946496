// SDL2 backend.
#include "engine/render/SdlRenderer.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/render/ShapeGeometry.h"
#include "engine/render/SoftRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// No PNG decoder in the page (no sprite file is shipped; sprites are painted).
SDL_Surface* LoadImage(const char* file) { return SDL_LoadBMP(file); }
const char* ImageError() { return SDL_GetError(); }
#else
SDL_Surface* LoadImage(const char* file) { return IMG_Load(file); }
const char* ImageError() { return IMG_GetError(); }
#endif

// Whole font pixels from 4 to 256: 23.5 becomes 24, 2 becomes 4, 300 becomes 256. MeasureText and
// DrawText both go through it, so a measured text and a drawn one use the same font size.
int FontPx(float size) { return std::clamp(int(std::lround(size)), 4, 256); }

// The texture coordinate is a dummy, because both SDL_RenderGeometry calls that use these vertices
// pass no texture.
SDL_Vertex ToSdl(const Vertex2D& v) {
    SDL_Vertex s;
    s.position = {v.position.x, v.position.y};
    s.color = {v.color.r, v.color.g, v.color.b, v.color.a};
    s.tex_coord = {0, 0};
    return s;
}

} // namespace

// Draws into a surface this object owns, with window_ left unset. If a step throws, the unique_ptr
// runs the destructor on the half-built object, which is why that checks renderer_ and surface_
// before freeing them.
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
    // Fall back to software when no accelerated renderer can be made. The flags are replaced
    // outright, so this path also drops vsync.
    if (!r->renderer_ && !software) r->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->renderer_) throw Error(std::string("Renderer: cannot create a renderer for the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    // Ask SDL what it really created rather than trusting the software argument, since the
    // fallback above may have changed it. PixelTarget relies on this to decide whether the
    // window's surface may be written directly.
    if (SDL_GetRendererInfo(r->renderer_, &info) == 0) r->softwareWindow_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    r->canvas_ = canvasSize;
    r->InitCommon();
    return r;
}

void SdlRenderer::InitCommon() {
    // Sprites are drawn at many sizes; smooth scaling instead of blocky pixels.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // The cache is built on renderer_, so both factories must create the renderer before calling
    // InitCommon.
    text_ = std::make_unique<SdlTextCache>(renderer_);
#ifndef __EMSCRIPTEN__
    IMG_Init(IMG_INIT_PNG);
#endif
    // Blending is the resting state of the renderer. Code that switches to SDL_BLENDMODE_NONE for
    // an opaque fill has to switch back, or later translucent shapes would overwrite what lies
    // under them.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    int w = canvas_.x, h = canvas_.y;
    viewport_ = {0, 0, float(w), float(h)};
}

SdlRenderer::~SdlRenderer() {
    text_.reset(); // its textures go before the renderer
    // Textures belong to their renderer, so they are destroyed before it; the surface goes last
    // because the off-screen renderer draws into it. The window is not destroyed here and stays
    // with whoever passed it in.
    for (auto& [k, t] : sprites_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

// ---- frame ----

Rect SdlRenderer::RefreshViewport() {
    int ow = canvas_.x, oh = canvas_.y;
    if (window_) SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Letterbox: the largest rect of the canvas aspect that fits, centred.
    float aspect = float(canvas_.x) / float(std::max(1, canvas_.y));
    // Try the full width first and fall back to the full height. A 1600x800 canvas in a 1000x1000
    // output gives 1000x500 at y = 250; in 2000x800 the height would be 1000, so it becomes
    // 1600x800 at x = 200.
    float w = float(ow), h = w / aspect;
    if (h > float(oh)) {
        h = float(oh);
        w = h * aspect;
    }
    // Whole pixels, and at least one each way, so a tiny or minimised window never yields an empty
    // drawing area.
    w = std::max(1.0f, std::floor(w));
    h = std::max(1.0f, std::floor(h));
    viewport_ = {std::floor((float(ow) - w) * 0.5f), std::floor((float(oh) - h) * 0.5f), w, h};
    return viewport_;
}

// Returns the surface whose pixels may be written directly, or nullptr when drawing has to go
// through SDL. BeginFrame stores the answer in target_, and the shape code picks its path by it.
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
    stats_ = {};
    clips_.clear();
    clipEmpty_ = false;
    RefreshViewport();
    // Fetched anew each frame because SDL's window surface becomes invalid when the window is
    // resized.
    target_ = PixelTarget();
    SDL_RenderSetViewport(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // RefreshViewport has already floored these values, so the casts lose nothing.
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
            // A row above or below the drawing area gets x0 = x1 = width, so the first fill
            // blackens all of it. Inside, with a width of 1000 and a drawing area 800 wide at x =
            // 100, the three fills cover 100, 800 and 100 pixels.
            const int x0 = inside ? std::clamp(vp.x, 0, target_->w) : target_->w;
            const int x1 = inside ? std::clamp(vp.x + vp.w, x0, target_->w) : target_->w;
            std::fill(row, row + x0, black);
            std::fill(row + x0, row + x1, px);
            std::fill(row + x1, row + target_->w, black);
        }
        if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
        // From here on SDL calls take coordinates relative to the drawing area. Direct writes do
        // not get this shift, so SoftTarget adds the offset itself.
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
    // A pass left open is still drawn, and before the clip check, because EndWorld pushes and pops
    // a clip of its own.
    if (inWorld_) EndWorld();
    if (!clips_.empty()) Log::Warn("Renderer: ", clips_.size(), " clip(s) still pushed at the end of the frame");
    SDL_RenderPresent(renderer_);
    // Keep the finished frame's counters apart, since BeginFrame resets stats_ and the next frame
    // counts into it.
    last_ = stats_;
    text_->EndFrame();
}

bool SdlRenderer::ReadPixels(Image& out) {
    out.width = int(viewport_.w);
    out.height = int(viewport_.h);
    // Sized and zeroed before the read, so after a failure out still has the full dimensions but
    // blank pixels; callers must go by the return value.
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
    // The origin is rounded down and the size up. SoftTarget rounds the same way, so SDL drawing
    // and direct writes are cut at the same pixels; change both together.
    SDL_Rect r{int(std::floor(c.x)), int(std::floor(c.y)), int(std::ceil(c.w)), int(std::ceil(c.h))};
    // SDL treats an empty clip as "no clip"; an empty clip here must hide everything instead.
    clipEmpty_ = r.w <= 0 || r.h <= 0;
    // For an empty clip SDL keeps its previous rectangle, and only clipEmpty_ hides the drawing.
    // Every drawing method must therefore check the flag itself or pass through one that does.
    if (!clipEmpty_) SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::PushClip(const Rect& r) {
    // Each entry is already intersected with its parent, so a nested clip can only shrink the
    // area, and PopClip can restore the parent by reading the new top. {0,0,100,100} followed by
    // {50,50,100,100} stores {50,50,50,50}.
    Rect c = clips_.empty() ? r : clips_.back().Intersect(r);
    // Intersect never returns a negative size, but the first clip is taken as given and may have
    // one.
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

void SdlRenderer::Geometry(const Vertex2D* v, int count, const int* idx, int idxCount) {
    if (clipEmpty_ || count <= 0) return;
    int tris = (idx ? idxCount : count) / 3;
    stats_.trianglesDrawn += tris;
    // Without direct pixel access the vertices are converted into a member buffer, which keeps its
    // capacity between calls, and handed to SDL.
    if (!target_) {
        sdlVerts_.resize(size_t(count));
        for (int i = 0; i < count; ++i) sdlVerts_[size_t(i)] = ToSdl(v[i]);
        SDL_RenderGeometry(renderer_, nullptr, sdlVerts_.data(), count, idx, idxCount);
        return;
    }
    auto at = [&](int i) -> const Vertex2D& { return v[idx ? idx[i] : i]; };
    SoftRasterizer raster = SoftTarget();
    for (int t = 0; t < tris; ++t) raster.Fill(at(3 * t), at(3 * t + 1), at(3 * t + 2));
    // Matches the lock taken inside SoftTarget.
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
}

// Prepares a rasteriser for the surface in target_, which must not be null. It returns with the
// surface locked if SDL requires that, so each caller has to unlock it when done.
SoftRasterizer SdlRenderer::SoftTarget() {
    // SDL must finish what it queued before we write the same pixels.
    SDL_RenderFlush(renderer_);
    if (SDL_MUSTLOCK(target_)) SDL_LockSurface(target_);
    Rect clip = clips_.empty() ? Rect{0, 0, viewport_.w, viewport_.h} : clips_.back();
    // The surface spans the whole output while clips are relative to the drawing area, so the clip
    // origin is shifted by the viewport. The last argument passes the same shift for the shapes'
    // coordinates.
    SoftRasterizer raster(static_cast<uint32_t*>(target_->pixels), target_->w, target_->h, target_->pitch,
                          int(viewport_.x + std::floor(clip.x)), int(viewport_.y + std::floor(clip.y)),
                          int(std::ceil(clip.w)), int(std::ceil(clip.h)), glm::vec2(viewport_.x, viewport_.y));
    // DrawPanel sets skip_ around its shadow and border; at other times it is empty and nothing is
    // left out.
    if (skip_.w > 0 && skip_.h > 0) raster.SetSkip(skip_, skipRadius_);
    return raster;
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    if (clipEmpty_ || c.a == 0 || r.w <= 0 || r.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    // Opaque colours need no blending, so the fill is a plain write; the resting blend mode is
    // restored right after.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer_, &fr);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Turns an outline with one colour per point into triangles, in buffers shared by all shape calls.
// Fewer than three points enclose nothing and are ignored.
void SdlRenderer::FillPolygon(const std::vector<glm::vec2>& pts, const std::vector<Color>& colors, float feather) {
    if (pts.size() < 3 || clipEmpty_) return;
    ShapeGeometry::Polygon(pts, colors, feather, polyVerts_, polyIdx_);
    Geometry(polyVerts_.data(), int(polyVerts_.size()), polyIdx_.data(), int(polyIdx_.size()));
}

// Direct-write path for rounded rectangles with a vertical gradient. True means the shape is dealt
// with, including when an empty clip hides it; false means there is no pixel target and the caller
// must build the polygon itself.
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
    // Below half a pixel the corners would not show, so the cheaper plain rectangle is used.
    if (radius < 0.5f) return FillRect(r, c);
    if (SpanFill(r, radius, c, c, 1.0f)) return;
    ShapeGeometry::RoundedOutline(r, radius, polyPts_);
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
        // The fill shrinks by the border on each side and its radius by the same amount, which
        // keeps the corners concentric: 100x40 with radius 8 and border 3 leaves 94x34 with radius
        // 5.
        inner = {r.x + s.borderWidth, r.y + s.borderWidth, r.w - 2 * s.borderWidth, r.h - 2 * s.borderWidth};
        radius = std::max(0.0f, s.radius - s.borderWidth);
    }
    const bool hasFill = inner.w > 0 && inner.h > 0;
    // A fillBottom alpha of 0 means no gradient, so it does not make the fill translucent; any
    // other alpha below 255 does.
    const bool fillOpaque = hasFill && s.fill.a == 255 && (s.fillBottom.a == 0 || s.fillBottom.a == 255);
    const Rect none{};
    const Rect underFill = fillOpaque ? inner : none;
    // An opaque border hides the shadow under all of r, whatever the fill is: the border leaves
    // out the inner area only when an opaque fill is going to cover it. Without such a border,
    // just the area under an opaque fill can be skipped.
    const Rect underBorder = bordered && s.border.a == 255 ? r : underFill;
    const float underBorderRadius = bordered && s.border.a == 255 ? s.radius : radius;
    if (s.shadow.a > 0) {
        // Soft shadow: a slightly larger shape with a wide fading fringe.
        Rect sr{r.x + 1, r.y + s.shadowOffset, r.w - 2, r.h};
        // The fringe grows with the offset but never gets thinner than 3 pixels: an offset of 4
        // gives 6, an offset of 1 gives 3.
        const float feather = std::max(3.0f, s.shadowOffset * 1.5f);
        skip_ = underBorder;
        skipRadius_ = underBorderRadius;
        if (!SpanFill(sr, s.radius, s.shadow, s.shadow, feather)) {
            ShapeGeometry::RoundedOutline(sr, s.radius, polyPts_);
            polyColors_.assign(polyPts_.size(), s.shadow);
            FillPolygon(polyPts_, polyColors_, feather);
        }
    }
    if (bordered) {
        // The border is drawn as a full rounded rectangle, not a frame. The fill then covers its
        // middle, and a translucent fill lets the border colour show through.
        skip_ = underFill;
        skipRadius_ = radius;
        FillRoundedRect(r, s.radius, s.border);
    }
    // Must be cleared before the fill, which would otherwise skip its own area, and so that later
    // shapes are not left with a hole.
    skip_ = none;
    if (!hasFill) return;
    if (s.fillBottom.a == 0) {
        FillRoundedRect(inner, radius, s.fill);
        return;
    }
    if (SpanFill(inner, radius, s.fill, s.fillBottom, radius >= 0.5f ? 1.0f : 0.0f)) return;
    ShapeGeometry::RoundedOutline(inner, radius, polyPts_);
    polyColors_.resize(polyPts_.size());
    // Each outline point takes its colour from its height in the fill: with inner.y = 10 and
    // inner.h = 40, a point at y = 20 is a quarter of the way to fillBottom. hasFill guarantees
    // that inner.h is not zero.
    for (size_t i = 0; i < polyPts_.size(); ++i)
        polyColors_[i] = s.fill.Lerp(s.fillBottom, (polyPts_[i].y - inner.y) / inner.h);
    FillPolygon(polyPts_, polyColors_, radius >= 0.5f ? 1.0f : 0.0f);
}

void SdlRenderer::FillCircle(glm::vec2 c, float radius, Color col, float thickness) {
    if (radius <= 0 || col.a == 0 || clipEmpty_) return;
    // A ring as thick as its radius has no hole left, so it is drawn as a full disc.
    if (thickness <= 0 || thickness >= radius) {
        // A square whose corner radius is half its side is a circle, so the rounded rectangle
        // filler serves here too.
        if (SpanFill({c.x - radius, c.y - radius, 2 * radius, 2 * radius}, radius, col, col, 1.0f)) return;
        ShapeGeometry::CircleOutline(c, radius, polyPts_);
        polyColors_.assign(polyPts_.size(), col);
        FillPolygon(polyPts_, polyColors_, 1.0f);
        return;
    }
    ShapeGeometry::Ring(c, radius, thickness, col, polyVerts_, polyIdx_);
    Geometry(polyVerts_.data(), int(polyVerts_.size()), polyIdx_.data(), int(polyIdx_.size()));
}

void SdlRenderer::DrawGeometry(const std::vector<Vertex2D>& vertices, const std::vector<int>& indices) {
    // Geometry reads vertices by index without checking, so one bad index drops the whole call
    // before anything is drawn.
    for (int i : indices)
        if (i < 0 || size_t(i) >= vertices.size()) {
            Log::Warn("Renderer: DrawGeometry index ", i, " out of range");
            return;
        }
    // An empty index list is passed as nullptr, which makes Geometry take the vertices three at a
    // time.
    Geometry(vertices.data(), int(vertices.size()), indices.empty() ? nullptr : indices.data(), int(indices.size()));
}

void SdlRenderer::DrawSprite(const Sprite& sprite, const Rect& r, Color tint) {
    if (clipEmpty_ || r.w <= 0 || r.h <= 0) return;
    if (sprite.file.empty()) {
        // The painter calls back into this renderer, so its shapes obey the current clip like any
        // others.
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
        // Textures are cached by file, so sprites with different paths but the same file share
        // one. Files that failed are remembered too, which keeps a missing picture from being
        // loaded and logged again on every draw.
        tex = it->second;
    } else if (!spriteFailed_.count(sprite.file)) {
        SDL_Surface* s = LoadImage(sprite.file.c_str());
        if (s) {
            tex = SDL_CreateTextureFromSurface(renderer_, s);
            // The texture has its own copy of the pixels, so the surface can go whether or not the
            // texture was created.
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
    // Tint and alpha are stored on the shared texture, so they are set for each draw; otherwise
    // the previous caller's tint would carry over.
    SDL_SetTextureColorMod(tex, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(tex, tint.a);
    SDL_FRect dst{r.x, r.y, r.w, r.h};
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
}

// ---- text ----

glm::vec2 SdlRenderer::MeasureText(std::string_view text, float size, float maxWidth, bool bold) {
    int px = FontPx(size);
    const auto& lines = text_->Lines(text, px, bold, maxWidth);
    float w = 0;
    // The width is that of the longest line after wrapping, and the height counts every line,
    // blank ones included.
    for (const auto& l : lines) w = std::max(w, text_->LineWidth(l, px, bold));
    TTF_Font* f = text_->Font(px, bold);
    // Without a font the height is estimated, so layout still gets a usable size: 20 pixels gives
    // lines of 24.
    float lh = f ? float(TTF_FontLineSkip(f)) : float(px) * 1.2f;
    return {w, lh * float(lines.size())};
}

void SdlRenderer::DrawText(std::string_view text, const Rect& r, const TextStyle& st) {
    if (clipEmpty_ || text.empty() || st.color.a == 0) return;
    ++stats_.textDraws;
    int px = FontPx(st.size);
    TTF_Font* f = text_->Font(px, st.bold);
    if (!f) return;
    // A width of 0 turns wrapping off, leaving only the explicit line breaks.
    const std::vector<std::string>& lines = text_->Lines(text, px, st.bold, st.wrap ? r.w : 0);
    float lh = float(TTF_FontLineSkip(f));
    float total = lh * float(lines.size());
    float y = r.y;
    // Two lines of 30 in a rect 100 high start 20 below its top. Text taller than the rect starts
    // above it and sticks out equally at both ends, as nothing is clipped here.
    if (st.vAlign == VAlign::Middle) y = r.y + (r.h - total) * 0.5f;
    if (st.vAlign == VAlign::Bottom) y = r.y + r.h - total;
    // A visible outline colour gives an outline of at least 1 and at most 8 pixels, even if
    // outlineWidth is 0.
    int outline = st.outline.a > 0 ? std::clamp(int(std::lround(st.outlineWidth)), 1, 8) : 0;
    for (const std::string& line : lines) {
        if (!line.empty()) {
            if (const SdlTextCache::Line* t = text_->Texture(line, px, st.bold, 0)) {
                float x = r.x;
                if (st.hAlign == HAlign::Center) x = r.x + (r.w - float(t->w)) * 0.5f;
                if (st.hAlign == HAlign::Right) x = r.x + r.w - float(t->w);
                // Centring can give half pixels, and with linear scaling a texture placed between
                // pixels would look blurred.
                x = std::round(x);
                float yy = std::round(y);
                if (st.shadow.a > 0) {
                    // The shadow offset follows the font size but stays at least one pixel: 32
                    // gives 2, 12 gives 1.
                    float o = std::max(1.0f, float(px) / 16.0f);
                    SDL_SetTextureColorMod(t->texture, st.shadow.r, st.shadow.g, st.shadow.b);
                    SDL_SetTextureAlphaMod(t->texture, st.shadow.a);
                    SDL_FRect d{x + o, yy + o, float(t->w), float(t->h)};
                    SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
                }
                if (outline > 0) {
                    if (const SdlTextCache::Line* o = text_->Texture(line, px, st.bold, outline)) {
                        SDL_SetTextureColorMod(o->texture, st.outline.r, st.outline.g, st.outline.b);
                        SDL_SetTextureAlphaMod(o->texture, st.outline.a);
                        // Moved up and left by the outline width so that the wider outline sits
                        // evenly around the glyphs drawn next.
                        SDL_FRect d{x - float(outline), yy - float(outline), float(o->w), float(o->h)};
                        SDL_RenderCopyF(renderer_, o->texture, nullptr, &d);
                    }
                }
                // The shadow may have used this same texture, so the text colour has to be set
                // again. The glyphs come last to lie over shadow and outline.
                SDL_SetTextureColorMod(t->texture, st.color.r, st.color.g, st.color.b);
                SDL_SetTextureAlphaMod(t->texture, st.color.a);
                SDL_FRect d{x, yy, float(t->w), float(t->h)};
                SDL_RenderCopyF(renderer_, t->texture, nullptr, &d);
            }
        }
        // Outside the check for an empty line, so that blank lines still take up their height.
        y += lh;
    }
}

// ---- world ----

void SdlRenderer::BeginWorld(const Camera& camera, const Lighting& lighting, Rect viewport) {
    // Passes do not nest: one still open is drawn first, so its queued meshes are not lost.
    if (inWorld_) EndWorld();
    inWorld_ = true;
    world_.Begin(camera, lighting, viewport.w > 0 && viewport.h > 0 ? viewport : Rect{0, 0, viewport_.w, viewport_.h});
}

void SdlRenderer::QueueMesh(const Mesh& mesh, const glm::mat4& model, Color color, int layer, bool unlit) {
    if (!inWorld_) {
        Log::Warn("Renderer: DrawMesh outside BeginWorld/EndWorld");
        return;
    }
    world_.QueueMesh(mesh, model, color, layer, unlit, stats_);
}

void SdlRenderer::DrawLine3D(const glm::vec3& a, const glm::vec3& b, float width, Color color, bool glow, int layer) {
    if (inWorld_) world_.QueueLine(a, b, width, color, glow, layer);
}

void SdlRenderer::DrawText3D(std::string_view text, const glm::vec3& world, const TextStyle& style) {
    if (inWorld_) world_.QueueLabel(text, world, style);
}

void SdlRenderer::EndWorld() {
    if (!inWorld_) return;
    inWorld_ = false;
    const Rect& wv = world_.viewport();
    // A pass over the whole drawing area needs no clip. A smaller one goes through PushClip, so it
    // also stays inside a clip the interface has in force.
    bool clipped = wv.w < viewport_.w || wv.h < viewport_.h || wv.x > 0 || wv.y > 0;
    if (clipped) PushClip(wv);
    // Sorting must come first, as DrawWorldTriangles reads the sorted arrays.
    world_.Sort();
    DrawWorldTriangles();
    for (const WorldPass::Label& l : world_.labels()) {
        float h = l.style.size * 2.0f;
        // The box is only a frame to centre the label in: 24 pixels with 5 bytes of text gives
        // 144x48. The length counts bytes, so multi-byte characters just widen it, which does not
        // move centred text.
        float w = std::max(64.0f, l.style.size * float(l.text.size()) * 1.2f);
        DrawText(l.text, Rect{l.pos.x - w * 0.5f, l.pos.y - h * 0.5f, w, h}, l.style);
    }
    // Cleared only after the labels are drawn, since the loop above reads them from the pass.
    world_.Clear();
    if (clipped) PopClip();
}

void SdlRenderer::DrawWorldTriangles() {
    const std::vector<Vertex2D>& verts = world_.sortedVertices();
    const std::vector<uint8_t>& blend = world_.sortedBlend();
    const size_t out = verts.size();
    if (out == 0) return;
    // Counted before the clip check, so the figure includes triangles that an empty clip hides.
    stats_.trianglesDrawn += int(out / 3);
    if (clipEmpty_) return;
    if (target_) {
        // The software target: our own scanline filler writes the surface directly, after SDL has
        // finished the 2D drawing queued before this pass.
        SoftRasterizer raster = SoftTarget();
        for (size_t i = 0; i + 2 < out; i += 3) raster.Fill(verts[i], verts[i + 1], verts[i + 2]);
        if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
        return;
    }
    // A window: SDL's geometry (on the GPU when there is one), opaque runs without blending.
    sdlVerts_.resize(out);
    for (size_t i = 0; i < out; ++i) sdlVerts_[i] = ToSdl(verts[i]);
    size_t runStart = 0;
    uint8_t runBlend = blend[0];
    // Draws the vertices from runStart up to end with one blend mode, then starts the next run
    // there. Runs follow the sorted order, so grouping never changes which triangle lies on top.
    auto flush = [&](size_t end, uint8_t b) {
        if (end <= runStart) return;
        SDL_SetRenderDrawBlendMode(renderer_, b ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer_, nullptr, sdlVerts_.data() + runStart, int(end - runStart), nullptr, 0);
        runStart = end;
    };
    // There is one blend entry per triangle, hence t * 3 for the vertex. Flags 0,0,1,1,0 give
    // three calls, for vertices 0 to 5, 6 to 11 and 12 to 14; the last comes from the flush after
    // the loop.
    for (size_t t = 0; t < blend.size(); ++t) {
        if (blend[t] != runBlend) {
            flush(t * 3, runBlend);
            runBlend = blend[t];
        }
    }
    flush(out, runBlend);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

} // namespace engine
