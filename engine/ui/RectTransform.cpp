/*
 * Works out where an interface element lies from its anchors, pivot, size delta and Transform.
 * Sizes are resolved on demand: rect() asks the parent for its size, and so on up to an element
 * that carries a Canvas, which takes the canvas size. localMatrix() places an element in its
 * parent, canvasMatrix() chains these up to the nearest canvas, and the corners, bounds and hit
 * test build on that.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

namespace ui2d {
glm::mat3 Translate(glm::vec2 t) {
    glm::mat3 m(1.0f);
    m[2] = glm::vec3(t, 1.0f);
    return m;
}
glm::mat3 Scale(glm::vec2 s) {
    glm::mat3 m(1.0f);
    m[0][0] = s.x;
    m[1][1] = s.y;
    return m;
}
glm::mat3 Rotate(float radians) {
    glm::mat3 m(1.0f);
    float c = std::cos(radians), s = std::sin(radians);
    m[0] = {c, s, 0};
    m[1] = {-s, c, 0};
    return m;
}
glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }
} // namespace ui2d

glm::vec2 RectTransform::anchoredPosition() const { return glm::vec2(transform().localPosition()); }

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    glm::vec3 lp = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, lp.z});
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

void RectTransform::Awake() {
    gameObject().WatchStructure();
    LayoutRebuilder::MarkChanged();
}

// Moving the lower-left corner by d takes d off the size, and the pivot follows by (1 - pivot) of
// it, so offsetMax() stays put. With pivot 0.5 and d = 10 the size loses 10 and the position gains
// 5.
void RectTransform::SetOffsetMin(glm::vec2 v) {
    glm::vec2 d = v - offsetMin();
    Set(sizeDelta_, sizeDelta_ - d);
    SetAnchoredPosition(anchoredPosition() + d * (glm::vec2(1.0f) - pivot_));
}

glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_); }

void RectTransform::SetOffsetMax(glm::vec2 v) {
    glm::vec2 d = v - offsetMax();
    Set(sizeDelta_, sizeDelta_ + d);
    SetAnchoredPosition(anchoredPosition() + d * pivot_);
}

void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    Set(anchorMin_, glm::vec2(0.0f));
    Set(anchorMax_, glm::vec2(1.0f));
    // Insets of 10 and 30 with pivot 0.5 give a size delta of -40 and a position of -10, so
    // offsetMin() is 10 and offsetMax() is -30.
    Set(sizeDelta_, -(insetMin + insetMax));
    SetAnchoredPosition(insetMin - (insetMin + insetMax) * pivot_);
}

// Plain objects between two elements are skipped, so their Transforms do not enter the matrices.
RectTransform* RectTransform::parentRect() const {
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::ownCanvas() const {
    const size_t n = gameObject().components().size();
    if (n != ownCanvasAt_) {
        ownCanvas_ = gameObject().GetComponent<Canvas>();
        ownCanvasAt_ = n;
    }
    return ownCanvas_;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

glm::vec2 RectTransform::parentSize() const {
    if (Canvas* c = ownCanvas()) return c->size();
    RectTransform* p = parentRect();
    return p ? p->size() : glm::vec2(0.0f);
}

UiRect RectTransform::rect() const {
    Canvas* c = ownCanvas();
    glm::vec2 size = c ? c->size() : (anchorMax_ - anchorMin_) * parentSize() + sizeDelta_;
    return {-pivot_ * size, size};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float span = (anchorMax_[axis] - anchorMin_[axis]) * parentSize()[axis];
    glm::vec2 sd = sizeDelta_;
    // The anchors already give span, and sizeDelta makes up the rest: a span of 150 and a wanted
    // size of 100 store -50.
    sd[axis] = size - span;
    Set(sizeDelta_, sd);
}

void RectTransform::SetSize(glm::vec2 size) {
    SetSizeWithCurrentAnchors(0, size.x);
    SetSizeWithCurrentAnchors(1, size.y);
}

glm::mat3 RectTransform::localMatrix() const {
    // The local origin is the pivot, so this shift puts canvas (0, 0) at the rectangle's
    // lower-left corner.
    if (Canvas* c = ownCanvas()) return ui2d::Translate(c->size() * pivot_);
    glm::vec2 position = anchoredPosition();
    if (RectTransform* p = parentRect()) {
        UiRect pr = p->rect();
        glm::vec2 aMin = pr.min + anchorMin_ * pr.size;
        glm::vec2 aMax = pr.min + anchorMax_ * pr.size;
        // In a parent 200 wide with pivot 0.5, anchors 0.25 and 0.75 lie at -50 and 50; an element
        // with pivot 0 is then placed from -50.
        position += aMin + (aMax - aMin) * pivot_;
    }
    // Only the turn about z matters on a flat canvas: read it from where the x axis goes.
    glm::vec3 x = transform().localRotation() * glm::vec3(1, 0, 0);
    float angle = std::atan2(x.y, x.x);
    glm::vec3 s = transform().localScale();
    glm::mat3 m = ui2d::Translate(position);
    if (angle != 0.0f) m = m * ui2d::Rotate(angle);
    // Scale acts first, then the turn, then the shift, so both scale and turn work around the
    // pivot.
    return m * ui2d::Scale({s.x, s.y});
}

glm::mat3 RectTransform::canvasMatrix() const {
    glm::mat3 m = localMatrix();
    if (ownCanvas()) return m;
    for (RectTransform* p = parentRect(); p; p = p->parentRect()) {
        m = p->localMatrix() * m;
        // Canvas space belongs to the nearest canvas, so its own shift is the last one applied,
        // even when another canvas lies higher up.
        if (p->ownCanvas()) break;
    }
    return m;
}

std::array<glm::vec2, 4> RectTransform::canvasCorners() const {
    glm::mat3 m = canvasMatrix();
    UiRect r = rect();
    return {ui2d::Apply(m, r.min), ui2d::Apply(m, {r.min.x, r.max().y}), ui2d::Apply(m, r.max()),
            ui2d::Apply(m, {r.max().x, r.min.y})};
}

UiRect RectTransform::canvasBounds() const {
    auto c = canvasCorners();
    glm::vec2 lo = c[0], hi = c[0];
    for (auto& p : c) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return {lo, hi - lo};
}

glm::vec2 RectTransform::CanvasToLocal(glm::vec2 canvasPoint) const {
    glm::mat3 m = canvasMatrix();
    // A zero scale makes the element a point: nothing maps back into it.
    if (std::abs(glm::determinant(m)) < 1e-12f) return glm::vec2(INFINITY);
    return ui2d::Apply(glm::inverse(m), canvasPoint);
}

bool RectTransform::ContainsCanvasPoint(glm::vec2 canvasPoint) const {
    // Tested in local space, where the rectangle is axis-aligned even when the element is turned
    // on the canvas.
    return rect().Contains(CanvasToLocal(canvasPoint));
}

} // namespace engine
