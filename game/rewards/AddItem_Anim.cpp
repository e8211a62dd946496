/*
 * Plays one reward icon's flight as a single tween sequence. OnAnimInit attaches and places the
 * object, then builds the whole sequence; its completion callback runs OnObjDestroy, so a caller
 * starts the flight once and has no cleanup of its own.
 */
#include "game/rewards/AddItem_Anim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSequence.h"

namespace game {

void AddItem_Anim::OnAnimInit(glm::vec3 startPos, glm::vec3 endPos, engine::GameObject* parent) {
    engine::Random& rnd = engine::Random::Shared();
    float dx = static_cast<float>(rnd.Range(-offset, offset));
    float dy = static_cast<float>(rnd.Range(-offset, offset));
    engine::GameObject& go = gameObject();
    // The parent is set before the position and scale, because both are local values and only mean
    // canvas points relative to that parent.
    if (parent) go.SetParent(parent);
    engine::Transform& t = go.transform();
    t.SetLocalPosition({startPos.x, startPos.y, 0.0f});
    t.SetLocalScale(glm::vec3(0.0f));
    glm::vec3 jump{startPos.x + dx, startPos.y + dy, 0.0f};
    engine::TweenSequence::Create()
        .SetTarget(go)
        .Insert(0, engine::Tween::Scale(t, 1.0f, 0.2f).SetEase(engine::Ease::InQuad))
        .Insert(0, engine::Tween::LocalMove(t, jump, 0.2f).SetEase(engine::Ease::InOutQuad))
        .AppendInterval(0.2f)
        .Append(engine::Tween::LocalMove(t, {endPos.x, endPos.y, 0.0f}, 0.5f).SetEase(engine::Ease::InOutQuad))
        .OnComplete([this] { OnObjDestroy(); });
}

void AddItem_Anim::OnObjDestroy() {
    if (!gameObject().isDestroyed()) scene().Destroy(&gameObject());
}

} // namespace game
