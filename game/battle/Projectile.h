// What bullets and shells share: their effects, their record and damage, their life timer, the impact.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

struct ButtleData;

class Projectile : public engine::Behaviour {
public:
    enum class ShotState { Start = 0, Move = 1, Collider = 2, Die = 3 };

    /// Effect templates (set in the template; nullptr shows none).
    const engine::Template* impactParticle = nullptr;
    const engine::Template* projectileParticle = nullptr;
    const engine::Template* muzzleParticle = nullptr;
    float impactScale = 1;
    float projectileScale = 0.5f;
    float muzzleScale = 0.5f;

    const ButtleData* buttleData = nullptr; ///< the shot record (table-owned)
    float speed = 0;     ///< from the record
    float attack = 0;    ///< damage per hit
    float lifeTime = 0;  ///< seconds of battle time
    float life_time = 0; ///< life timer, seconds of battle time

    /// First frame: the trail (a child at the centre, scaled projectileScale) and the muzzle flash where
    /// the shot stands, under the effects anchor, gone after 1.5 s.
    void Start() override;

protected:
    /// The impact effect where the shot stands under anchor, turned from up to normal when that is not
    /// zero, removed after seconds.
    void SpawnImpact(engine::GameObject* anchor, const glm::vec3& normal, float seconds);
    /// Removes the trail, if there is one.
    void DropTrail();

private:
    engine::Weak<engine::GameObject> trail_;
};

} // namespace game
