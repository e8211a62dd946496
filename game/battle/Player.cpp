/*
 * Tags the player's object, puts it on the physics layer of the same name and publishes it through
 * a static pointer.
 */
#include "game/battle/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "game/data/StaticData.h"

namespace game {

Player* Player::instance = nullptr;

void Player::Start() {
    instance = this;
    gameObject().SetTag(StaticData::Player);
    gameObject().SetLayer(engine::Layers::NameToLayer(StaticData::Player));
}

void Player::OnDestroy() {
    // A newer Player may hold the pointer by now, so only its current holder clears it.
    if (instance == this) instance = nullptr;
}

} // namespace game
