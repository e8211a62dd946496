/*
 * Scales, lays out, walks and draws one interface tree. screenRect feeds scaleFactor, and both
 * feed size and the screen conversions, so layout, drawing and pointer positions share one
 * mapping. Draw passes the screen size on first, brings the layout up to date, then walks the tree
 * through WalkNode, which hands the inherited state from parent to child. While enabled, the
 * canvas is registered with the scene's event system.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"

#include <cmath>

namespace engine {

void Canvas::Awake() {
    if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    EventSystem::Of(scene()).Register(*this);
    registered_ = true;
}

void Canvas::OnDisable() {
    // The flag makes a second call harmless, as OnDestroy runs this again after a normal disable.
    if (registered_) EventSystem::Of(scene()).Unregister(*this);
    registered_ = false;
}

void Canvas::OnDestroy() { OnDisable(); }

void Canvas::Update() { EventSystem::Of(scene()).Process(); }

RectTransform& Canvas::rectTransform() const {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) rt = &gameObject().AddComponent<RectTransform>();
    return *rt;
}

Rect Canvas::screenRect() const {
    if (screenRect_.w > 0 && screenRect_.h > 0) return screenRect_;
    glm::vec2 s = EventSystem::Of(scene()).screenSize();
    return {0, 0, s.x, s.y};
}

float Canvas::scaleFactor() const {
    Rect r = screenRect();
    // Falling back to 1 keeps the divisions by the scale in size and ScreenToCanvas, and the
    // logarithms below, away from zero.
    if (r.w <= 0 || r.h <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    float sx = r.w / referenceResolution.x, sy = r.h / referenceResolution.y;
    // A 1080x2400 screen with a 1080x1920 reference gives sx 1 and sy 1.25: Expand takes 1 and the
    // canvas is 1080x2400, Shrink takes 1.25 and it is 864x1920.
    switch (scaleMode) {
    case ScaleMode::Expand:
        return std::min(sx, sy);
    case ScaleMode::Shrink:
        return std::max(sx, sy);
    case ScaleMode::MatchWidthOrHeight:
        break;
    }
    // Blend in log space so that halving one axis and doubling the other cancel out.
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // With m 0.5, factors 0.5 and 2 give exp2(-0.5 + 0.5) = 1, where a plain average would give
    // 1.25.
    return std::exp2(std::log2(sx) * (1 - m) + std::log2(sy) * m);
}

glm::vec2 Canvas::size() const {
    Rect r = screenRect();
    return glm::vec2(r.w, r.h) / scaleFactor();
}

glm::mat3 Canvas::screenMatrix() const {
    Rect r = screenRect();
    float k = scaleFactor();
    glm::mat3 m(1.0f);
    m[0][0] = k;
    // Screen y grows downward, so y is flipped and the origin put on the bottom edge: in an
    // 800x600 rect at (0, 0) with k 2, canvas (100, 50) lands on pixel (200, 500).
    m[1][1] = -k;
    m[2] = {r.x, r.y + r.h, 1.0f};
    return m;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) const {
    Rect r = screenRect();
    float k = scaleFactor();
    // The inverse of screenMatrix written out by hand; a change to one needs the same change in
    // the other.
    return {(p.x - r.x) / k, (r.y + r.h - p.y) / k};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const { return ui2d::Apply(screenMatrix(), p); }

void Canvas::RebuildLayout() {
    if (LayoutWatch::AnyChanged()) LayoutRebuilder::MarkChanged();
    RebuildLayoutIfChanged();
}

void Canvas::RebuildLayoutIfChanged() {
    const glm::vec2 size = this->size();
    const float scale = scaleFactor();
    const Renderer* measurer = Renderer::Current(); // texts measure with it
    // The version and structure counts are shared by all canvases, so each canvas keeps its own
    // copy and one canvas's pass does not hide a change from another.
    if (laidOut_ && laidOutVersion_ == LayoutRebuilder::version() &&
        laidOutStructure_ == GameObject::structureChanges() && laidOutSize_ == size && laidOutScale_ == scale &&
        laidOutMeasurer_ == measurer)
        return;
    // Taken before the pass: what the pass itself changes shows as a newer version, and the next call
    // runs it again.
    laidOut_ = true;
    laidOutVersion_ = LayoutRebuilder::version();
    laidOutStructure_ = GameObject::structureChanges();
    laidOutSize_ = size;
    laidOutScale_ = scale;
    laidOutMeasurer_ = measurer;
    LayoutRebuilder::Rebuild(rectTransform());
}

void Canvas::Walk(const std::function<bool(GameObject&, const WalkState&)>& visit, bool visual) const {
    WalkState s;
    Rect r = screenRect();
    s.screenClip = r;
    // The walk starts at the canvas's own object, so visit sees that one first.
    WalkNode(gameObject(), s, visit, nullptr, visual);
}

// The state comes by value: what a node changes reaches its descendants but not its siblings.
void Canvas::WalkNode(GameObject& obj, WalkState s, const std::function<bool(GameObject&, const WalkState&)>& visit,
                      const std::function<void(GameObject&)>* leave, bool visual) const {
    if (!obj.activeInHierarchy() || obj.isDestroyed()) return;
    // A canvas inside this one is drawn and hit-tested on its own, in its sorting order.
    if (&obj != &gameObject())
        if (auto* inner = obj.GetComponent<Canvas>(); inner && inner->enabled()) return;
    RectTransform* rt = obj.GetComponent<RectTransform>();
    if (rt) s.toCanvas = s.toCanvas * rt->localMatrix();
    if (auto* g = obj.GetComponent<CanvasGroup>(); g && g->enabled()) {
        // Nested groups combine: alpha 0.5 inside 0.5 gives 0.25, and an inner group cannot switch
        // back on what an outer one switched off.
        s.alpha *= g->alpha;
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    if (auto* sel = obj.GetComponent<Selectable>(); sel && sel->enabled()) {
        // Has to follow the group step, so that a control inside a non-interactable group gets the
        // tint for that state.
        s.tint *= sel->StateTint(s.interactable);
        if (visual && sel->StateScale() != 1.0f) s.toCanvas = s.toCanvas * ui2d::Scale(glm::vec2(sel->StateScale()));
    }
    // Runs before the mask is applied, so a mask does not clip its own object. Returning false
    // skips leave too, so a visitor paired with leave has to return true.
    if (!visit(obj, s)) return;
    if (auto* m = obj.GetComponent<RectMask>(); m && m->enabled() && rt) {
        UiRect local = rt->rect();
        glm::vec2 lo(1e9f), hi(-1e9f);
        // All four corners are transformed because the node may be rotated; the clip is the
        // upright box around them.
        for (glm::vec2 c :
             {local.min, local.max(), glm::vec2(local.min.x, local.max().y), glm::vec2(local.max().x, local.min.y)}) {
            glm::vec2 p = ui2d::Apply(s.toCanvas, c);
            lo = glm::min(lo, p), hi = glm::max(hi, p);
        }
        if (m->clipHits) s.clip = s.clip.Intersect({lo, hi - lo});
        // The y flip makes the canvas top the smaller pixel y, so the corner with hi.y is the
        // top-left one on screen.
        glm::vec2 a = CanvasToScreen({lo.x, hi.y}), b = CanvasToScreen({hi.x, lo.y});
        s.screenClip = s.screenClip.Intersect({a.x, a.y, b.x - a.x, b.y - a.y});
        s.clipped = true;
    }
    const auto& kids = obj.children();
    for (size_t i = 0; i < kids.size(); ++i) WalkNode(*kids[i], s, visit, leave, visual);
    if (leave) (*leave)(obj);
}

void Canvas::Draw(Renderer& renderer) { Draw(renderer, false); }

void Canvas::Draw(Renderer& renderer, bool settingsCompared) {
    // Comes before the layout, which depends on this size through screenRect unless the canvas is
    // pinned.
    EventSystem::Of(scene()).SetScreenSize(renderer.ScreenSize());
    if (settingsCompared)
        RebuildLayoutIfChanged();
    else
        RebuildLayout();
    glm::mat3 screen = screenMatrix();
    std::vector<int> pushed; // per depth: did this node push a clip
    std::function<bool(GameObject&, const WalkState&)> visit = [&](GameObject& obj, const WalkState& s) {
        UiDrawContext ctx{renderer, *this, screen * s.toCanvas, s.alpha, s.tint};
        if (s.alpha > 0.0f)
            for (auto& c : obj.components())
                if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) g->Draw(ctx);
        bool clips = false;
        if (auto* m = obj.GetComponent<RectMask>(); m && m->enabled() && obj.GetComponent<RectTransform>())
            clips = true;
        // One entry per visited node, clipping or not, so that leave can pop exactly one.
        pushed.push_back(clips ? 1 : 0);
        return true;
    };
    // The clip rectangle of a mask is known only inside the walk; push it when its children start.
    std::function<bool(GameObject&, const WalkState&)> visitAndClip = [&](GameObject& obj, const WalkState& s) {
        visit(obj, s);
        // The node's own graphics are already drawn here, so the clip affects its children alone.
        if (pushed.back()) {
            RectTransform* rt = obj.GetComponent<RectTransform>();
            UiRect local = rt->rect();
            glm::vec2 lo(1e9f), hi(-1e9f);
            for (glm::vec2 c : {local.min, local.max(), glm::vec2(local.min.x, local.max().y),
                                glm::vec2(local.max().x, local.min.y)}) {
                glm::vec2 p = ui2d::Apply(screen * s.toCanvas, c);
                lo = glm::min(lo, p), hi = glm::max(hi, p);
            }
            renderer.PushClip({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
        }
        return true;
    };
    std::function<void(GameObject&)> leave = [&](GameObject&) {
        // Runs after the node's last child, when back() is this node's entry again; it has to be
        // read before it is popped.
        if (pushed.back()) renderer.PopClip();
        pushed.pop_back();
    };
    WalkState s;
    s.screenClip = screenRect();
    WalkNode(gameObject(), s, visitAndClip, &leave, true);
}

} // namespace engine
