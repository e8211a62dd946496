// Headless renderer.
#include "engine/render/NullRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace engine {

// Counts draw calls in frame_ between BeginFrame and EndFrame, which publishes them as last_, so
// stats() reports the last finished frame. BeginWorld must come before DrawMesh, since culling
// uses the camera stored there.
void NullRenderer::BeginFrame(Color) {
    frame_ = {};
    clipDepth_ = 0;
}

void NullRenderer::EndFrame() {
    if (clipDepth_ != 0) Log::Warn("Renderer: ", clipDepth_, " clip(s) still pushed at the end of the frame");
    last_ = frame_;
}

void NullRenderer::PopClip() {
    if (clipDepth_ == 0) {
        Log::Warn("Renderer: PopClip without PushClip");
        // Returning keeps the depth from going negative, which would upset the check in EndFrame.
        return;
    }
    --clipDepth_;
}

glm::vec2 NullRenderer::MeasureText(std::string_view text, float size, float maxWidth, bool bold) {
    float k = bold ? 0.6f : 0.55f;
    auto width = [size, k](std::string_view s) {
        float w = 0;
        for (size_t i = 0; i < s.size(); i += TextLayout::CharLength(static_cast<unsigned char>(s[i])))
            w += TextLayout::IsWide(TextLayout::DecodeAt(s, i)) ? size : size * k;
        return w;
    };
    auto lines = TextLayout::WrapLines(text, maxWidth, width);
    float w = 0;
    for (auto& l : lines) w = std::max(w, width(l));
    return {w, float(lines.size()) * size * 1.2f};
}

void NullRenderer::BeginWorld(const Camera& camera, const Lighting&, Rect) { camera_ = camera; }

void NullRenderer::DrawMesh(const Mesh& mesh, const glm::mat4& model, Color, int) {
    ++frame_.meshesSubmitted;
    glm::vec3 c = glm::vec3(model * glm::vec4(mesh.boundsCenter, 1.0f));
    glm::vec3 v = camera_.WorldToView(c);
    // The longest matrix column is the largest axis scale, so the sphere still encloses an
    // unevenly scaled mesh.
    float s = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                        glm::length(glm::vec3(model[2]))});
    // Counts a mesh as culled only when its whole sphere lies before the near plane.
    if (v.z + mesh.boundsRadius * s < camera_.nearClip) ++frame_.meshesCulled;
}

} // namespace engine
