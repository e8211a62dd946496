// An axis-aligned rectangle in interface units (canvas space is y up, origin at the bottom left).
#pragma once
#include <glm/glm.hpp>

namespace engine {

/// min is the bottom-left corner; size is never negative for rectangles the toolkit computes.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    /// Edges included, so neighbouring buttons that touch both hear a press on the seam; the topmost wins.
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    /// The overlap; zero size when they do not overlap.
    UiRect Intersect(const UiRect& o) const {
        glm::vec2 lo = glm::max(min, o.min), hi = glm::min(max(), o.max());
        return {lo, glm::max(hi - lo, glm::vec2(0.0f))};
    }
    bool operator==(const UiRect&) const = default;
};

} // namespace engine
