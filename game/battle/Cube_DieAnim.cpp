/*
 * Adds up frame time and destroys its own object at dieTime.
 */
#include "game/battle/Cube_DieAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace game {

void Cube_DieAnim::Update() {
    // time_ stays past dieTime, so a further update would call Destroy again.
    if (gameObject().isDestroyed()) return;
    time_ += engine::Time::deltaTime();
    if (time_ >= dieTime) scene().Destroy(&gameObject());
}

} // namespace game
