// Frame-stepped entrance and attention animations of one interface element.
#pragma once
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace engine {
class Graphic;
class RectTransform;
} // namespace engine

namespace game {

/// Speeds are amounts per frame; each acceleration is per second (speed += acceleration x frame
/// seconds after every step), so the movement is tied to the frame rate on purpose. Becoming visible
/// puts the element into its start pose and, with autoPlay, starts a run.
class UIAnimation : public engine::Behaviour {
public:
    enum class AnimationType {
        None = 0, MoveLeftIn, MoveRightIn, MoveTopIn, MoveBottomIn, ZoomIn, ZoomOut, Bounce, RotateZ, Forward,
        Alpha, Gravity, RotateY, MoveX, RotatePPZ, Bubble, RotateIn,
    };
    enum class AnimationState { Start = 0, Play = 1, Bounce = 2, Ended = 3 };

    AnimationType animtype = AnimationType::MoveLeftIn;
    float movespeed = 50, addspeed = 0; ///< canvas units per frame; acceleration
    float rotateangle = 0; ///< swing amplitude of RotatePPZ, degrees
    int rotatecount = 0; ///< RotatePPZ swings before it settles
    float rotatespeed = 0, rotateaddspeed = 0; ///< degrees per frame; acceleration
    float bouncesize = 0; ///< scale reached by a bounce
    int bouncecount = 0; ///< bounces per run
    float bouncespeed = 0, bounceaddspeed = 0; ///< scale per frame; acceleration
    float scalespeed = 0, scaleaddspeed = 0; ///< scale per frame (ZoomIn, ZoomOut); acceleration
    float alphspeed = 0, alphaddspeed = 0; ///< alpha per frame (Alpha); acceleration
    engine::Weak<engine::GameObject> panel; ///< turned by RotateIn
    engine::Weak<engine::GameObject> swing; ///< shown while RotateIn runs
    bool isloop = false; ///< a finished run starts again from the start pose
    bool autoPlay = false; ///< a run starts each time the element becomes visible
    bool isgoandback = false; ///< kept for the scene data; nothing reads it

    void Awake() override { initSrcData(); }
    void OnEnable() override { OnBecomeVisible(); }
    void Update() override;

    /// Starts a run from the start speeds (the pose is left as it is).
    void StartPlay();
    /// Switches the kind and puts the element into that kind's start pose.
    void SetAnimData(AnimationType t);
    /// True once a run has finished.
    bool GetAnimIsDone() const { return isplaydone; }
    /// Captures the rest pose and the start speeds; runs once when the element is created.
    void initSrcData();
    AnimationState state = AnimationState::Start;

private:
    void OnBecomeVisible();
    AnimationState Step();
    AnimationState StepSlide(int axis, float dir);
    engine::RectTransform* Rect() const;
    engine::Graphic* ColourTarget() const;
    glm::vec2 Pos() const;
    void SetPos(glm::vec2 p);

    bool isplaydone = false;
    bool isstart = false;
    float srcposx = 0, srcposy = 0, srcrectw = 0, srcrecth = 0;
    glm::vec3 srcscale{1.0f};
    glm::quat srcrotation{1, 0, 0, 0};
    glm::vec4 srccolor{1.0f};
    float _mvoespeed = 0, _rotatespeed = 0, _alphspeed = 0, _scalespeed = 0, _bouncespeed = 0;
    int _bouncestep = 0; ///< slides: 0 sliding, 1 and 2 the settle steps, 3 done
    int bounncstep = 0, bounceiter = 0;
    int rotateppzstep = 0, rotateppziter = 0;
    bool _initdata = false;
    float startposx = 0, startposy = 0;
    float alphaValue = 1; ///< the fading alpha; starts at 255 and is shown clamped to 0..1
};

} // namespace game
