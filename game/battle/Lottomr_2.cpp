#include "game/battle/Lottomr_2.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/Game.h"
#include "game/battle/Turret.h"

#include <algorithm>
#include <iterator>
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
        m_Collider_Obj->transform().SetLocalPosition({0.0f, 0.0f, distance / 2});
    }
    Clear();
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
        for (const auto& [order, ref] : enemyList) inside_.push_back(ref);
        for (const EnemyRef& ref : inside_)
            if (Enemy* e = ref.GetAlive()) e->OnHarm(curAttack);
        for (auto it = enemyList.begin(); it != enemyList.end();) {
            auto next = std::next(it);
            if (!it->second.GetAlive()) Forget(it);
            it = next;
        }
    }
    Age(dt);
}

void Lottomr_2::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.layer() != BattleLayers::Enemy()) return;
    Enemy* e = Turret::EnemyOf(&obj);
    if (!e) return;
    EnemyRef ref(e);
    const uint64_t key = Key(ref.enemy.handle());
    if (auto found = byObject_.find(key); found != byObject_.end()) {
        auto it = enemyList.find(found->second);
        if (it != enemyList.end() && it->second == ref) return;
        // An earlier spawn of the same object whose exit went unreported: it hurts nobody any more.
        if (it != enemyList.end()) enemyList.erase(it);
        byObject_.erase(found);
    }
    enemyList.emplace(nextOrder_, ref);
    byObject_.emplace(key, nextOrder_);
    ++nextOrder_;
}

void Lottomr_2::Forget(std::map<uint64_t, EnemyRef>::iterator it) {
    byObject_.erase(Key(it->second.enemy.handle()));
    enemyList.erase(it);
}

void Lottomr_2::Clear() {
    enemyList.clear();
    byObject_.clear();
}

void Lottomr_2::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    Enemy* e = Turret::EnemyOf(&obj);
    if (!e) return;
    // The object's entry goes, whichever spawn it was.
    auto found = byObject_.find(Key(obj.handle()));
    if (found == byObject_.end()) return;
    enemyList.erase(found->second);
    byObject_.erase(found);
}

void Lottomr_2::OnDestroyLottomr() {
    Clear();
    Beam::OnDestroyLottomr();
}

} // namespace game
