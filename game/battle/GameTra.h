// The scene anchors under which every dynamic object of the field is placed.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

/// Scene singleton; every field is an anchor object set by the scene builder before the first frame.
class GameTra : public engine::Behaviour {
public:
    /// The single instance (set on creation and again on the first frame); nullptr when none.
    static GameTra* instance;
    engine::GameObject* m_Turret_Tra = nullptr;     ///< board slots (Compound_Item) as direct children
    engine::GameObject* m_Box_Tra = nullptr;        ///< not used by code
    engine::GameObject* m_Wall_Tra = nullptr;       ///< not used by code
    engine::GameObject* m_Other_Tra = nullptr;      ///< gold drops, gift boxes, the UFO
    engine::GameObject* m_Enemy_Tra = nullptr;      ///< living enemies; the win test counts them
    engine::GameObject* m_DeathEnemy_Tra = nullptr; ///< dying and despawned enemies
    engine::GameObject* m_Bullet_Tra = nullptr;     ///< shots in flight
    engine::GameObject* m_Effect_Tra = nullptr;     ///< muzzle and impact effects

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Children of the anchor that are not marked for destruction.
    static int CountLive(const engine::GameObject* anchor);
};

} // namespace game
