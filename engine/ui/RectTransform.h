// The rectangle of an interface element: anchors in its parent, pivot, size and position.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiRect.h"

#include <array>
#include <glm/glm.hpp>

namespace engine {

class Canvas;

/// Every interface element carries one. Units are canvas units (the canvas reference resolution),
/// y up. The element's size is (anchorMax − anchorMin) × parent size + sizeDelta; its pivot sits at
/// the anchors' pivot-weighted point plus anchoredPosition. The anchored position is stored in the
/// object's Transform local position (x, y), and the Transform's local scale (x, y) and rotation about
/// z apply around the pivot, so transform tweens move, scale and turn interface elements too.
class RectTransform : public Behaviour {
public:
    void Awake() override;

    glm::vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(glm::vec2 a) { Set(anchorMin_, a); }
    glm::vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(glm::vec2 a) { Set(anchorMax_, a); }
    /// Both anchors at once (a point when equal, a stretch otherwise).
    void SetAnchors(glm::vec2 min, glm::vec2 max) { Set(anchorMin_, min), Set(anchorMax_, max); }
    /// 0..1 inside the element's own rectangle; (0.5, 0.5) is the centre.
    glm::vec2 pivot() const { return pivot_; }
    void SetPivot(glm::vec2 p) { Set(pivot_, p); }
    /// Size added to the span of the anchors (the plain size when the anchors are one point).
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(glm::vec2 s) { Set(sizeDelta_, s); }
    /// The pivot's offset from the anchors' reference point (Transform local position x, y).
    glm::vec2 anchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);
    /// Stretch offsets: lower-left corner from anchorMin, upper-right corner from anchorMax.
    glm::vec2 offsetMin() const;
    void SetOffsetMin(glm::vec2 v);
    glm::vec2 offsetMax() const;
    void SetOffsetMax(glm::vec2 v);
    /// Fills the parent with the given insets (left, bottom) and (right, top).
    void Stretch(glm::vec2 insetMin = glm::vec2(0.0f), glm::vec2 insetMax = glm::vec2(0.0f));

    /// The rectangle in local space: min = −pivot × size (unscaled canvas units).
    UiRect rect() const;
    glm::vec2 size() const { return rect().size; }
    /// Keeps the anchors and sets sizeDelta so that the size on that axis (0 = x, 1 = y) is `size`.
    void SetSizeWithCurrentAnchors(int axis, float size);
    void SetSize(glm::vec2 size);
    /// The parent's rectangle size (the canvas size at the top; zero without a canvas).
    glm::vec2 parentSize() const;

    /// Local space -> parent local space (the parent's pivot is its origin).
    glm::mat3 localMatrix() const;
    /// Local space -> canvas space.
    glm::mat3 canvasMatrix() const;
    /// The four corners in canvas space: bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> canvasCorners() const;
    /// The axis-aligned bounds of the corners in canvas space.
    UiRect canvasBounds() const;
    /// A canvas point in this element's local space.
    glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const;
    /// Hit test in canvas space against the (scaled, rotated) rectangle.
    bool ContainsCanvasPoint(glm::vec2 canvasPoint) const;

    /// The canvas this element draws on; nullptr when it is not under one.
    Canvas* canvas() const;
    /// The nearest ancestor element, nullptr at the top.
    RectTransform* parentRect() const;

    // Layout results of the current layout pass (see LayoutRebuilder).
    float layoutMin[2] = {0, 0};
    float layoutPreferred[2] = {0, 0};
    float layoutFlexible[2] = {0, 0};

private:
    /// Writes a value the layout reads; a change makes the next layout pass run. (The position is not
    /// one: the layout only writes it.)
    static void Set(glm::vec2& field, glm::vec2 v) {
        if (field == v) return;
        field = v;
        LayoutRebuilder::MarkChanged();
    }
    Canvas* ownCanvas() const; ///< the canvas when this is the canvas's own rectangle
    // Components are never taken off one by one, so the answer of ownCanvas() holds until the object
    // has more of them.
    mutable Canvas* ownCanvas_ = nullptr;
    mutable size_t ownCanvasAt_ = 0; ///< the component count ownCanvas_ was looked up at
    glm::vec2 anchorMin_{0.5f};
    glm::vec2 anchorMax_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 sizeDelta_{100.0f};
};

/// The 2D affine helpers the toolkit shares.
namespace ui2d {
glm::mat3 Translate(glm::vec2 t);
glm::mat3 Scale(glm::vec2 s);
glm::mat3 Rotate(float radians);
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p);
} // namespace ui2d

} // namespace engine
