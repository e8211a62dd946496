// Makes an object visible as a low-poly mesh in the field.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Color.h"
#include "engine/render/Mesh.h"

#include <glm/glm.hpp>

namespace engine {

/// Draws one mesh at the object's transform while the behaviour is enabled and the object active.
/// The local offset, rotation and scale place the shape relative to the object (a 0.5-high body on a
/// pivot at its feet, for instance) without extra child objects.
class MeshRenderer : public Behaviour {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind k, Color c = Color::White(), glm::vec3 scale = glm::vec3(1.0f),
                          glm::vec3 offset = glm::vec3(0.0f))
        : kind(k), color(c), localOffset(offset), localScale(scale) {}

    MeshKind kind = MeshKind::Box;
    const Mesh* mesh = nullptr;      ///< a custom mesh (not owned; must outlive this) instead of `kind`
    Color color = Color::White();
    glm::vec3 localOffset{0.0f};     ///< object-space position of the shape's centre
    glm::vec3 localEuler{0.0f};      ///< object-space rotation, Euler degrees
    glm::vec3 localScale{1.0f};      ///< size of the shape (built-ins are 1 unit across)
    int sortLayer = 1;               ///< lower layers are drawn first (ground below 1, standing things 1)
    bool unlit = false;              ///< the colour as it is, no shading (glowing shots, highlights)

    /// The mesh drawn (the custom one or the built-in of `kind`).
    const Mesh& resolvedMesh() const { return mesh ? *mesh : Mesh::Builtin(kind); }
    /// World matrix of the shape: the object's transform times offset, rotation and scale.
    glm::mat4 ModelMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

    size_t registryIndex = SIZE_MAX; ///< kept by RenderSystem
};

} // namespace engine
