// Marks the player's object with the player tag and physics layer.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

class Player : public engine::Behaviour {
public:
    /// Set on the first frame; read by nothing else.
    static Player* instance;
    void Start() override;
    void OnDestroy() override;
};

} // namespace game
