// The headless backend: draws nothing, measures text with a plausible estimate so layouts work.
#pragma once
#include "engine/render/Renderer.h"

namespace engine {

/// A renderer without pixels for tests and headless runs. World calls still count meshes and cull them,
/// so RenderStats stay meaningful.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(glm::vec2 size = {540, 960}) : size_(size) {}

    /// Changes the reported drawing area (as a resized window would).
    void SetScreenSize(glm::vec2 size) { size_ = size; }

    glm::vec2 ScreenSize() const override { return size_; }
    void BeginFrame(Color) override;
    void EndFrame() override;
    bool drawsPixels() const override { return false; }
    bool skipsInterface() const override { return true; }
    void FillRect(const Rect&, Color) override {}
    void FillRoundedRect(const Rect&, float, Color) override {}
    void DrawPanel(const Rect&, const PanelStyle&) override {}
    void FillCircle(glm::vec2, float, Color, float) override {}
    void DrawGeometry(const std::vector<Vertex2D>&, const std::vector<int>&) override {}
    void DrawSprite(const Sprite&, const Rect&, Color) override {}
    void DrawText(std::string_view, const Rect&, const TextStyle&) override { ++frame_.textDraws; }
    /// About 0.55 x size per character (1.0 for CJK), lines 1.2 x size high.
    glm::vec2 MeasureText(std::string_view text, float size, float maxWidth = 0, bool bold = false) override;
    void PushClip(const Rect&) override { ++clipDepth_; }
    void PopClip() override;
    void BeginWorld(const Camera& camera, const Lighting& lighting = {}, Rect viewport = {}) override;
    void DrawMesh(const Mesh& mesh, const glm::mat4& model, Color color, int layer = 1) override;
    void DrawLine3D(const glm::vec3&, const glm::vec3&, float, Color, bool, int) override {}
    void DrawText3D(std::string_view, const glm::vec3&, const TextStyle&) override { ++frame_.textDraws; }
    void EndWorld() override {}
    bool ReadPixels(Image&) override { return false; }
    const RenderStats& stats() const override { return last_; }

private:
    glm::vec2 size_;
    Camera camera_;
    int clipDepth_ = 0;
    RenderStats frame_, last_;
};

} // namespace engine
