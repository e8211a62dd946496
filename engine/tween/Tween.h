// Tweens of transforms and of any value: the calls game code makes to animate things over time.
#pragma once
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSequence.h"

#include <functional>
#include <glm/glm.hpp>

namespace engine {

class Behaviour;
class GameObject;
class Transform;

/// Every tween belongs to a target object and lives in that object's scene (TweenSystem). It reads
/// its start value when it starts (after its delay), runs on scaled time unless SetUpdate(true), and
/// is advanced once per frame. When the target is destroyed the tween ends silently: it never touches
/// the object again and its OnComplete does not run. Deactivating the target does not stop it (a
/// pooled object should kill its tweens when it is despawned or respawned).
class Tween {
public:
    /// World position to `to` over `seconds`.
    static TweenHandle Move(Transform& t, const glm::vec3& to, float seconds);
    static TweenHandle MoveX(Transform& t, float to, float seconds);
    static TweenHandle MoveY(Transform& t, float to, float seconds);
    static TweenHandle MoveZ(Transform& t, float to, float seconds);
    /// Local position (relative to the parent).
    static TweenHandle LocalMove(Transform& t, const glm::vec3& to, float seconds);
    static TweenHandle LocalMoveX(Transform& t, float to, float seconds);
    static TweenHandle LocalMoveY(Transform& t, float to, float seconds);
    static TweenHandle LocalMoveZ(Transform& t, float to, float seconds);
    /// World rotation to the Euler angles (degrees), turning the shortest way.
    static TweenHandle Rotate(Transform& t, const glm::vec3& eulerDegrees, float seconds);
    /// Local rotation to the Euler angles (degrees), turning the shortest way.
    static TweenHandle LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float seconds);
    /// Local scale.
    static TweenHandle Scale(Transform& t, const glm::vec3& to, float seconds);
    static TweenHandle Scale(Transform& t, float to, float seconds);

    /// Any value (alpha, fill amount, anchored position): `setter` gets the value from `from` to `to`.
    /// The setter runs only while `target` lives, so it may safely touch the target's parts.
    static TweenHandle To(GameObject& target, std::function<void(float)> setter, float from, float to, float seconds);
    static TweenHandle To(GameObject& target, std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to,
                          float seconds);
    static TweenHandle To(GameObject& target, std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to,
                          float seconds);
    /// The same with a component as the target (the tween lives as long as its object).
    static TweenHandle To(Behaviour& target, std::function<void(float)> setter, float from, float to, float seconds);
    static TweenHandle To(Behaviour& target, std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to,
                          float seconds);
    static TweenHandle To(Behaviour& target, std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to,
                          float seconds);

    /// Kills every tween of the object (see TweenSystem::Kill); returns how many.
    static int Kill(GameObject& target, bool complete = false);
    static int Kill(Transform& target, bool complete = false);
    /// Kills every tween of the current scene.
    static int KillAll(bool complete = false);
    /// True while a tween or sequence of the object runs.
    static bool IsTweening(GameObject& target);
};

} // namespace engine
