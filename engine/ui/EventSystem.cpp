/*
 * Routes one pointer sample per frame to the interface's controls as press, drag, release and
 * click calls, and draws the canvases. The hit test walks canvases in draw order and reverses the
 * result, so routing and the queries both meet the topmost graphic first. A press lives across
 * frames in pressActive_, event_ and three weak handles, which ProcessSample fills on the way down
 * and clears on release. Changed layout is rebuilt before routing tests any hit, because hits
 * depend on the current rectangles.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

EventSystem::EventSystem(Scene& scene) : scene_(scene) {}

// A renderer reporting zero on either side is passed over, and the stored size answers instead.
glm::vec2 EventSystem::screenSize() const {
    if (Renderer* r = Renderer::Current()) {
        glm::vec2 s = r->ScreenSize();
        if (s.x > 0 && s.y > 0) return s;
    }
    return screenSize_;
}

EventSystem& EventSystem::Current() { return Of(Scene::Current()); }

bool EventSystem::PointerOverUI() {
    Scene* s = Scene::CurrentOrNull();
    return s && Of(*s).IsPointerOverUI();
}

// A second registration is ignored, so a canvas is not walked or drawn twice. The list holds plain
// pointers: a canvas has to unregister before it goes away.
void EventSystem::Register(Canvas& c) {
    if (std::find(canvases_.begin(), canvases_.end(), &c) == canvases_.end()) canvases_.push_back(&c);
}

void EventSystem::Unregister(Canvas& c) { std::erase(canvases_, &c); }

// The stable sort keeps registration order among equal sortingOrder values: A(1), B(0), C(1) come
// out as B, A, C. Callers loop over a copy, so a handler that registers a canvas cannot upset
// their loop.
std::vector<Canvas*> EventSystem::canvases() const {
    std::vector<Canvas*> out = canvases_;
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

namespace {
PointerSample FromInput() {
    PointerSample s;
    s.position = Input::pointerPosition();
    s.down = Input::GetPointerDown();
    s.held = Input::GetPointer();
    s.up = Input::GetPointerUp();
    return s;
}
} // namespace

std::vector<EventSystem::Hit> EventSystem::HitsAt(glm::vec2 screen) const {
    std::vector<Hit> hits;
    for (Canvas* canvas : canvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        glm::vec2 p = canvas->ScreenToCanvas(screen);
        canvas->Walk(
            [&](GameObject& obj, const Canvas::WalkState& s) {
                if (!s.blocksRaycasts) return false;
                auto* rt = obj.GetComponent<RectTransform>();
                if (!rt || !s.clip.Contains(p)) return true;
                bool hit = false;
                for (auto& c : obj.components())
                    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled() && g->raycastTarget) hit = true;
                // An element scaled to zero on an axis has determinant 0 and no inverse, so it has
                // to drop out before the next line inverts the matrix.
                if (!hit || std::abs(glm::determinant(s.toCanvas)) < 1e-12f) return true;
                // The point is taken into the element's own space, which keeps the test exact for
                // turned elements.
                if (!rt->rect().Contains(ui2d::Apply(glm::inverse(s.toCanvas), p))) return true;
                Hit h{nullptr, true, nullptr, nullptr};
                for (auto& c : obj.components())
                    if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled() && g->raycastTarget) {
                        h.graphic = g;
                        break;
                    }
                // Climbs from the graphic up to and including the canvas object. Press and drag
                // receivers are found independently, each the nearest of its kind: a button inside
                // a scrolling list gives press = button, drag = list.
                for (GameObject* o = &obj; o; o = o->parent()) {
                    for (auto& c : o->components()) {
                        auto* r = ComponentCast<PointerReceiver>(c.get());
                        if (!r || !r->isActiveAndEnabled()) continue;
                        if (!h.press && r->HandlesPress()) h.press = r;
                        if (!h.drag && r->HandlesDrag()) h.drag = r;
                    }
                    if (o == &canvas->gameObject()) break;
                }
                // Without a press receiver acceptsPress stays true, which is how a plain graphic
                // absorbs a press instead of letting it fall through.
                if (h.press) h.acceptsPress = s.interactable && h.press->AcceptsPress();
                hits.push_back(h);
                return true;
            },
            false);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

std::vector<Graphic*> EventSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<Graphic*> out;
    for (auto& h : HitsAt(screen)) out.push_back(h.graphic);
    return out;
}

bool EventSystem::IsPointerOverUI(glm::vec2 screen) const { return !HitsAt(screen).empty(); }

bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(source_ ? source_().position : Input::pointerPosition());
}

// Null means either that nothing was hit or that the topmost eligible graphic belongs to no
// control.
PointerReceiver* EventSystem::PressTargetAt(glm::vec2 screen) const {
    for (auto& h : HitsAt(screen)) {
        if (h.press && !h.acceptsPress) continue; // a locked control: look below it
        return h.press;
    }
    return nullptr;
}

void EventSystem::Process() {
    uint64_t frame = scene_.time().frameCount;
    if (frame == processedFrame_) return;
    // Marked before routing, so a handler that calls Process again in this frame returns at once.
    processedFrame_ = frame;
    ProcessSample(source_ ? source_() : FromInput());
}

void EventSystem::ProcessSample(const PointerSample& sample) {
    last_ = sample;
    if (LayoutWatch::AnyChanged()) LayoutRebuilder::MarkChanged(); // once for every canvas
    for (Canvas* c : canvases())
        if (c->isActiveAndEnabled()) c->RebuildLayoutIfChanged();
    glm::vec2 pos = sample.position;

    if (sample.down) {
        if (pressActive_) { // a release we never saw: end that press without a click
            if (auto* d = dragging_.Get()) d->OnEndDrag(event_);
            if (auto* p = pressed_.Get()) p->OnPointerUp(event_);
        }
        pressed_.Reset();
        dragCandidate_.Reset();
        dragging_.Reset();
        // Set even if the press hits nothing; the handles then stay empty until the release.
        pressActive_ = true;
        event_ = PointerEventData{pos, pos, glm::vec2(0.0f)};
        // The first hit that is not locked decides, even when its press is null. Its drag receiver
        // is taken too, so a press on a bare graphic inside a scroll view can still scroll.
        for (auto& h : HitsAt(pos)) {
            if (h.press && !h.acceptsPress) continue;
            pressed_ = h.press;
            dragCandidate_ = h.drag;
            break;
        }
        if (auto* p = pressed_.Get()) p->OnPointerDown(event_);
    }
    if (!pressActive_) return;

    if (pos != event_.position) {
        event_.delta = pos - event_.position;
        event_.position = pos;
        // Distance is measured from the press point, so slow movement adds up: with a threshold of
        // 10, steps of 4 pixels in one direction reach 4, 8, 12 and the third begins the drag.
        if (!dragging_ && dragCandidate_ && glm::length(pos - event_.pressPosition) >= dragThreshold) {
            dragging_ = dragCandidate_.Get();
            // A drag takes the press away from a button under the finger (a list scrolls, no click).
            if (auto* p = pressed_.Get(); p && p != dragging_.Get()) {
                p->OnPointerUp(event_);
                pressed_.Reset();
            }
            dragging_->OnBeginDrag(event_);
        }
        if (auto* d = dragging_.Get()) d->OnDrag(event_);
    }
    // The pressed look follows the pointer off the control and back on, while the press itself
    // stays with the control.
    if (auto* sel = ComponentCast<Selectable>(pressed_.Get()); sel && !sample.up)
        sel->SetPressedLook(PressTargetAt(pos) == sel);

    // Also ends a press when the pointer is no longer held but no release was reported. A down and
    // an up in one sample pass through press and release in a single call.
    if (sample.up || (!sample.held && !sample.down)) {
        bool wasDrag = static_cast<bool>(dragging_);
        if (auto* d = dragging_.Get()) d->OnEndDrag(event_);
        if (auto* p = pressed_.Get()) {
            p->OnPointerUp(event_);
            // The click comes after OnPointerUp, which may have disabled the control, hence the
            // check here. The fresh hit test requires the release to land on the same control.
            if (!wasDrag && p->isActiveAndEnabled() && PressTargetAt(pos) == p) p->OnPointerClick(event_);
        }
        pressed_.Reset();
        dragCandidate_.Reset();
        dragging_.Reset();
        pressActive_ = false;
    }
}

void EventSystem::DrawAll(Renderer& renderer) {
    // Stored before the early return, so screenSize has a fallback even when the interface is not
    // drawn.
    SetScreenSize(renderer.ScreenSize());
    if (renderer.skipsInterface()) return;
    if (LayoutWatch::AnyChanged()) LayoutRebuilder::MarkChanged(); // once for every canvas
    for (Canvas* c : canvases())
        if (c->isActiveAndEnabled()) c->Draw(renderer, true);
}

} // namespace engine
