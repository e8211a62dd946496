/*
 * Converts an element's local rectangle and float colour into the screen pixels and byte colour
 * used for drawing.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

Rect UiDrawContext::ScreenRect(const UiRect& local) const {
    if (rotated()) {
        // The renderer draws upright only: keep the true size and centre, drop the turn.
        glm::vec2 c = ui2d::Apply(toScreen, local.center());
        // The lengths of the matrix's first two columns are the pixel scales of local x and y,
        // whatever the turn.
        glm::vec2 half =
            local.size * 0.5f * glm::vec2(glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1])));
        return {c.x - half.x, c.y - half.y, 2 * half.x, 2 * half.y};
    }
    glm::vec2 a = ui2d::Apply(toScreen, local.min), b = ui2d::Apply(toScreen, local.max());
    // The y axis flips on the way to the screen, so the local minimum can land at the bottom;
    // sorting the corners keeps width and height positive.
    glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float UiDrawContext::PixelScale() const { return glm::length(glm::vec2(toScreen[0])); }

// A half turn leaves both off-diagonal terms near zero and counts as upright.
bool UiDrawContext::rotated() const { return std::abs(toScreen[0][1]) > 1e-4f || std::abs(toScreen[1][0]) > 1e-4f; }

Color UiDrawContext::Final(glm::vec4 c) const {
    c *= tint;
    return Color::FromFloats(c.x, c.y, c.z, c.w * alpha);
}

glm::vec4 ToVec4(Color c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

void Graphic::SetColor(Color c) { color_ = ToVec4(c); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

} // namespace engine
