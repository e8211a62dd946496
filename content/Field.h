// The battle field: the scene a level is played in, and the templates of everything it spawns.
#pragma once

namespace engine {
class GameObject;
class Scene;
} // namespace engine

namespace content {

/// Paths of the field's own templates (the tables name the enemy, turret and shot templates).
struct FieldTemplates {
    static constexpr const char* GoldDrop = "Prefabs/Other/GoldDrop";
    static constexpr const char* SuccessGift = "Prefabs/Other/SuccessGift";
    static constexpr const char* GiftBox_0 = "Prefabs/Other/GiftBox";
    static constexpr const char* GiftBox_1 = "Prefabs/Other/BigGiftBox";
    static constexpr const char* UFO = "Prefabs/Other/UFO";
    static constexpr const char* CritEffect = "Prefabs/Effect/Crit";
    static constexpr const char* Muzzle = "Prefabs/Effect/Muzzle";
    static constexpr const char* Impact = "Prefabs/Effect/Impact";
    static constexpr const char* ShellImpact = "Prefabs/Effect/ShellImpact";
    static constexpr const char* Trail = "Prefabs/Effect/Trail";
};

/// What BuildField made, for the callers that place more things.
struct FieldObjects {
    engine::GameObject* game = nullptr;    ///< carries Game
    engine::GameObject* spawner = nullptr; ///< carries CreateEnemy
    engine::GameObject* pool = nullptr;    ///< carries ObjPool
    engine::GameObject* anchors = nullptr; ///< carries GameTra
    engine::GameObject* camera = nullptr;
};

class Field {
public:
    /// Layers: "Plane", "Wall", "Player", "Enemy" and the field's "Shot", "Search" and "Coin"; shots,
    /// search spheres and coins pair only with what they act on, enemies never with each other.
    static void SetupLayers();
    /// Registers every template the loaded tables name (enemies, turrets with one launch point per
    /// bulletList entry, shots by the attack type of the turrets that fire them) and the field's own.
    /// Needs the tables loaded; safe to call again.
    static void RegisterTemplates();
    /// Builds the field into the scene: controller, spawner, pool, anchors, ground, wall, the board of
    /// 5 attack slots (z -7.2) and 10 reserve slots (z -8.4, -9.6), camera. Calls SetupLayers and
    /// RegisterTemplates. The controller starts the normal mode 0.5 s after the first frame.
    static FieldObjects Build(engine::Scene& scene);

    static constexpr float kSlotPitch = 1.2f;
    static constexpr int kAttackSlots = 5;
    static constexpr int kSlotCount = 15;
};

} // namespace content
