#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

Rect UiDrawContext::ScreenRect(const UiRect& local) const {
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 c :
         {local.min, local.max(), glm::vec2(local.min.x, local.max().y), glm::vec2(local.max().x, local.min.y)}) {
        glm::vec2 p = ui2d::Apply(toScreen, c);
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float UiDrawContext::PixelScale() const { return glm::length(glm::vec2(toScreen[0])); }

bool UiDrawContext::rotated() const { return std::abs(toScreen[0][1]) > 1e-4f || std::abs(toScreen[1][0]) > 1e-4f; }

Color UiDrawContext::Final(glm::vec4 c) const {
    c *= tint;
    return Color::FromFloats(c.x, c.y, c.z, c.w * alpha);
}

glm::vec4 ToVec4(Color c) { return glm::vec4(c.r, c.g, c.b, c.a) / 255.0f; }

void Graphic::SetColor(Color c) { color_ = ToVec4(c); }

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

} // namespace engine
