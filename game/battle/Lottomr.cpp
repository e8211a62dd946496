/*
 * Redraws a beam between its launch object and one enemy on each running frame, and ends it once
 * either is lost.
 */
#include "game/battle/Lottomr.h"

#include "engine/core/GameObject.h"
#include "game/battle/Game.h"

namespace game {

void Lottomr::Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, int _turretType) {
    CreateParts();
    Aim(_startObj, _endObj, _data, _turretType);
}

void Lottomr::Update() {
    if (!isStart) return;
    Enemy* target = endObj.GetAlive();
    engine::GameObject* from = startObj.Get();
    if (!target || !from) {
        OnDestroyLottomr();
        return;
    }
    glm::vec3 a = from->transform().position();
    glm::vec3 t = target->transform().position();
    // The beam stops 0.4 short of the enemy along z: an enemy at z 5 gives an end at 4.6.
    glm::vec3 b{t.x, t.y, t.z - 0.4f};
    PlaceParts(a, b);
    textureTiling = glm::length(b - a) / textureLengthScale;
    ScrollTexture();

    // A stopped battle gives 0 here, so the beam is still drawn but gains no time.
    float dt = Game::instance ? Game::instance->GetDeltaTime() : 0.0f;
    if (TickDue(dt)) target->OnHarm(curAttack);
    Age(dt);
}

} // namespace game
