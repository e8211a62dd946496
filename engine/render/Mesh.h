// Low-poly triangle meshes built procedurally (box, sphere, cylinder, cone, capsule...).
#pragma once
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine {

/// The built-in shapes. Each fits the unit cube centred on the origin (size 1 on every axis) unless noted,
/// so a model matrix with scale (w, h, d) gives a shape of that size. Axis shapes stand along +y.
enum class MeshKind {
    Box,       ///< flat-shaded cube
    Sphere,    ///< smooth, diameter 1
    Cylinder,  ///< smooth side, flat caps, height 1, diameter 1
    Cone,      ///< tip at +0.5 y, base at -0.5 y
    Capsule,   ///< height 1, diameter 0.5 (hemispheres on a cylinder)
    Plane,     ///< flat square 1x1 in the xz plane facing +y
    Pyramid,   ///< four-sided, tip at +0.5 y
    Gem,       ///< faceted octahedron (coins, crystals)
    Torus,     ///< ring in the xz plane, outer diameter 1, tube 0.2
    RoundedBox, ///< cube with bevelled edges
    Disc        ///< flat circle in the xz plane facing +y, diameter 1 (blob shadows, rings on the ground)
};

/// Positions and per-vertex normals; every three indices make one triangle (a, b, c) whose
/// cross(b - a, c - a) points outwards, the side its normals face.
struct Mesh {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<uint16_t> indices;
    glm::vec3 boundsCenter{0.0f}; ///< local bounding sphere, for culling
    float boundsRadius = 0.0f;
    /// A coarser version (not owned) that the renderer draws instead when the mesh covers few pixels;
    /// it may have a coarser one in turn.
    const Mesh* simpler = nullptr;

    size_t triangleCount() const { return indices.size() / 3; }
    /// Swaps the winding of every triangle whose winding disagrees with its normals (call after building
    /// a mesh by hand, with ComputeBounds).
    void OrientFaces();
    /// Recomputes the bounding sphere from the positions.
    void ComputeBounds();

    /// The shared instance of a built-in shape (built once, lives for the program), with a coarser
    /// `simpler` version for the round shapes.
    static const Mesh& Builtin(MeshKind kind);
    static Mesh MakeBox();
    static Mesh MakeSphere(int segments = 14, int rings = 8);
    static Mesh MakeCylinder(int segments = 16);
    static Mesh MakeCone(int segments = 16);
    static Mesh MakeCapsule(int segments = 14, int rings = 4);
    static Mesh MakePlane();
    static Mesh MakePyramid();
    static Mesh MakeGem();
    static Mesh MakeTorus(int segments = 18, int sides = 8);
    static Mesh MakeRoundedBox(float bevel = 0.12f);
    static Mesh MakeDisc(int segments = 20);
};

} // namespace engine
