// Pointer state with a per-frame event queue.
#include "engine/platform/Input.h"

#include "engine/core/Scene.h"

#include <vector>

namespace engine {

namespace {

// Events are converted to canvas pixels, queued, and folded into the pointer flags by the first
// Update of a later frame. Reads and pushes both call Update first, so the result does not depend
// on who asks first in a frame. One static state holds flags, queue and mapping for the whole
// process.
enum class Kind { Press, Move, Release };
struct Event {
    Kind kind;
    glm::vec2 canvas;
};

struct State {
    bool down = false, held = false, up = false;
    glm::vec2 pos{0.0f};
    std::vector<Event> queue;
    // The frame whose events were applied last; a read in a later frame applies the queue first.
    const Scene* scene = nullptr;
    // A value no real frame has, so the first Update is not taken for a repeat.
    uint64_t frame = UINT64_MAX;
    glm::vec2 origin{0.0f};
    float scale = 1.0f;
};

State& S() {
    static State s;
    return s;
}

// Without a scene the frame stays 0, so after the first Update queued events wait until a scene
// becomes current.
uint64_t CurrentFrame(const Scene*& scene) {
    scene = Scene::CurrentOrNull();
    return scene ? scene->time().frameCount : 0;
}

// With origin (100, 0) and scale 2, window point (150, 40) becomes canvas (100, 80).
glm::vec2 ToCanvas(glm::vec2 w) { return (w - S().origin) * S().scale; }

void Push(Kind k, glm::vec2 canvas) {
    Input::Update(); // settle the current frame so the new event counts for the next one
    S().queue.push_back({k, canvas});
}

} // namespace

void Input::Update() {
    State& s = S();
    const Scene* scene = nullptr;
    uint64_t f = CurrentFrame(scene);
    if (f == s.frame && scene == s.scene) return;
    s.frame = f;
    s.scene = scene;
    s.down = s.up = false;
    for (const Event& e : s.queue) {
        s.pos = e.canvas;
        switch (e.kind) {
        case Kind::Press:
            s.down = true;
            s.held = true;
            break;
        case Kind::Move: break;
        case Kind::Release:
            // A release without a press before it reports no up.
            if (s.held || s.down) s.up = true;
            s.held = false;
            break;
        }
    }
    s.queue.clear();
}

bool Input::GetPointerDown() {
    Update();
    return S().down;
}
bool Input::GetPointer() {
    Update();
    return S().held;
}
bool Input::GetPointerUp() {
    Update();
    return S().up;
}
glm::vec2 Input::pointerPosition() {
    Update();
    return S().pos;
}
glm::vec2 Input::pointerWindowPosition() {
    Update();
    const State& s = S();
    return s.scale > 0 ? s.pos / s.scale + s.origin : s.pos;
}

void Input::SimulatePress(glm::vec2 p) { Push(Kind::Press, p); }
void Input::SimulateMove(glm::vec2 p) { Push(Kind::Move, p); }
void Input::SimulateRelease() {
    Update();
    // The queue's last position is newer than pos: after a queued move to (50, 20) the release
    // lands there too.
    glm::vec2 p = S().queue.empty() ? S().pos : S().queue.back().canvas;
    Push(Kind::Release, p);
}
void Input::SimulateRelease(glm::vec2 p) { Push(Kind::Release, p); }

void Input::WindowPress(glm::vec2 w) { Push(Kind::Press, ToCanvas(w)); }
void Input::WindowMove(glm::vec2 w) { Push(Kind::Move, ToCanvas(w)); }
void Input::WindowRelease(glm::vec2 w) { Push(Kind::Release, ToCanvas(w)); }

void Input::SetCanvasMapping(glm::vec2 origin, float scale) {
    S().origin = origin;
    // Keeps the scale positive, since CanvasToWindow divides by it.
    S().scale = scale > 0 ? scale : 1.0f;
}

glm::vec2 Input::CanvasToWindow(glm::vec2 c) { return c / S().scale + S().origin; }

void Input::Reset() {
    State& s = S();
    glm::vec2 o = s.origin;
    float sc = s.scale;
    // Also clears the remembered frame, so the next read starts afresh; only the window mapping is
    // carried over.
    s = State{};
    s.origin = o;
    s.scale = sc;
}

} // namespace engine
