/*
 * Moves content inside a clipped view by writing its anchored position, for drags, gliding,
 * spring-back and normalised positions. OnBeginDrag stores the start points, OnDrag places the
 * content from them, and LateUpdate measures the speed meanwhile and glides with it once the drag
 * has ended. Limits are worked out in the view's local space by contentBounds() and
 * CalculateOffset(). prevPosition_ links one LateUpdate to the next, so code that makes the
 * content jump has to renew it.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Turns a pull past the edge into the smaller distance shown, which grows ever more slowly towards
// viewSize. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards the target; never overshoots.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached or passed the target, from either side; it then ends exactly
    // there, at rest.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

void EnsureMask(RectTransform& view) {
    if (!view.gameObject().GetComponent<RectMask>()) view.gameObject().AddComponent<RectMask>();
}

} // namespace

RectTransform& ScrollRect::view() const {
    if (viewport) return *viewport;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    return *rt;
}

void ScrollRect::Awake() { EnsureMask(view()); }

void ScrollRect::OnEnable() {
    EnsureMask(view());
    // Without this, a drag begun right after enabling would measure its first speed from an old
    // position.
    if (content) prevPosition_ = content->anchoredPosition();
}

void ScrollRect::OnDisable() {
    // A drag cut off here sends no onEndDrag, since OnEndDrag returns early once dragging_ is
    // false.
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

UiRect ScrollRect::viewBounds() const { return view().rect(); }

UiRect ScrollRect::contentBounds() const {
    if (!content) return {};
    // Content -> view through the chain of local matrices: the view's own scale (a panel zooming in
    // from 0) does not matter and cannot make the maths singular.
    glm::mat3 toView(1.0f);
    RectTransform* p = content;
    for (; p && p != &view(); p = p->parentRect()) toView = p->localMatrix() * toView;
    // The walk ran out of parents, so the content is not below the view and the mapping goes
    // through canvas space.
    if (!p) {
        glm::mat3 v = view().canvasMatrix();
        if (std::abs(glm::determinant(v)) < 1e-12f) return viewBounds();
        toView = glm::inverse(v) * content->canvasMatrix();
    }
    UiRect r = content->rect();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (glm::vec2 c : {r.min, r.max(), glm::vec2(r.min.x, r.max().y), glm::vec2(r.max().x, r.min.y)}) {
        glm::vec2 p = ui2d::Apply(toView, c);
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    }
    UiRect b{lo, hi - lo};
    // Content smaller than the view counts as view-sized, placed by its pivot (a short list sits at
    // its pivot's edge instead of floating).
    UiRect v = viewBounds();
    for (int a = 0; a < 2; ++a) {
        float excess = v.size[a] - b.size[a];
        if (excess > 0) {
            // Content 100 tall in a view of 300 has an excess of 200: with pivot y 1 the bottom
            // drops by 200 and the top stays, with pivot 0 the bottom stays.
            b.min[a] -= excess * content->pivot()[a];
            b.size[a] = v.size[a];
        }
    }
    return b;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (!content || movementType == MovementType::Unrestricted) return offset;
    UiRect c = contentBounds(), v = viewBounds();
    bool axes[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!axes[a]) continue;
        // With the view at 0 to 100 and the moved content at 10 to 310, the offset is -10. The
        // 1e-3 margin keeps rounding noise from counting as out of bounds.
        float lo = c.min[a] + delta[a], hi = c.max()[a] + delta[a];
        if (lo > v.min[a] + 1e-3f)
            offset[a] = v.min[a] - lo;
        else if (hi < v.max()[a] - 1e-3f)
            offset[a] = v.max()[a] - hi;
    }
    return offset;
}

glm::vec2 ScrollRect::normalizedPosition() const {
    glm::vec2 n(0.0f);
    if (!content) return n;
    UiRect c = contentBounds(), v = viewBounds();
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size[a] - v.size[a];
        if (hidden <= 1e-3f)
            n[a] = v.min[a] > c.min[a] + 1e-3f ? 1.0f : 0.0f;
        else
            n[a] = (v.min[a] - c.min[a]) / hidden;
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    if (!content || !std::isfinite(p.x) || !std::isfinite(p.y)) return;
    // The bounds below depend on the content's size, so pending layout has to be done first.
    if (Canvas* cv = view().canvas()) cv->RebuildLayout();
    UiRect c = contentBounds(), v = viewBounds();
    glm::vec2 pos = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        float hidden = c.size[a] - v.size[a];
        float wantedMin = v.min[a] - p[a] * std::max(hidden, 0.0f);
        pos[a] += wantedMin - c.min[a];
    }
    SetContentPosition(pos);
    // Counts the jump as already seen, or LateUpdate would take it for speed during a drag.
    prevPosition_ = pos;
    NotifyIfMoved();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

void ScrollRect::SetContentPosition(glm::vec2 p) {
    if (content) content->SetAnchoredPosition(p);
}

void ScrollRect::NotifyIfMoved() {
    glm::vec2 n = normalizedPosition();
    if (glm::any(glm::greaterThan(glm::abs(n - lastNotified_), glm::vec2(1e-5f)))) {
        // Stored before the event, so a listener that sets the same position again does not set
        // off another one.
        lastNotified_ = n;
        onValueChanged.Invoke(n);
    }
}

glm::vec2 ScrollRect::PointerLocal(glm::vec2 screen) const {
    RectTransform& v = view();
    Canvas* c = v.canvas();
    return c ? v.CanvasToLocal(c->ScreenToCanvas(screen)) : glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    if (!content) return;
    dragging_ = true;
    velocity_ = glm::vec2(0.0f);
    // The drag starts where the press was, so the content follows the finger from the first frame.
    pointerStart_ = PointerLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition();
    onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag, not summed per event, so content held at an edge meets
    // the finger again on the way back.
    glm::vec2 delta = PointerLocal(e.position) - pointerStart_;
    if (!std::isfinite(delta.x) || !std::isfinite(delta.y)) return; // the view shrank to nothing mid-drag
    glm::vec2 current = content->anchoredPosition();
    glm::vec2 pos = contentStart_ + delta;
    if (!horizontal) pos.x = current.x;
    if (!vertical) pos.y = current.y;
    glm::vec2 offset = CalculateOffset(pos - current);
    // This puts pos on the edge. The offset points inwards, so subtracting the rubber distance
    // below lets elastic content hang out past it.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        UiRect v = viewBounds();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0) pos[a] -= RubberDelta(offset[a], v.size[a]);
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke(e);
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    float dt = scene().time().unscaledDeltaTime;
    glm::vec2 pos = content->anchoredPosition();
    if (!dragging_ && dt > 0) {
        glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
        if (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f)) {
            bool axes[2] = {horizontal, vertical};
            for (int a = 0; a < 2; ++a) {
                if (!axes[a]) {
                    velocity_[a] = 0;
                    continue;
                }
                if (movementType == MovementType::Elastic && offset[a] != 0) {
                    float speed = velocity_[a];
                    pos[a] = SmoothDamp(pos[a], pos[a] + offset[a], speed, elasticity, dt);
                    velocity_[a] = std::abs(speed) < 1 ? 0 : speed;
                } else if (inertia) {
                    // The power of dt makes the slowdown independent of frame rate: at 0.135, two
                    // half-second steps of about 0.367 multiply to 0.135 again.
                    velocity_[a] *= std::pow(decelerationRate, dt);
                    if (std::abs(velocity_[a]) < 1) velocity_[a] = 0;
                    pos[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0;
                }
            }
            if (movementType == MovementType::Clamped) {
                // The content has not been moved yet, so the planned step goes in as the delta. An
                // axis sent back to its edge loses its speed too, or it would go on pushing
                // outwards.
                glm::vec2 back = CalculateOffset(pos - content->anchoredPosition());
                pos += back;
                for (int a = 0; a < 2; ++a)
                    if (back[a] != 0) velocity_[a] = 0;
            }
            SetContentPosition(pos);
        }
    }
    if (dragging_ && inertia && dt > 0) {
        glm::vec2 now = (pos - prevPosition_) / dt;
        // Blends in a fifth of the newest speed at dt 0.02 and all of it from 0.1 up, so one jerky
        // short frame does not decide the glide.
        velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10));
    }
    prevPosition_ = content->anchoredPosition();
    NotifyIfMoved();
}

} // namespace engine
