/*
 * Creates the trail and muzzle flash for a shot passed in by reference; the caller keeps the
 * returned weak handle, because the trail has no timer here, whereas the flash is destroyed by its
 * own.
 */
#include "game/battle/ShotEffects.h"

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/battle/GameTra.h"

namespace game {

engine::Weak<engine::GameObject> StartShotEffects(engine::Behaviour& shot, const engine::Template* trail,
                                                  float trailScale, const engine::Template* muzzle,
                                                  float muzzleScale) {
    engine::Weak<engine::GameObject> kept;
    if (trail) {
        engine::GameObject& t = shot.scene().Instantiate(*trail, &shot.gameObject());
        t.transform().SetLocalPosition(glm::vec3(0.0f));
        t.transform().SetLocalScale(glm::vec3(trailScale));
        kept = engine::Weak<engine::GameObject>(&t);
    }
    if (muzzle) {
        GameTra* tra = GameTra::instance;
        engine::GameObject& fx = shot.scene().Instantiate(*muzzle, tra ? tra->m_Effect_Tra : nullptr);
        // World position and rotation are copied once, after parenting to the anchor, so the flash
        // stays where the shot began instead of following it.
        fx.transform().SetPosition(shot.transform().position());
        fx.transform().SetRotation(shot.transform().rotation());
        fx.transform().SetLocalScale(glm::vec3(muzzleScale));
        shot.scene().Destroy(&fx, 1.5f);
    }
    return kept;
}

} // namespace game
