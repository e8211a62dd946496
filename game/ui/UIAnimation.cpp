/*
 * Plays one animation at a time on an element by changing its position, scale, rotation or alpha a
 * little each frame. initSrcData records the rest pose and start speeds first, because the start
 * poses and each new run are derived from them. OnBecomeVisible sets the start pose for the
 * current kind, StartPlay arms the run, and Update calls Step until it reports Ended. The working
 * speeds change during a run, while the recorded ones stay as they were.
 */
#include "game/ui/UIAnimation.h"

#include "engine/core/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game {

using AT = UIAnimation::AnimationType;
using AS = UIAnimation::AnimationState;

engine::RectTransform* UIAnimation::Rect() const { return gameObject().GetComponent<engine::RectTransform>(); }
engine::Graphic* UIAnimation::ColourTarget() const { return gameObject().GetComponent<engine::Graphic>(); }

glm::vec2 UIAnimation::Pos() const {
    glm::vec3 p = transform().localPosition();
    return {p.x, p.y};
}
void UIAnimation::SetPos(glm::vec2 p) {
    // The depth is read back and kept, since a slide changes only x and y.
    glm::vec3 l = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, l.z});
}

void UIAnimation::initSrcData() {
    // A second call would record a pose and speeds already changed by a run, so only the first one
    // counts.
    if (_initdata) return;
    _initdata = true;
    glm::vec2 p = Pos();
    srcposx = p.x;
    srcposy = p.y;
    if (auto* r = Rect()) {
        glm::vec2 size = r->size();
        srcrectw = size.x;
        srcrecth = size.y;
    }
    srcscale = transform().localScale();
    srcrotation = transform().localRotation();
    if (auto* g = ColourTarget()) srccolor = g->color();
    _mvoespeed = movespeed;
    _rotatespeed = rotatespeed;
    _alphspeed = alphspeed;
    _scalespeed = scalespeed;
    _bouncespeed = bouncespeed;
    _bouncestep = 0;
    SetEnabled(true);
}

void UIAnimation::StartPlay() {
    // Acceleration has altered these speeds during the previous run; without the reset a replay
    // would start at its final speed. The counters of Bounce and RotatePPZ are not touched here
    // but in OnBecomeVisible.
    movespeed = _mvoespeed;
    rotatespeed = _rotatespeed;
    alphspeed = _alphspeed;
    scalespeed = _scalespeed;
    bouncespeed = _bouncespeed;
    isplaydone = false;
    _bouncestep = 0;
    isstart = true;
    state = AS::Play;
}

void UIAnimation::SetAnimData(AnimationType t) {
    // Without autoPlay, a run already in progress carries on as the new kind with its current
    // speeds.
    animtype = t;
    OnBecomeVisible();
}

// Slides start one element width or height away from the recorded rest position, not from the
// current one, so repeated showings do not drift. At rest x 100 and width 300, MoveLeftIn starts
// at -200 and MoveRightIn at 400.
void UIAnimation::OnBecomeVisible() {
    switch (animtype) {
    case AT::MoveLeftIn:
    case AT::MoveX: SetPos({srcposx - srcrectw, srcposy}); break;
    case AT::MoveRightIn: SetPos({srcposx + srcrectw, srcposy}); break;
    case AT::MoveTopIn: SetPos({srcposx, srcposy + srcrecth}); break;
    case AT::MoveBottomIn: SetPos({srcposx, srcposy - srcrecth}); break;
    case AT::ZoomIn: transform().SetLocalScale(glm::vec3(0.0f)); break;
    case AT::ZoomOut: transform().SetLocalScale(srcscale); break;
    case AT::Bounce:
        bounncstep = 0;
        bounceiter = 0;
        break;
    case AT::RotateZ: transform().SetLocalEulerAngles(glm::vec3(0.0f)); break;
    case AT::Alpha:
        alphaValue = 255;
        if (auto* g = ColourTarget()) g->SetAlpha(1);
        break;
    case AT::RotatePPZ:
        transform().SetLocalEulerAngles(glm::vec3(0.0f));
        rotateppzstep = 0;
        rotateppziter = 0;
        break;
    case AT::RotateIn:
        if (auto* s = swing.Get()) s->SetActive(true);
        // Reads back as 180, from where Step counts down to 0.
        if (auto* p = panel.Get()) p->transform().SetLocalEulerAngles({0, 0, -180});
        break;
    default: break;
    }
    if (autoPlay) StartPlay();
}

// The frame that finishes a run only records the end; a loop restores the start pose in the next
// frame and takes its first step in the one after. With isloop set, this branch also starts the
// very first run when autoPlay is off.
void UIAnimation::Update() {
    if (isstart) {
        state = Step();
        if (state == AS::Ended) {
            isplaydone = true;
            isstart = false;
        }
    } else if (isloop) {
        OnBecomeVisible();
        // With autoPlay on, OnBecomeVisible has already started the run.
        if (!autoPlay) StartPlay();
    }
}

// Moves along one axis (0 is x, 1 is y) in direction dir until the rest position is reached. From
// -200 to rest 100 at a constant speed of 50, the sixth step arrives, and the run ends two frames
// later, after the settle steps.
AS UIAnimation::StepSlide(int axis, float dir) {
    glm::vec2 p = Pos();
    const float rest = axis == 0 ? srcposx : srcposy;
    float& v = axis == 0 ? p.x : p.y;
    const float s = movespeed;
    AS result = AS::Play;
    if (_bouncestep == 0) {
        v += dir * s;
        // Multiplying by dir lets one test serve both directions: moving down with dir -1 and rest
        // 100, a value of 90 gives 10 and counts as passed. Snapping to rest removes the excess.
        if (dir * (v - rest) >= 0) {
            v = rest;
            _bouncestep = 1; // the first settle step runs in this same frame
        }
    }
    // Each settle step ends in its first frame: the overshoot is 0, so the element is already at rest.
    if (_bouncestep == 1) {
        v += dir * s / 3;
        if (dir * (v - rest) >= 0) {
            v = rest;
            _bouncestep = 2;
        }
    } else if (_bouncestep == 2) {
        v -= dir * s / 3;
        if (-dir * (v - rest) >= 0) {
            v = rest;
            _bouncestep = 3;
        }
    } else if (_bouncestep == 3) {
        result = AS::Ended;
    }
    SetPos(p);
    movespeed += addspeed * engine::Time::deltaTime();
    return result;
}

AS UIAnimation::Step() {
    // The state is public: setting it to Ended from outside makes Update finish the run, and any
    // other value except Play holds the element still.
    if (state != AS::Play) return state;
    const float dt = engine::Time::deltaTime();
    switch (animtype) {
    case AT::MoveLeftIn: return StepSlide(0, +1);
    case AT::MoveRightIn: return StepSlide(0, -1);
    case AT::MoveTopIn: return StepSlide(1, -1);
    case AT::MoveBottomIn: return StepSlide(1, +1);
    case AT::MoveX: {
        glm::vec2 p = Pos();
        p.x += movespeed;
        AS r = AS::Play;
        if (p.x >= srcrectw) {
            p.x = srcrectw;
            r = AS::Ended;
        }
        SetPos(p);
        movespeed += addspeed * dt;
        return r;
    }
    case AT::ZoomIn:
    case AT::ZoomOut: {
        const bool in = animtype == AT::ZoomIn;
        glm::vec3 s = transform().localScale() + glm::vec3(in ? scalespeed : -scalespeed);
        AS r = AS::Play;
        // Only x is tested because the same amount is added to all three axes. Snapping to the
        // limit keeps a large step from leaving the scale above 1 or, for ZoomOut, below 0.
        if (in && s.x >= 1) {
            s = glm::vec3(1.0f);
            r = AS::Ended;
        } else if (!in && s.x <= 0) {
            s = glm::vec3(0.0f);
            r = AS::Ended;
        }
        transform().SetLocalScale(s);
        scalespeed += scaleaddspeed * dt;
        return r;
    }
    // One bounce is a growth to bouncesize and a return to 1; it is counted on the return, so a
    // run that completes its bounces ends at normal scale.
    case AT::Bounce: {
        glm::vec3 s = transform().localScale();
        if (bounncstep == 0) {
            s += glm::vec3(bouncespeed);
            if (s.x >= bouncesize) {
                s = glm::vec3(bouncesize);
                bounncstep = 1;
            }
        } else {
            s -= glm::vec3(bouncespeed);
            if (s.x <= 1) {
                s = glm::vec3(1.0f);
                bounncstep = 0;
                ++bounceiter;
            }
        }
        transform().SetLocalScale(s);
        bouncespeed += bounceaddspeed * dt;
        return bounceiter >= bouncecount ? AS::Ended : AS::Play;
    }
    case AT::RotateZ: {
        // The angle is read back from the transform each frame, so no separate total is kept. At a
        // constant 10 degrees per frame a turn takes about 36 frames.
        float z = transform().localEulerAngles().z + rotatespeed;
        AS r = AS::Play;
        if (z >= 360) {
            transform().SetLocalEulerAngles(glm::vec3(0.0f));
            r = AS::Ended;
        } else {
            transform().SetLocalEulerAngles({0, 0, z});
        }
        rotatespeed += rotateaddspeed * dt;
        return r;
    }
    case AT::Alpha: {
        engine::Graphic* g = ColourTarget();
        // With nothing to fade the run ends at once, so code waiting for GetAnimIsDone is not held
        // up.
        if (!g) return AS::Ended;
        alphaValue -= alphspeed;
        AS r = AS::Play;
        if (alphaValue <= 0) {
            alphaValue = 0;
            r = AS::Ended;
        }
        g->SetAlpha(std::clamp(alphaValue, 0.0f, 1.0f));
        alphspeed += alphaddspeed * dt;
        return r;
    }
    case AT::RotatePPZ: {
        float z = transform().localEulerAngles().z; // read back in [0, 360)
        if (rotateppzstep == 0) {
            z += rotatespeed;
            if (z >= rotateangle) {
                z = rotateangle;
                rotateppzstep = 1;
            }
        } else {
            z -= rotatespeed;
            if (z <= 360 - rotateangle) {
                z = 360 - rotateangle;
                rotateppzstep = 0;
                ++rotateppziter;
            }
        }
        rotatespeed += rotateaddspeed * dt;
        // The last swing is not shown at its extreme: the element goes upright in the same frame.
        // A rotatecount of 0 therefore ends on the first step.
        if (rotateppziter < rotatecount) {
            transform().SetLocalEulerAngles({0, 0, z});
            return AS::Play;
        }
        transform().SetLocalEulerAngles(glm::vec3(0.0f));
        return AS::Ended;
    }
    case AT::RotateIn: {
        engine::GameObject* p = panel.Get();
        if (!p) return AS::Ended;
        float z = p->transform().localEulerAngles().z - rotatespeed;
        rotatespeed += rotateaddspeed * dt;
        // The test must come before the angle is written, since a negative angle would read back
        // as one just below 360 and the turn would go on.
        if (z <= 0) {
            p->transform().SetLocalEulerAngles(glm::vec3(0.0f));
            if (auto* s = swing.Get()) s->SetActive(false);
            return AS::Ended;
        }
        p->transform().SetLocalEulerAngles({0, 0, z});
        return AS::Play;
    }
    // GetAnimIsDone stays false for these after StartPlay.
    default: return AS::Play; // types without behaviour never end
    }
}

} // namespace game
