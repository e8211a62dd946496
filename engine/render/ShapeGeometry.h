// Triangles of the interface's shapes, for backends that draw geometry: outlines, fans with a fading
// fringe, rings.
#pragma once
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

/// Builds vertex and index lists (three indices a triangle) of the 2D shapes. Outlines run clockwise on
/// screen (y down).
class ShapeGeometry {
public:
    /// Points of a rounded rectangle's outline (the radius held to half the short side); the four
    /// corners when the radius is below half a pixel.
    static void RoundedOutline(const Rect& r, float radius, std::vector<glm::vec2>& out);
    /// Points of a circle's outline, as many as the ring of that radius has.
    static void CircleOutline(glm::vec2 centre, float radius, std::vector<glm::vec2>& out);
    /// A convex polygon with a colour per point, as a fan from its centre plus, when feather > 0, a
    /// fringe `feather` pixels wide that fades to transparent so that its edges look smooth.
    static void Polygon(const std::vector<glm::vec2>& pts, const std::vector<Color>& colors, float feather,
                        std::vector<Vertex2D>& verts, std::vector<int>& indices);
    /// A ring `thickness` pixels wide inside `radius`, with faded edges on both sides.
    static void Ring(glm::vec2 centre, float radius, float thickness, Color color, std::vector<Vertex2D>& verts,
                     std::vector<int>& indices);

private:
    static int CircleSegments(float radius);
};

} // namespace engine
