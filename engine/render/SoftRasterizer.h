// A scanline filler for 32-bit ARGB pixels: the field's triangles and the interface's rounded shapes on the
// software target.
#pragma once
#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

/// Fills Gouraud-shaded triangles straight into a pixel buffer (ARGB8888), with alpha blending for
/// vertices whose alpha is below 255. Pixel centres are at +0.5; edges follow the top-left rule so that
/// triangles sharing an edge neither overlap nor leave gaps. Much faster than SDL's software geometry,
/// which walks every pixel of each triangle's bounding box.
class SoftRasterizer {
public:
    /// The target: `pitch` is in bytes; the clip rect (pixels, within the buffer) bounds every write.
    /// `origin` is added to every vertex position (the drawing area's place in the buffer).
    SoftRasterizer(uint32_t* pixels, int width, int height, int pitch, int clipX, int clipY, int clipW, int clipH,
                   glm::vec2 origin = {0, 0});

    /// Fills one triangle; positions are in buffer pixels. Winding does not matter.
    void Fill(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);
    /// Leaves the pixels of [x0, x1) x [y0, y1) (buffer pixels) untouched from now on: for an area that
    /// an opaque shape drawn next covers anyway. Every other pixel gets exactly what it would without.
    void SetSkip(int x0, int y0, int x1, int y1);
    /// Leaves untouched from now on what an opaque rounded rectangle drawn next (FillRoundedRect's
    /// coordinates) certainly covers: rounded fills skip the part of each row well inside it, triangles
    /// the largest box well inside it.
    void SetSkip(const Rect& shape, float radius);
    /// Fills a rounded rectangle (drawing-area pixels, like the vertices; the radius is held to half the
    /// short side) row by row: pixels whose centre lies inside get the full colour, those up to `feather`
    /// pixels outside fade linearly to transparent (none when feather <= 0: hard edges, top-left rule).
    /// The colour runs from `top` at r.y to `bottom` at r.y + r.h, one colour per row.
    void FillRoundedRect(const Rect& r, float radius, Color top, Color bottom, float feather);

private:
    uint32_t* pixels_;
    int pitchPixels_;
    glm::vec2 origin_;
    int cx0_, cy0_, cx1_, cy1_; ///< clip, half-open
    int sx0_ = 0, sy0_ = 0, sx1_ = 0, sy1_ = 0; ///< skipped, half-open (empty unless set)
    /// The skipped rounded rectangle (buffer pixels, already shrunk by the margin); unused when radius < 0.
    struct Rounded {
        float cx = 0, cy = 0, hw = 0, hh = 0, radius = -1;
    } skipShape_;
    /// The pixels [a, b) of row y that the skipped shape covers (a == b when none).
    void SkippedSpan(int y, int& a, int& b) const;
};

} // namespace engine
