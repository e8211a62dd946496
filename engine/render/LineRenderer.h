// A polyline drawn as camera-facing bands (beams, trails, aiming lines).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {

/// Draws consecutive points as bands `width` world units wide while enabled and its object active.
class LineRenderer : public Behaviour {
public:
    std::vector<glm::vec3> points;  ///< world space, or object space when useWorldSpace is false
    float width = 0.1f;             ///< world units
    Color color = Color::White();
    Color endColor = Color::Clear();///< when its alpha is > 0 the colour fades to it along the line
    bool glow = false;              ///< soft halo and bright core, for beams
    bool useWorldSpace = true;
    int sortLayer = 1;

    void SetPositions(const glm::vec3& a, const glm::vec3& b) { points = {a, b}; }

    void OnEnable() override;
    void OnDisable() override;

    size_t registryIndex = SIZE_MAX; ///< kept by RenderSystem
};

} // namespace engine
