// The field's 3D pass for the software-style backends: meshes culled, lit, projected, clipped and sorted
// into screen triangles drawn back to front.
#pragma once
#include "engine/render/Renderer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Collects one world pass (Renderer::BeginWorld ... EndWorld) as screen-space triangles: each mesh is
/// culled against the view by its bounding sphere, shaded per vertex (Lambert, sky and rim light, fog),
/// cut at the near plane and at a guard band around the view, and queued with its layer and depth.
/// Sort() orders everything back to front within layers. Positions are pixels of the drawing area.
class WorldPass {
public:
    /// A text queued at the screen point of a world position.
    struct Label {
        std::string text;
        glm::vec2 pos;
        float depth;
        TextStyle style;
    };

    /// Starts a pass into `viewport` (drawing-area pixels, non-empty); forgets what was queued.
    void Begin(const Camera& camera, const Lighting& lighting, const Rect& viewport);
    /// Queues the mesh's front faces; counts it as submitted or culled in `stats`.
    void QueueMesh(const Mesh& mesh, const glm::mat4& model, Color color, int layer, bool unlit, RenderStats& stats);
    /// Queues a camera-facing band from a to b (see Renderer::DrawLine3D).
    void QueueLine(const glm::vec3& a, const glm::vec3& b, float width, Color color, bool glow, int layer);
    /// Queues a text centred on the screen point of `world` unless that lies outside the depth range.
    void QueueLabel(std::string_view text, const glm::vec3& world, const TextStyle& style);
    /// Orders the queued triangles back to front (stable for equal layer and depth) and the labels far
    /// to near. The results stay valid until the next Begin or Clear.
    void Sort();
    /// Forgets everything queued (keeps the memory).
    void Clear();

    const Rect& viewport() const { return viewport_; }
    /// After Sort: three vertices per triangle, in drawing order.
    const std::vector<Vertex2D>& sortedVertices() const { return sortedVerts_; }
    /// After Sort: per triangle in drawing order, 1 when it needs alpha blending.
    const std::vector<uint8_t>& sortedBlend() const { return sortedBlend_; }
    /// After Sort: the labels, far to near.
    const std::vector<Label>& labels() const { return labels_; }

private:
    template <class Emit> void ClipFrustum(uint16_t a, uint16_t b, uint16_t c, float depth, Emit& emit);

    Camera camera_;
    Lighting light_;
    Rect viewport_{};
    glm::vec2 size_{0.0f};
    std::vector<Vertex2D> verts_;  ///< three per queued triangle
    std::vector<uint8_t> blend_;   ///< per queued triangle: 1 when it needs alpha blending
    std::vector<uint64_t> keys_;   ///< layer, then depth far to near, then submission index
    std::vector<uint64_t> sortTmp_;
    std::vector<Vertex2D> sortedVerts_;
    std::vector<uint8_t> sortedBlend_;
    std::vector<Label> labels_;
    std::vector<glm::vec3> scratchView_;
    std::vector<glm::vec2> scratchScreen_;
    std::vector<uint32_t> scratchColor_;
    std::vector<uint8_t> scratchOut_;
};

} // namespace engine
