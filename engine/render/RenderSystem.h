// Draws the scene's visible components through a camera.
#pragma once
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class MeshRenderer;
class LineRenderer;
class TextLabel3D;
class CameraView;

/// The registry of enabled render components of one scene (they register themselves in OnEnable), and
/// the world pass that draws them. Get it with scene.GetSystem<RenderSystem>().
class RenderSystem final : public SceneSystem {
public:
    explicit RenderSystem(Scene& scene) : scene_(scene) {}

    /// Draws every visible component through the main camera into the whole drawing area. Nothing (and
    /// false) when the scene has no enabled main camera.
    bool DrawMain(Renderer& r);
    /// Draws what the camera sees into the viewport (whole area when its size is 0).
    void DrawCamera(Renderer& r, const CameraView& cam, Rect viewport = {});

    size_t meshCount() const { return meshes_.size(); }

    // Used by the components.
    void Add(MeshRenderer& m);
    void Remove(MeshRenderer& m);
    void Add(LineRenderer& l);
    void Remove(LineRenderer& l);
    void Add(TextLabel3D& t);
    void Remove(TextLabel3D& t);
    void Add(CameraView& c);
    void Remove(CameraView& c);
    CameraView* mainCamera() const;

private:
    bool Sees(const CameraView& cam, const GameObject& obj) const;
    Scene& scene_;
    std::vector<MeshRenderer*> meshes_;
    std::vector<LineRenderer*> lines_;
    std::vector<TextLabel3D*> labels_;
    std::vector<CameraView*> cameras_;
};

} // namespace engine
