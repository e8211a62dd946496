// World-space collision shapes and the geometry the physics world runs on them (internal).
#pragma once
#include "engine/physics/Ray.h"

#include <glm/glm.hpp>

namespace engine {

/// A collider resolved to world space for one step or one query. Spheres and capsules are "round":
/// every point within `radius` of the segment p0..p1 (a sphere has p0 == p1).
struct WorldShape {
    enum class Kind { Round, Box, Plane };
    Kind kind = Kind::Round;
    float radius = 0;             ///< round only
    glm::vec3 p0{0.0f}, p1{0.0f}; ///< round: segment ends; box: p0 is the centre
    glm::vec3 lo{0.0f}, hi{0.0f}; ///< bounds (a plane has none)
    float planeY = 0;             ///< plane height; the solid half space lies below
    glm::vec3 half{0.0f};         ///< box half extents along its axes
    glm::mat3 axes{1.0f};         ///< box axes (columns), unit length
    void ComputeBounds();
};

/// The overlap of two shapes: `normal` is the unit direction that separates b from a (push b along
/// it), `depth` how far they interpenetrate (0 when just touching), `point` a world point of contact.
struct ContactInfo {
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec3 point{0.0f};
    float depth = 0;
};

namespace geometry {
/// True when the shapes overlap or touch; fills `out` when given.
bool Overlap(const WorldShape& a, const WorldShape& b, ContactInfo* out);
/// The nearest entry of the ray (unit direction) into the shape within maxDistance. A ray that starts
/// inside the shape does not hit it.
bool Raycast(const WorldShape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& t,
             glm::vec3& normal);
glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p);

/// A round shape: every point within `radius` of the segment p0..p1.
struct Round {
    glm::vec3 p0, p1;
    float radius;
};
/// Overlap of two round shapes, as Overlap answers it, without building whole shapes.
bool OverlapRounds(const Round& a, const Round& b, ContactInfo* out);
/// Overlap of a round shape with the plane at height y, the normal pointing up from the plane.
bool OverlapRoundPlane(const Round& r, float planeY, ContactInfo* out);
} // namespace geometry

} // namespace engine
