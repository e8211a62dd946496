#include "game/rewards/GameGlod_Anim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/battle/Game.h"
#include "game/battle/ObjPool.h"
#include "game/data/SafeMath.h"
#include "game/data/StaticData.h"
#include "game/data/UserData.h"
#include "game/rewards/GameAward.h"

namespace game {

std::function<glm::vec3()> GameGlod_Anim::endPosSource;

void GameGlod_Anim::Init(uint64_t _addGold, glm::vec3 _starPos) {
    // Pooled instances come back with the state of their last life.
    addGold = _addGold;
    collision_time = 0;
    collisionNum = 0;
    isCollision = false;
    isMove = false;
    SetUpdatePaused(false);
    if (endPosSource) endPos = endPosSource();
    if (auto* c = Collider()) c->SetEnabled(true);
    transform().SetPosition(_starPos);
    engine::Random& rnd = engine::Random::Shared();
    if (auto* body = Body()) {
        body->SetEnabled(true);
        body->isKinematic = false;
        body->velocity = glm::vec3(0.0f);
        body->AddForce({rnd.Range(-force.x, force.x), rnd.Range(0.5f * force.y, force.y), rnd.Range(-force.z, force.z)});
        body->angularVelocity = {rnd.Range(1.0f, 6.0f), 0.0f, rnd.Range(1.0f, 6.0f)};
    }
}

engine::Collider* GameGlod_Anim::Collider() {
    if (!collider_) collider_ = gameObject().GetComponent<engine::Collider>();
    return collider_;
}

engine::Rigidbody* GameGlod_Anim::Body() {
    if (!body_) body_ = gameObject().GetComponent<engine::Rigidbody>();
    return body_;
}

void GameGlod_Anim::OnCollisionEnter(const engine::Collision&) {
    if (isMove) return;
    ++collisionNum;
    if (collisionNum >= 2) {
        isCollision = true;
        collision_time = 0;
    }
}

void GameGlod_Anim::Update() {
    if (isMove) return;
    if (transform().position().y < -1.0f) {
        OnMove();
        return;
    }
    if (!isCollision) return;
    float speed = Game::instance ? Game::instance->GameSpeed : 1.0f;
    collision_time += engine::Time::deltaTime() * speed;
    if (collision_time >= collisionTime) OnMove();
}

void GameGlod_Anim::OnMove() {
    if (isMove) return;
    isMove = true;
    SetUpdatePaused(true); // the flight is the tween's
    if (auto* body = Body()) {
        body->velocity = glm::vec3(0.0f);
        body->angularVelocity = glm::vec3(0.0f);
        body->isKinematic = true;
        body->SetEnabled(false);
    }
    // In flight the coin touches nothing: body and collider leave the physics world, which spares
    // them every step's integration and tests.
    if (auto* c = Collider()) c->SetEnabled(false);
    engine::Tween::Move(transform(), endPos, flyTime).SetEase(engine::Ease::InQuad).OnComplete([this] { OnArrive(); });
}

void GameGlod_Anim::OnArrive() {
    uint64_t f = UserData::IsFestivalMode() ? static_cast<uint64_t>(StaticData::festivalGoldVar) : 1u;
    uint64_t gold = SafeMath::SatMul(addGold, f);
    addGold = 0;
    GameAward::AddGoldThroughBar(gold);
    if (gameObject().isDestroyed()) return;
    // Coins come from the pool and go back to it; one made some other way is simply removed.
    ObjPool* pool = ObjPool::instance;
    if (pool && pool->spawnPool && pool->spawnPool->IsSpawned(&gameObject()))
        pool->spawnPool->Despawn(&gameObject()); // what OnDespawn does with a spawned instance
    else
        scene().Destroy(&gameObject());
}

} // namespace game
