// Mesh component.
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Places the shape by scaling it first, then rotating, then offsetting, all inside the object's
// own transform, and keeps the component in the scene's RenderSystem while it is enabled.
glm::mat4 MeshRenderer::ModelMatrix() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), localOffset);
    if (localEuler != glm::vec3(0.0f)) local *= glm::mat4_cast(Transform::FromEuler(localEuler));
    local = glm::scale(local, localScale);
    return transform().localToWorldMatrix() * local;
}

void MeshRenderer::OnEnable() { scene().GetSystem<RenderSystem>().Add(*this); }
void MeshRenderer::OnDisable() {
    // Without a render system there is no registration to undo.
    if (auto* rs = scene().FindSystem<RenderSystem>()) rs->Remove(*this);
}

} // namespace engine
