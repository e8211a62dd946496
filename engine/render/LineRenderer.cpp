// Line component.
#include "engine/render/LineRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Lists the line with its scene's RenderSystem on enable and takes it off again on disable.
void LineRenderer::OnEnable() { scene().GetSystem<RenderSystem>().Add(*this); }
void LineRenderer::OnDisable() {
    if (auto* rs = scene().FindSystem<RenderSystem>()) rs->Remove(*this);
}

} // namespace engine
