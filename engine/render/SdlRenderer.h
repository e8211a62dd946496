// The SDL2 backend: frame, clipping, 2D shapes, sprites and texts on an SDL_Renderer, and the world pass
// drawn by our scanline filler or SDL's geometry. Only engine/render and engine/platform include it.
#pragma once
#include "engine/render/Renderer.h"
#include "engine/render/SdlTextCache.h"
#include "engine/render/SoftRasterizer.h"
#include "engine/render/WorldPass.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

/// Draws into a window (letterboxed to the canvas aspect) or into an off-screen surface with the
/// software renderer (no display needed: screenshots, tests, benchmarks).
class SdlRenderer final : public Renderer {
public:
    /// An off-screen drawing area of that many pixels. Throws engine::Error when SDL cannot make it.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(glm::ivec2 size);
    /// Draws into the window (not owned; must outlive the renderer). The drawing area is the largest
    /// rect of the canvas aspect centred in the window; the rest is black. Throws engine::Error.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, glm::ivec2 canvasSize, bool vsync,
                                                        bool software);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    /// The drawing area inside the window, in window output pixels (as of the last BeginFrame).
    Rect viewportInOutput() const { return viewport_; }
    /// Recomputes the letterboxed drawing area from the window's current size (BeginFrame does it).
    Rect RefreshViewport();

    glm::vec2 ScreenSize() const override { return {viewport_.w, viewport_.h}; }
    void BeginFrame(Color clear) override;
    void EndFrame() override;
    bool drawsPixels() const override { return true; }
    void FillRect(const Rect& r, Color c) override;
    void FillRoundedRect(const Rect& r, float radius, Color c) override;
    void DrawPanel(const Rect& r, const PanelStyle& style) override;
    void FillCircle(glm::vec2 center, float radius, Color c, float thickness = 0) override;
    void DrawGeometry(const std::vector<Vertex2D>& vertices, const std::vector<int>& indices) override;
    void DrawSprite(const Sprite& sprite, const Rect& r, Color tint = Color::White()) override;
    void DrawText(std::string_view text, const Rect& r, const TextStyle& style) override;
    glm::vec2 MeasureText(std::string_view text, float size, float maxWidth = 0, bool bold = false) override;
    void PushClip(const Rect& r) override;
    void PopClip() override;
    void BeginWorld(const Camera& camera, const Lighting& lighting = {}, Rect viewport = {}) override;
    void DrawMesh(const Mesh& mesh, const glm::mat4& model, Color color, int layer = 1) override {
        QueueMesh(mesh, model, color, layer, false);
    }
    void DrawMeshUnlit(const Mesh& mesh, const glm::mat4& model, Color color, int layer = 1) override {
        QueueMesh(mesh, model, color, layer, true);
    }
    void DrawLine3D(const glm::vec3& a, const glm::vec3& b, float width, Color color, bool glow = false,
                    int layer = 1) override;
    void DrawText3D(std::string_view text, const glm::vec3& world, const TextStyle& style) override;
    void EndWorld() override;
    bool ReadPixels(Image& out) override;
    const RenderStats& stats() const override { return last_; }

private:
    SdlRenderer() = default;

    void InitCommon();
    void ApplyClip();
    /// Triangles of 2D geometry (every three indices, or every three vertices without indices).
    void Geometry(const Vertex2D* v, int count, const int* idx, int idxCount);
    void FillPolygon(const std::vector<glm::vec2>& pts, const std::vector<Color>& colors, float feather);
    /// A rounded rectangle filled row by row straight into the pixel target (see
    /// SoftRasterizer::FillRoundedRect); false when there is no pixel target to write.
    bool SpanFill(const Rect& r, float radius, Color top, Color bottom, float feather);
    void QueueMesh(const Mesh& mesh, const glm::mat4& model, Color color, int layer, bool unlit);
    /// The sorted triangles of the world pass, into the pixel target or through SDL's geometry.
    void DrawWorldTriangles();
    /// The pixel target as a scanline filler, clipped like SDL's drawing (locks it when needed).
    SoftRasterizer SoftTarget();
    /// The surface the software renderer draws into, when we can write it too; nullptr otherwise.
    SDL_Surface* PixelTarget();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr; ///< off-screen target (owned)
    SDL_Surface* target_ = nullptr;  ///< pixels we fill ourselves this frame (off-screen or software window)
    bool softwareWindow_ = false;
    glm::ivec2 canvas_{540, 960};
    Rect viewport_{};
    std::vector<Rect> clips_;
    bool clipEmpty_ = false;
    /// The opaque rounded rectangle drawn next, whose pixels the 2D shapes leave alone; w <= 0 for none.
    Rect skip_{};
    float skipRadius_ = 0;
    RenderStats stats_, last_;

    std::unique_ptr<SdlTextCache> text_;
    std::unordered_map<std::string, SDL_Texture*> sprites_;
    std::unordered_map<std::string, bool> spriteFailed_;

    bool inWorld_ = false;
    WorldPass world_;
    std::vector<SDL_Vertex> sdlVerts_;
    std::vector<glm::vec2> polyPts_;
    std::vector<Color> polyColors_;
    std::vector<Vertex2D> polyVerts_;
    std::vector<int> polyIdx_;
};

} // namespace engine
