/*
 * Makes an enemy's body hop and sway through its local transform while the enemy's animState is 1,
 * and puts it back at rest in any other state.
 */
#include "content/EnemyBob.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/battle/Enemy.h"
#include "game/battle/Game.h"

#include <cmath>

namespace content {

void EnemyBob::LateUpdate() {
    auto* enemy = gameObject().GetComponentInParent<game::Enemy>();
    if (!enemy) return;
    if (enemy->animState != 1) {
        transform().SetLocalPosition(glm::vec3(0.0f));
        transform().SetLocalEulerAngles(glm::vec3(0.0f));
        return;
    }
    float speed = game::Game::instance ? game::Game::instance->GameSpeed : 1.0f;
    phase_ = std::fmod(phase_ + engine::Time::deltaTime() * speed * stepsPerSecond * enemy->animSpeed, 1.0f);
    float s = std::sin(phase_ * 6.2831853f);
    // The absolute value gives two hops per cycle: at phase_ 0.75 the sine is -1, so the body is
    // at full hopHeight and rolled by -6 degrees.
    transform().SetLocalPosition({0.0f, hopHeight * std::fabs(s), 0.0f});
    transform().SetLocalEulerAngles({0.0f, 0.0f, 6.0f * s});
}

} // namespace content
