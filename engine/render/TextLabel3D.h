// A text that stands at a point of the field and is drawn facing the screen (turret levels).
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"

#include <string>

namespace engine {

/// Drawn above the meshes at the screen point of the object's position plus `offset`.
class TextLabel3D : public Behaviour {
public:
    std::string text;
    glm::vec3 offset{0.0f};  ///< world-space offset from the object's position
    TextStyle style{.size = 22, .color = Color::White(), .bold = true, .outline = Color(40, 30, 60, 220),
                    .outlineWidth = 2};

    void OnEnable() override;
    void OnDisable() override;

    size_t registryIndex = SIZE_MAX; ///< kept by RenderSystem
};

} // namespace engine
