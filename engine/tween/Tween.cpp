#include "engine/tween/Tween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace engine {
namespace {

template <class T> T Lerp(const T& a, const T& b, float e) { return a + (b - a) * e; }
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float e) { return glm::slerp(a, b, e); }

template <class T>
TweenHandle Make(GameObject& obj, float seconds, typename detail::ValueTween<T>::Getter get,
                 typename detail::ValueTween<T>::Setter set, T from, T to,
                 typename detail::ValueTween<T>::Mix mix = &Lerp<T>) {
    Scene& scene = obj.scene();
    auto node = std::make_shared<detail::ValueTween<T>>(scene, seconds, std::move(get), std::move(set), from, to, mix);
    node->target = obj.handle();
    node->hasTarget = true;
    return scene.GetSystem<TweenSystem>().Add(std::move(node));
}

TweenHandle Axis(Transform& t, int axis, float to, float seconds, bool local) {
    return Make<float>(
        t.gameObject(), seconds,
        [axis, local](GameObject& o) { return local ? o.transform().localPosition()[axis] : o.transform().position()[axis]; },
        [axis, local](GameObject& o, const float& v) {
            glm::vec3 p = local ? o.transform().localPosition() : o.transform().position();
            p[axis] = v;
            if (local) o.transform().SetLocalPosition(p);
            else o.transform().SetPosition(p);
        },
        0.0f, to);
}

} // namespace

TweenHandle Tween::Move(Transform& t, const glm::vec3& to, float seconds) {
    return Make<glm::vec3>(
        t.gameObject(), seconds, [](GameObject& o) { return o.transform().position(); },
        [](GameObject& o, const glm::vec3& v) { o.transform().SetPosition(v); }, glm::vec3(0.0f), to);
}
TweenHandle Tween::MoveX(Transform& t, float to, float seconds) { return Axis(t, 0, to, seconds, false); }
TweenHandle Tween::MoveY(Transform& t, float to, float seconds) { return Axis(t, 1, to, seconds, false); }
TweenHandle Tween::MoveZ(Transform& t, float to, float seconds) { return Axis(t, 2, to, seconds, false); }

TweenHandle Tween::LocalMove(Transform& t, const glm::vec3& to, float seconds) {
    return Make<glm::vec3>(
        t.gameObject(), seconds, [](GameObject& o) { return o.transform().localPosition(); },
        [](GameObject& o, const glm::vec3& v) { o.transform().SetLocalPosition(v); }, glm::vec3(0.0f), to);
}
TweenHandle Tween::LocalMoveX(Transform& t, float to, float seconds) { return Axis(t, 0, to, seconds, true); }
TweenHandle Tween::LocalMoveY(Transform& t, float to, float seconds) { return Axis(t, 1, to, seconds, true); }
TweenHandle Tween::LocalMoveZ(Transform& t, float to, float seconds) { return Axis(t, 2, to, seconds, true); }

TweenHandle Tween::Rotate(Transform& t, const glm::vec3& eulerDegrees, float seconds) {
    return Make<glm::quat>(
        t.gameObject(), seconds, [](GameObject& o) { return o.transform().rotation(); },
        [](GameObject& o, const glm::quat& q) { o.transform().SetRotation(q); }, glm::quat(1, 0, 0, 0),
        Transform::FromEuler(eulerDegrees), &Slerp);
}

TweenHandle Tween::LocalRotate(Transform& t, const glm::vec3& eulerDegrees, float seconds) {
    return Make<glm::quat>(
        t.gameObject(), seconds, [](GameObject& o) { return o.transform().localRotation(); },
        [](GameObject& o, const glm::quat& q) { o.transform().SetLocalRotation(q); }, glm::quat(1, 0, 0, 0),
        Transform::FromEuler(eulerDegrees), &Slerp);
}

TweenHandle Tween::Scale(Transform& t, const glm::vec3& to, float seconds) {
    return Make<glm::vec3>(
        t.gameObject(), seconds, [](GameObject& o) { return o.transform().localScale(); },
        [](GameObject& o, const glm::vec3& v) { o.transform().SetLocalScale(v); }, glm::vec3(1.0f), to);
}
TweenHandle Tween::Scale(Transform& t, float to, float seconds) { return Scale(t, glm::vec3(to), seconds); }

TweenHandle Tween::To(GameObject& target, std::function<void(float)> setter, float from, float to, float seconds) {
    return Make<float>(target, seconds, nullptr,
                       [s = std::move(setter)](GameObject&, const float& v) { if (s) s(v); }, from, to);
}
TweenHandle Tween::To(GameObject& target, std::function<void(glm::vec2)> setter, glm::vec2 from, glm::vec2 to,
                      float seconds) {
    return Make<glm::vec2>(target, seconds, nullptr,
                           [s = std::move(setter)](GameObject&, const glm::vec2& v) { if (s) s(v); }, from, to);
}
TweenHandle Tween::To(GameObject& target, std::function<void(glm::vec3)> setter, glm::vec3 from, glm::vec3 to,
                      float seconds) {
    return Make<glm::vec3>(target, seconds, nullptr,
                           [s = std::move(setter)](GameObject&, const glm::vec3& v) { if (s) s(v); }, from, to);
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
int Tween::Kill(Transform& target, bool complete) { return Kill(target.gameObject(), complete); }
int Tween::KillAll(bool complete) { return Scene::Current().GetSystem<TweenSystem>().KillAll(complete); }
bool Tween::IsTweening(GameObject& target) {
    auto* sys = target.scene().FindSystem<TweenSystem>();
    return sys && sys->IsTweening(target.handle());
}

} // namespace engine
