// A perspective camera: projection of world points to the screen and rays from screen points.
#pragma once
#include "engine/core/Ray.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

/// Same frame as Transform: x right, y up, the camera looks along its +z (forward). Screen points are
/// pixels with (0, 0) at the top-left of the drawing area and y growing downwards. Needs no window.
struct Camera {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f; ///< vertical, degrees
    float nearClip = 0.3f;     ///< world units in front of the camera
    float farClip = 1000.0f;

    /// Turns the camera so that it looks at the target (world point).
    void LookAt(const glm::vec3& target, const glm::vec3& up = {0, 1, 0});
    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation * glm::vec3(0, 1, 0); }

    /// World point -> camera space (x right, y up, z depth along forward).
    glm::vec3 WorldToView(const glm::vec3& world) const;
    /// World point -> (pixel x, pixel y, depth). Depth <= 0 means behind the camera (x, y then meaningless).
    glm::vec3 WorldToScreen(const glm::vec3& world, const glm::vec2& screenSize) const;
    /// Camera-space point -> (pixel x, pixel y); z must be > 0.
    glm::vec2 ViewToScreen(const glm::vec3& view, const glm::vec2& screenSize) const;
    /// The ray from the camera through a screen pixel (the inverse of WorldToScreen).
    Ray ScreenPointToRay(const glm::vec2& screenPoint, const glm::vec2& screenSize) const;
    /// Pixels per world unit at the given depth (for sizing lines and labels).
    float PixelsPerUnit(float depth, const glm::vec2& screenSize) const;

    /// Where the ray meets the plane y = height; false when it runs parallel or away from it.
    static bool IntersectPlaneY(const Ray& ray, float height, glm::vec3& hit);
};

} // namespace engine
