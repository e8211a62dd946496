// Scene camera component.
#include "engine/render/CameraView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// Takes a snapshot of the object's world transform and lens settings on each call, so later moves
// do not reach a Camera already handed out. Enabling and disabling keep RenderSystem's list of
// cameras current, which main() relies on.
Camera CameraView::camera() const {
    Camera c;
    c.position = transform().position();
    c.rotation = transform().rotation();
    c.fieldOfView = fieldOfView;
    c.nearClip = nearClip;
    c.farClip = farClip;
    return c;
}

CameraView* CameraView::main() {
    Scene* s = Scene::CurrentOrNull();
    if (!s) return nullptr;
    auto* rs = s->FindSystem<RenderSystem>();
    // Callers must expect nullptr even with a scene present.
    return rs ? rs->mainCamera() : nullptr;
}

void CameraView::OnEnable() { scene().GetSystem<RenderSystem>().Add(*this); }
void CameraView::OnDisable() {
    if (auto* rs = scene().FindSystem<RenderSystem>()) rs->Remove(*this);
}

} // namespace engine
