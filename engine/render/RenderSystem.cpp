// Walks the enabled render components and draws them through a camera.
#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraView.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel3D.h"

#include <algorithm>

namespace engine {

namespace {
// Swap-remove registries: order does not matter, the renderer sorts by depth.
template <class T> void AddTo(std::vector<T*>& v, T& x) {
    // An index counts only if that slot really holds this component, so adding twice has no
    // effect. The initial SIZE_MAX fails the range test.
    if (x.registryIndex < v.size() && v[x.registryIndex] == &x) return;
    x.registryIndex = v.size();
    v.push_back(&x);
}
template <class T> void RemoveFrom(std::vector<T*>& v, T& x) {
    size_t i = x.registryIndex;
    if (i >= v.size() || v[i] != &x) return;
    // The last entry fills the gap: removing A from [A, B, C] leaves [C, B].
    v[i] = v.back();
    v[i]->registryIndex = i;
    v.pop_back();
    // This has to come last: when x is itself the final entry, the line that updates the moved
    // entry has just written to x.
    x.registryIndex = SIZE_MAX;
}
} // namespace

void RenderSystem::Add(MeshRenderer& m) { AddTo(meshes_, m); }
void RenderSystem::Remove(MeshRenderer& m) { RemoveFrom(meshes_, m); }
void RenderSystem::Add(LineRenderer& l) { AddTo(lines_, l); }
void RenderSystem::Remove(LineRenderer& l) { RemoveFrom(lines_, l); }
void RenderSystem::Add(TextLabel3D& t) { AddTo(labels_, t); }
void RenderSystem::Remove(TextLabel3D& t) { RemoveFrom(labels_, t); }
void RenderSystem::Add(CameraView& c) {
    if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
// Unlike the swap-removal above, this keeps the order, and mainCamera returns the first match in
// that order.
void RenderSystem::Remove(CameraView& c) { std::erase(cameras_, &c); }

CameraView* RenderSystem::mainCamera() const {
    for (CameraView* c : cameras_)
        if (c->isMain) return c;
    return nullptr;
}

bool RenderSystem::Sees(const CameraView& cam, const GameObject& obj) const {
    if (obj.isDestroyed()) return false;
    int layer = obj.layer();
    // The mask has 32 bits, so a layer outside 0 to 31 is not filtered by it; shifting by such a
    // number would be undefined.
    if (layer >= 0 && layer < 32 && !(cam.cullingMask & (1u << layer))) return false;
    const GameObject& camObj = cam.gameObject();
    bool under = camObj.IsAncestorOf(obj);
    // Preview cameras see only their own children; the main camera never sees another camera's children.
    if (cam.onlyChildren) return under;
    for (CameraView* other : cameras_)
        if (other != &cam && other->onlyChildren && other->gameObject().IsAncestorOf(obj)) return false;
    return true;
}

bool RenderSystem::DrawMain(Renderer& r) {
    CameraView* cam = mainCamera();
    if (!cam) return false;
    DrawCamera(r, *cam);
    return true;
}

void RenderSystem::DrawCamera(Renderer& r, const CameraView& cam, Rect viewport) {
    if (cam.skyTop.a > 0) {
        // The gradient only down to the horizon (a far point of the ground); below it the clear colour
        // already shows where the ground does not reach.
        Rect area = viewport.w > 0 && viewport.h > 0 ? viewport : Rect{0, 0, r.ScreenSize().x, r.ScreenSize().y};
        Camera c = cam.camera();
        glm::vec3 f = c.forward();
        glm::vec2 flat(f.x, f.z);
        // Stays at the full height when the camera looks straight up or down and has no horizontal
        // direction to follow.
        float horizon = area.h;
        if (glm::length(flat) > 1e-4f) {
            flat = glm::normalize(flat) * c.farClip;
            // Projects the point on the plane y = 0 that lies farClip away in the viewing
            // direction. The result is relative to the area, whose own offset is added when the
            // panel is drawn.
            glm::vec3 far = c.WorldToScreen({c.position.x + flat.x, 0, c.position.z + flat.y}, {area.w, area.h});
            // A point behind the camera gives no usable height. Otherwise the gradient runs 2
            // units past the horizon: 300 becomes 302.
            if (far.z > 0) horizon = std::clamp(far.y + 2.0f, 0.0f, area.h);
        }
        if (horizon > 0) r.DrawPanel({area.x, area.y, area.w, horizon}, {.fill = cam.skyTop, .fillBottom = cam.clearColor});
    }
    r.BeginWorld(cam.camera(), cam.lighting, viewport);
    for (MeshRenderer* m : meshes_)
        if (Sees(cam, m->gameObject())) {
            if (m->unlit)
                r.DrawMeshUnlit(m->resolvedMesh(), m->ModelMatrix(), m->color, m->sortLayer);
            else
                r.DrawMesh(m->resolvedMesh(), m->ModelMatrix(), m->color, m->sortLayer);
        }
    for (LineRenderer* l : lines_) {
        // Fewer than two points make no segment, and with one point the n - 1 used for the fade
        // would be zero.
        if (l->points.size() < 2 || !Sees(cam, l->gameObject())) continue;
        const Transform& t = l->transform();
        size_t n = l->points.size();
        for (size_t i = 0; i + 1 < n; ++i) {
            glm::vec3 a = l->points[i], b = l->points[i + 1];
            if (!l->useWorldSpace) {
                // Only the end points are transformed; the width stays in world units whatever the
                // object's scale.
                a = t.TransformPoint(a);
                b = t.TransformPoint(b);
            }
            Color c = l->color;
            // Each segment has one colour, taken at its middle. Three points make two segments, at
            // 0.25 and 0.75 of the fade, and a single segment gets the halfway colour.
            if (l->endColor.a > 0) c = l->color.Lerp(l->endColor, (float(i) + 0.5f) / float(n - 1));
            r.DrawLine3D(a, b, l->width, c, l->glow, l->sortLayer);
        }
    }
    for (TextLabel3D* t : labels_)
        if (!t->text.empty() && Sees(cam, t->gameObject()))
            r.DrawText3D(t->text, t->transform().position() + t->offset, t->style);
    r.EndWorld();
}

} // namespace engine
