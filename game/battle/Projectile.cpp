/*
 * Gives a shot its trail and muzzle flash on the first frame, and offers derived shots the impact
 * effect and the removal of the trail. The trail is a child of the shot and moves with it, while
 * flash and impact hang under other objects and remove themselves by a timed destroy.
 */
#include "game/battle/Projectile.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/GameTra.h"

#include <glm/gtx/quaternion.hpp>

namespace game {

void Projectile::Start() {
    if (projectileParticle) {
        engine::GameObject& t = scene().Instantiate(*projectileParticle, &gameObject());
        t.transform().SetLocalPosition(glm::vec3(0.0f));
        t.transform().SetLocalScale(glm::vec3(projectileScale));
        trail_ = engine::Weak<engine::GameObject>(&t);
    }
    if (muzzleParticle) {
        GameTra* tra = GameTra::instance;
        engine::GameObject& fx = scene().Instantiate(*muzzleParticle, tra ? tra->m_Effect_Tra : nullptr);
        fx.transform().SetPosition(transform().position());
        fx.transform().SetRotation(transform().rotation());
        fx.transform().SetLocalScale(glm::vec3(muzzleScale));
        scene().Destroy(&fx, 1.5f);
    }
}

void Projectile::SpawnImpact(engine::GameObject* anchor, const glm::vec3& normal, float seconds) {
    if (!impactParticle) return;
    engine::GameObject& fx = scene().Instantiate(*impactParticle, anchor);
    fx.transform().SetPosition(transform().position());
    // A zero normal has no direction to normalize, so the effect then keeps the rotation it was
    // instantiated with.
    if (glm::length(normal) > 0.00001f)
        fx.transform().SetRotation(glm::rotation(glm::vec3(0, 1, 0), glm::normalize(normal)));
    fx.transform().SetLocalScale(glm::vec3(impactScale));
    scene().Destroy(&fx, seconds);
}

void Projectile::DropTrail() {
    // The weak handle reads as null once the trail is gone, so there is nothing to destroy then.
    if (engine::GameObject* t = trail_.Get()) scene().Destroy(t);
}

} // namespace game
