/*
 * Turns each factory call into a timeline node and hands it to the TweenSystem of the target's
 * scene. Transform tweens pass plain functions that read and write one transform value; the start
 * is read when the node starts, so the one passed at creation is a placeholder. Custom tweens keep
 * the given start and the caller's setter. The target is stored as a handle, which is also the key
 * for killing and querying an object's tweens.
 */
#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenBlocks.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

template <class T> using Node = detail::ValueTween<T>;

// Node and reference counts share one recycled block. `set` and `write` must name the same
// transform value, because a vector tween with a `write` other than kWriteSetter bypasses its
// setter.
template <class T>
TweenHandle Make(GameObject& obj, float seconds, typename Node<T>::Getter get, typename Node<T>::Setter set, T from,
                 T to, int arg = 0, detail::TransformWrite write = detail::kWriteSetter) {
    Scene& scene = obj.scene();
    auto node = std::allocate_shared<Node<T>>(detail::TweenBlockAllocator<Node<T>>(), scene, seconds, get, set, from,
                                              to, arg);
    node->write = write;
    node->target = obj.handle();
    // Goto resolves the target only when this is set; otherwise the node would get a null object,
    // which its writes dereference.
    node->hasTarget = true;
    return scene.GetSystem<TweenSystem>().Add(std::move(node));
}

// Custom value tweens: the caller's setter gets the value, the object is only the target.
template <class T> TweenHandle MakeCustom(GameObject& obj, std::function<void(T)> setter, T from, T to, float seconds) {
    Scene& scene = obj.scene();
    // A null getter keeps `from` as given, however long the delay. The setter is a plain function
    // pointer and cannot capture, so the caller's callable travels in the node's `custom`; with an
    // empty one the tween runs without writing.
    auto node = std::allocate_shared<Node<T>>(
        detail::TweenBlockAllocator<Node<T>>(), scene, seconds, nullptr,
        [](Node<T>& n, GameObject&, const T& v) { if (n.custom) n.custom(v); }, from, to);
    node->custom = std::move(setter);
    node->target = obj.handle();
    node->hasTarget = true;
    return scene.GetSystem<TweenSystem>().Add(std::move(node));
}

// Tweens one coordinate as a float. The axis (0 to 2) travels in the node's `arg`, because plain
// functions cannot capture it.
TweenHandle Axis(Transform& t, int axis, float to, float seconds, bool local) {
    if (local)
        return Make<float>(
            t.gameObject(), seconds, [](GameObject& o, int a) { return o.transform().localPosition()[a]; },
            [](Node<float>& n, GameObject& o, const float& v) {
                // Read afresh at each write, so tweens of other axes can run at the same time:
                // with the position at (3, 5, 0), an x step to 4 writes (4, 5, 0) and keeps the y
                // another tween just set.
                glm::vec3 p = o.transform().localPosition();
                p[n.arg] = v;
                o.transform().SetLocalPosition(p);
            },
            0.0f, to, axis);
    return Make<float>(
        t.gameObject(), seconds, [](GameObject& o, int a) { return o.transform().position()[a]; },
        [](Node<float>& n, GameObject& o, const float& v) {
            glm::vec3 p = o.transform().position();
            p[n.arg] = v;
            o.transform().SetPosition(p);
        },
        0.0f, to, axis);
}

} // namespace

TweenHandle Tween::Move(Transform& t, const glm::vec3& to, float seconds) {
    return Make<glm::vec3>(
        t.gameObject(), seconds, [](GameObject& o, int) { return o.transform().position(); },
        [](Node<glm::vec3>&, GameObject& o, const glm::vec3& v) { o.transform().SetPosition(v); }, glm::vec3(0.0f), to, 0,
        detail::kWritePosition);
}
TweenHandle Tween::MoveX(Transform& t, float to, float seconds) { return Axis(t, 0, to, seconds, false); }
TweenHandle Tween::MoveY(Transform& t, float to, float seconds) { return Axis(t, 1, to, seconds, false); }
TweenHandle Tween::MoveZ(Transform& t, float to, float seconds) { return Axis(t, 2, to, seconds, false); }

TweenHandle Tween::LocalMove(Transform& t, const glm::vec3& to, float seconds) {
    return Make<glm::vec3>(
        t.gameObject(), seconds, [](GameObject& o, int) { return o.transform().localPosition(); },
        [](Node<glm::vec3>&, GameObject& o, const glm::vec3& v) { o.transform().SetLocalPosition(v); },
        glm::vec3(0.0f), to, 0, detail::kWriteLocalPosition);
}
TweenHandle Tween::LocalMoveX(Transform& t, float to, float seconds) { return Axis(t, 0, to, seconds, true); }
TweenHandle Tween::LocalMoveY(Transform& t, float to, float seconds) { return Axis(t, 1, to, seconds, true); }
TweenHandle Tween::LocalMoveZ(Transform& t, float to, float seconds) { return Axis(t, 2, to, seconds, true); }

// The angles become a quaternion at the call and each step uses slerp, so only the final
// orientation counts, not the number of turns: from 0, an angle of 270 turns 90 the other way and
// 360 makes no visible turn.
TweenHandle Tween::Rotate(Transform& t, const glm::vec3& eulerDegrees, float seconds) {
    return Make<glm::quat>(
        t.gameObject(), seconds, [](GameObject& o, int) { return o.transform().rotation(); },
        [](Node<glm::quat>&, GameObject& o, const glm::quat& q) { o.transform().SetRotation(q); },
        glm::quat(1, 0, 0, 0), Transform::FromEuler(eulerDegrees));
}

TweenHandle Tween::LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float seconds) {
    return Make<glm::quat>(
        t.gameObject(), seconds, [](GameObject& o, int) { return o.transform().localRotation(); },
        [](Node<glm::quat>&, GameObject& o, const glm::quat& q) { o.transform().SetLocalRotation(q); },
        glm::quat(1, 0, 0, 0), Transform::FromEuler(eulerDegrees));
}

TweenHandle Tween::Scale(Transform& t, const glm::vec3& to, float seconds) {
    return Make<glm::vec3>(
        t.gameObject(), seconds, [](GameObject& o, int) { return o.transform().localScale(); },
        [](Node<glm::vec3>&, GameObject& o, const glm::vec3& v) { o.transform().SetLocalScale(v); }, glm::vec3(1.0f),
        to, 0, detail::kWriteLocalScale);
}
// All three axes end at `to`, even from an uneven scale: (1, 2, 1) to 3 ends at (3, 3, 3).
TweenHandle Tween::Scale(Transform& t, float to, float seconds) { return Scale(t, glm::vec3(to), seconds); }

// The target's present value is not read, so a `from` that differs from it shows as a jump.
TweenHandle Tween::To(GameObject& target, std::function<void(float)> setter, float from, float to, float seconds) {
    return MakeCustom<float>(target, std::move(setter), from, to, seconds);
}
TweenHandle Tween::To(GameObject& target, std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to,
                      float seconds) {
    return MakeCustom<glm::vec2>(target, std::move(setter), from, to, seconds);
}
TweenHandle Tween::To(GameObject& target, std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to,
                      float seconds) {
    return MakeCustom<glm::vec3>(target, std::move(setter), from, to, seconds);
}
TweenHandle Tween::To(Behaviour& target, std::function<void(float)> setter, float from, float to, float seconds) {
    return To(target.gameObject(), std::move(setter), from, to, seconds);
}
TweenHandle Tween::To(Behaviour& target, std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to,
                      float seconds) {
    return To(target.gameObject(), std::move(setter), from, to, seconds);
}
TweenHandle Tween::To(Behaviour& target, std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to,
                      float seconds) {
    return To(target.gameObject(), std::move(setter), from, to, seconds);
}

int Tween::Kill(GameObject& target, bool complete) {
    return target.scene().GetSystem<TweenSystem>().Kill(target.handle(), complete);
}
// Matches by object, so this also stops the object's To() tweens, not just those of the transform.
int Tween::Kill(Transform& target, bool complete) { return Kill(target.gameObject(), complete); }
// Works on Scene::Current(), whereas the calls with a target use the target's own scene.
int Tween::KillAll(bool complete) { return Scene::Current().GetSystem<TweenSystem>().KillAll(complete); }
bool Tween::IsTweening(GameObject& target) {
    // A scene in which no tween system is found counts as not tweening.
    auto* sys = target.scene().FindSystem<TweenSystem>();
    return sys && sys->IsTweening(target.handle());
}

} // namespace engine
