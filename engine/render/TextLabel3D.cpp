// 3D label component.
#include "engine/render/TextLabel3D.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Keeps the label in the scene's RenderSystem while enabled; disabling tolerates that system being
// already gone.
void TextLabel3D::OnEnable() { scene().GetSystem<RenderSystem>().Add(*this); }
void TextLabel3D::OnDisable() {
    if (auto* rs = scene().FindSystem<RenderSystem>()) rs->Remove(*this);
}

} // namespace engine
