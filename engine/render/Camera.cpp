// Perspective projection and picking rays; pure maths so that headless code and tests share it.
#include "engine/render/Camera.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {

// Maps points between world space, camera space and pixels, and turns pixels back into world rays.
// World points go through WorldToView and then ViewToScreen. ScreenPointToRay undoes both with the
// same half-angle tangent and aspect, so a change to one direction must be mirrored in the other.
void Camera::LookAt(const glm::vec3& target, const glm::vec3& upHint) {
    glm::vec3 dir = target - position;
    float len = glm::length(dir);
    if (len < 1e-6f) return;
    dir /= len;
    glm::vec3 u = upHint;
    // Within about 0.8 degrees of the up hint, as when looking straight down, the two directions
    // fix no sideways axis, so world z stands in.
    if (std::abs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
    rotation = glm::quatLookAtLH(dir, u);
}

glm::vec3 Camera::WorldToView(const glm::vec3& world) const {
    return glm::conjugate(rotation) * (world - position);
}

glm::vec2 Camera::ViewToScreen(const glm::vec3& v, const glm::vec2& size) const {
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    float nx = v.x / (v.z * t * aspect); // -1..1 across the width
    float ny = v.y / (v.z * t);
    return {(nx * 0.5f + 0.5f) * size.x, (0.5f - ny * 0.5f) * size.y};
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world, const glm::vec2& size) const {
    glm::vec3 v = WorldToView(world);
    // Returns before ViewToScreen would divide by z; the caller tells this case by the depth
    // alone.
    if (v.z <= 1e-6f) return {0.0f, 0.0f, v.z};
    glm::vec2 s = ViewToScreen(v, size);
    return {s.x, s.y, v.z};
}

Ray Camera::ScreenPointToRay(const glm::vec2& p, const glm::vec2& size) const {
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    float aspect = size.y > 0 ? size.x / size.y : 1.0f;
    float nx = size.x > 0 ? (p.x / size.x) * 2.0f - 1.0f : 0.0f;
    float ny = size.y > 0 ? 1.0f - (p.y / size.y) * 2.0f : 0.0f;
    // A point at depth 1 on the pixel's line of sight: the centre pixel gives (0, 0, 1), straight
    // ahead.
    glm::vec3 dirView(nx * t * aspect, ny * t, 1.0f);
    Ray r;
    r.origin = position;
    r.direction = glm::normalize(rotation * dirView);
    return r;
}

float Camera::PixelsPerUnit(float depth, const glm::vec2& size) const {
    if (depth <= 1e-6f) return 0.0f;
    float t = std::tan(glm::radians(fieldOfView) * 0.5f);
    return size.y * 0.5f / (depth * t);
}

bool Camera::IntersectPlaneY(const Ray& ray, float height, glm::vec3& hit) {
    if (std::abs(ray.direction.y) < 1e-8f) return false;
    float t = (height - ray.origin.y) / ray.direction.y;
    // The plane lies behind the origin; hit keeps its old value.
    if (t < 0) return false;
    hit = ray.origin + ray.direction * t;
    return true;
}

} // namespace engine
