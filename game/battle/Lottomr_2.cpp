#include "game/battle/Lottomr_2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/battle/Game.h"
#include "game/battle/Lottomr.h"
#include "game/battle/Turret.h"
#include "game/data/ConfigData.h"
#include "game/data/StaticData.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {
glm::vec3 FlatDirection(const glm::vec3& from, const glm::vec3& to) {
    glm::vec3 d{to.x - from.x, 0.0f, to.z - from.z};
    float len = glm::length(d);
    return len > 0.00001f ? d / len : glm::vec3(0.0f);
}
} // namespace

void Lottomr_2::Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, float _distance,
                     int _turretType) {
    Lottomr::CreateParts(*this, beamLineTemplate, beamStartTemplate, beamEndTemplate, beamScale, beam, beamStart,
                         beamEnd);
    buttleData = &_data;
    startObj = engine::Weak<engine::GameObject>(_startObj);
    endObj = EnemyRef(_endObj);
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
        m_Collider_Obj->transform().SetLocalPosition({0.0f, 0.0f, distance / 2});
    }
    attack = curAttack = Turret::GetShotAttack(_data, _turretType);
    attackInterval = attackTime = static_cast<float>(_data.speed);
    lifeTime = static_cast<float>(_data.lifeTime);
    life_time = 0;
    enemyList.clear();
    isStart = true;
}

void Lottomr_2::Draw() {
    Lottomr::PlaceParts(beam, beamStart, beamEnd, startPos, endPos, lineWidth);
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
    textureOffset = std::fmod(textureOffset - textureScrollSpeed * engine::Time::unscaledDeltaTime(), 1.0f);

    float dt = Game::instance ? Game::instance->GetDeltaTime() : 0.0f;
    attackTime += dt;
    if (attackTime >= attackInterval) {
        attackTime = 0;
        // Only live enemies are hurt: a dying, despawned or inactive one may still be listed when its
        // exit was not reported, and hurting it again would pay its gold twice.
        std::vector<EnemyRef> inside = enemyList;
        for (const EnemyRef& ref : inside)
            if (Enemy* e = ref.GetAlive()) e->OnHarm(curAttack);
        std::erase_if(enemyList, [](const EnemyRef& r) { return !r.GetAlive(); });
    }
    life_time += dt;
    if (life_time >= lifeTime) OnDestroyLottomr();
}

void Lottomr_2::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    static const int enemyLayer = engine::Layers::NameToLayer(StaticData::Enemy);
    if (obj.layer() != enemyLayer) return;
    Enemy* e = Turret::EnemyOf(&obj);
    if (!e) return;
    EnemyRef ref(e);
    if (std::find(enemyList.begin(), enemyList.end(), ref) == enemyList.end()) enemyList.push_back(ref);
}

void Lottomr_2::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    Enemy* e = Turret::EnemyOf(&obj);
    if (!e) return;
    // Every entry of that object goes, whichever spawn it was; handles compare without a look-up.
    const engine::ObjectHandle h = obj.handle();
    std::erase_if(enemyList, [h](const EnemyRef& r) { return r.enemy.handle() == h; });
}

void Lottomr_2::OnDestroyLottomr() {
    isStart = false;
    enemyList.clear();
    engine::Scene& s = scene();
    for (auto* w : {&beamStart, &beamEnd, &beam})
        if (engine::GameObject* o = w->Get()) s.Destroy(o);
    if (!gameObject().isDestroyed()) s.Destroy(&gameObject());
}

} // namespace game
