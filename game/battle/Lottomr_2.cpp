/*
 * Lays a beam of set length from a fixed start point and swings it toward its target on each
 * running frame. The trigger callbacks keep the list of enemies inside, and Update hurts those
 * still alive when a tick falls due. The target steers the beam and ends it by dying, but it is
 * hurt only while it is in that list.
 */
#include "game/battle/Lottomr_2.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/Game.h"
#include "game/battle/Turret.h"

#include <cmath>

namespace game {

namespace {
// Height is ignored: from (0, 0, 0) to (3, 9, 4) the length is 5 and the result (0.6, 0, 0.8).
// Points that nearly coincide give a zero vector instead of a division by zero.
glm::vec3 FlatDirection(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    float len = glm::length(d);
    return len > 0.00001f ? d / len : glm::vec3(0.0f);
}
} // namespace

void Lottomr_2::Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, float _distance,
                     int _turretType) {
    CreateParts();
    distance = offset + _distance;
    startPos = _startObj ? _startObj->transform().position() : transform().position();
    glm::vec3 dir = _endObj ? FlatDirection(startPos, _endObj->transform().position()) : glm::vec3(0.0f);
    endPos = {startPos.x + dir.x * distance, 0.5f, startPos.z + dir.z * distance};
    Draw();
    if (m_Collider_Obj) {
        if (auto* capsule = m_Collider_Obj->GetComponent<engine::CapsuleCollider>()) {
            capsule->radius = colliderRedius;
            capsule->height = distance;
        }
        // The capsule is centred halfway along the beam: with offset 2 and range 5, distance is 7
        // and the centre lies at z 3.5.
        m_Collider_Obj->transform().SetLocalPosition({0.0f, 0.0f, distance / 2});
    }
    enemyList.clear();
    Aim(_startObj, _endObj, _data, _turretType);
}

void Lottomr_2::Draw() {
    PlaceParts(startPos, endPos);
    textureTiling = distance / textureLengthScale;
}

void Lottomr_2::Update() {
    if (!isStart) return;
    Enemy* target = endObj.GetAlive();
    if (!target) {
        OnDestroyLottomr();
        return;
    }
    glm::vec3 t = target->transform().position();
    transform().LookAt({t.x, 0.5f, t.z});
    engine::GameObject* from = startObj.Get();
    glm::vec3 dir = FlatDirection(from ? from->transform().position() : startPos, t);
    endPos = {startPos.x + dir.x * distance, 0.5f, startPos.z + dir.z * distance};
    Draw();
    ScrollTexture();

    float dt = Game::instance ? Game::instance->GetDeltaTime() : 0.0f;
    if (TickDue(dt)) {
        // Only live enemies are hurt: a dying, despawned or inactive one may still be listed when its
        // exit was not reported, and hurting it again would pay its gold twice.
        inside_.clear();
        enemyList.ForEach([this](const EnemyRef& ref) { inside_.push_back(ref); });
        for (const EnemyRef& ref : inside_)
            if (Enemy* e = ref.GetAlive()) e->OnHarm(curAttack);
        // Runs after the hits, so enemies this tick killed are dropped too, without waiting for an
        // exit.
        enemyList.DropIf([](const EnemyRef& ref) { return !ref.GetAlive(); });
    }
    Age(dt);
}

void Lottomr_2::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.layer() != BattleLayers::Enemy()) return;
    if (Enemy* e = Turret::EnemyOf(&obj)) enemyList.Enter(EnemyRef(e));
}

void Lottomr_2::OnTriggerExit(engine::Collider& other) {
    // Unlike on entry, the layer is not tested, so an enemy whose layer changed while inside still
    // leaves the list.
    engine::GameObject& obj = other.gameObject();
    if (!Turret::EnemyOf(&obj)) return;
    // The object's entry goes, whichever spawn it was.
    enemyList.Exit(obj.handle());
}

void Lottomr_2::OnDestroyLottomr() {
    enemyList.clear();
    Beam::OnDestroyLottomr();
}

} // namespace game
