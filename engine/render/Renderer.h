// The drawing interface shared by the field (3D through a camera) and the interface (2D in pixels).
#pragma once
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"
#include "engine/resources/Resources.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A screen rectangle in pixels: (x, y) is the top-left corner, y grows downwards.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    /// The overlap of two rectangles (zero size when they do not meet).
    Rect Intersect(const Rect& o) const;
    glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

/// How DrawText lays a text out in its rectangle.
struct TextStyle {
    float size = 24;                  ///< font size in pixels (the line height is about 1.2 x size)
    Color color = Color::White();
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = false;                ///< break lines at spaces (and between CJK characters) to fit rect.w
    bool bold = false;
    Color outline = Color::Clear();   ///< drawn around the glyphs when its alpha is > 0
    float outlineWidth = 0;           ///< pixels
    Color shadow = Color::Clear();    ///< drop shadow below-right when its alpha is > 0
};

/// The rounded, bordered panel look of the interface (buttons, cards, bars).
struct PanelStyle {
    Color fill = Color::White();
    Color fillBottom = Color::Clear(); ///< when its alpha is > 0, a vertical gradient from fill to this
    float radius = 0;                  ///< corner radius in pixels (clamped to half the short side)
    Color border = Color::Clear();
    float borderWidth = 0;             ///< pixels, drawn inside the rect
    Color shadow = Color::Clear();     ///< soft drop shadow below the panel when its alpha is > 0
    float shadowOffset = 4;            ///< pixels down
};

/// One vertex of free 2D geometry (procedural icons).
struct Vertex2D {
    glm::vec2 position{0.0f};
    Color color;
};

/// The field's light: one directional light plus ambient.
struct Lighting {
    glm::vec3 direction = glm::normalize(glm::vec3(-0.4f, -1.0f, 0.35f)); ///< where the light travels
    float ambient = 0.45f;   ///< 0..1 light on faces turned away
    float diffuse = 0.65f;   ///< 0..1 added for faces facing the light
    Color skyTint = Color::Hex(0xFFF6E8); ///< multiplies every lit colour
    Color fogColor = Color::Hex(0xBFE3F5); ///< far surfaces fade towards it
    float fogStart = 0;      ///< depth (world units) where fading begins
    float fogEnd = 0;        ///< depth of full fog; fog is off when fogEnd <= fogStart
};

/// An RGBA8 picture read back from the renderer, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    /// Opaque-or-not pixel at (x, y); (0,0,0,0) outside the image.
    Color At(int x, int y) const;
    /// Writes a PNG; false (logged) when the file cannot be written.
    bool SavePNG(const std::string& path) const;
};

/// Counters of the last finished frame.
struct RenderStats {
    int meshesSubmitted = 0;
    int meshesCulled = 0;
    int trianglesDrawn = 0;
    int textDraws = 0;
};

/// Use: BeginFrame, then any mix of 2D calls and world passes (BeginWorld ... EndWorld), then EndFrame.
/// 2D calls draw at once in call order (the interface's sibling order is its draw order). World calls are
/// queued and drawn, back to front by depth, at EndWorld, so a world pass drawn before the interface
/// lies under it. All positions are pixels of the drawing area, whose size is ScreenSize().
class Renderer {
public:
    virtual ~Renderer() = default;

    /// The drawing area in pixels (the letterboxed canvas inside the window). Valid after BeginFrame.
    virtual glm::vec2 ScreenSize() const = 0;
    /// Starts a frame and clears the drawing area.
    virtual void BeginFrame(Color clear) = 0;
    /// Finishes the frame (presents it on a window).
    virtual void EndFrame() = 0;
    /// False for the headless backend that draws nothing.
    virtual bool drawsPixels() const = 0;
    /// True when interface drawing calls are dropped unseen (the headless backend): canvases then
    /// skip their walk. A recording backend without pixels keeps the default.
    virtual bool skipsInterface() const { return false; }

    // ---- 2D: the interface ----
    virtual void FillRect(const Rect& r, Color c) = 0;
    /// A filled rectangle with rounded corners (radius in pixels).
    virtual void FillRoundedRect(const Rect& r, float radius, Color c) = 0;
    /// The sliced rounded panel: shadow, fill (or gradient), then border.
    virtual void DrawPanel(const Rect& r, const PanelStyle& style) = 0;
    /// A filled circle (or ring when thickness > 0).
    virtual void FillCircle(glm::vec2 center, float radius, Color c, float thickness = 0) = 0;
    /// Triangles of free geometry; every three indices make one triangle.
    virtual void DrawGeometry(const std::vector<Vertex2D>& vertices, const std::vector<int>& indices) = 0;
    /// A sprite stretched over the rect, multiplied by the tint. A procedural sprite (empty file) is drawn
    /// by its painter (RegisterPainter); an unknown one is drawn as a tinted rounded rect.
    virtual void DrawSprite(const Sprite& sprite, const Rect& r, Color tint = Color::White()) = 0;
    /// Draws the text laid out in the rect (see TextStyle). Lines are broken at '\n' always.
    virtual void DrawText(std::string_view text, const Rect& r, const TextStyle& style) = 0;
    /// The size in pixels the text takes at that font size; maxWidth > 0 wraps it to that width.
    virtual glm::vec2 MeasureText(std::string_view text, float size, float maxWidth = 0, bool bold = false) = 0;
    /// Restricts drawing to r (intersected with the clip in force) until the matching PopClip.
    virtual void PushClip(const Rect& r) = 0;
    virtual void PopClip() = 0;

    // ---- 3D: the field ----
    /// Starts a world pass seen through the camera, drawn into the viewport rect (the whole drawing area
    /// when its size is 0).
    virtual void BeginWorld(const Camera& camera, const Lighting& lighting = {}, Rect viewport = {}) = 0;
    /// Queues a mesh. `layer` orders groups before depth: lower layers are drawn first whatever their
    /// depth (ground and board below everything standing on them). Alpha below 255 blends.
    virtual void DrawMesh(const Mesh& mesh, const glm::mat4& model, Color color, int layer = 1) = 0;
    /// Like DrawMesh without shading: the colour as it is (glowing shots, highlights). Backends without
    /// lighting need not override it.
    virtual void DrawMeshUnlit(const Mesh& mesh, const glm::mat4& model, Color color, int layer = 1) {
        DrawMesh(mesh, model, color, layer);
    }
    /// Queues a flat band from a to b, `width` world units wide, facing the camera (beams, trails).
    /// `glow` adds a soft halo three times as wide and a whitened core.
    virtual void DrawLine3D(const glm::vec3& a, const glm::vec3& b, float width, Color color, bool glow = false,
                            int layer = 1) = 0;
    /// Queues a text centred on the screen point of a world position, drawn above the meshes.
    virtual void DrawText3D(std::string_view text, const glm::vec3& world, const TextStyle& style) = 0;
    /// Sorts and draws everything queued since BeginWorld.
    virtual void EndWorld() = 0;

    // ---- capture ----
    /// Reads the drawing area of the frame being drawn (call before EndFrame). False when the backend
    /// has no pixels.
    virtual bool ReadPixels(Image& out) = 0;
    /// ReadPixels then Image::SavePNG.
    bool SavePNG(const std::string& path);

    virtual const RenderStats& stats() const = 0;

    /// A painter for a procedural sprite: draws it into the rect with the tint using this renderer.
    using Painter = std::function<void(Renderer&, const Rect&, Color tint)>;
    /// Registers (or replaces) the painter of a procedural sprite path (see Resources::RegisterSprite).
    static void RegisterPainter(const std::string& spritePath, Painter painter);
    /// nullptr when none is registered.
    static const Painter* FindPainter(const std::string& spritePath);

    /// The renderer of the running App (nullptr before one exists or after it ended).
    static Renderer* Current();
    static void SetCurrent(Renderer* r);
};

} // namespace engine
