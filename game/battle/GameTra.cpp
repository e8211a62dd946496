#include "game/battle/GameTra.h"

#include "engine/core/GameObject.h"

namespace game {

GameTra* GameTra::instance = nullptr;

// Set in Awake as well as on the first frame so that the level flow started before the first frame
// (tests, the bench) finds the anchors.
void GameTra::Awake() { instance = this; }
void GameTra::Start() { instance = this; }
void GameTra::OnDestroy() {
    if (instance == this) instance = nullptr;
}

int GameTra::CountLive(const engine::GameObject* anchor) {
    if (!anchor) return 0;
    int n = 0;
    for (const engine::GameObject* c : anchor->children())
        if (!c->isDestroyed()) ++n;
    return n;
}

} // namespace game
