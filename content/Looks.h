// How the field's objects look: meshes, lines and labels added to objects the field builder made.
// Kept apart from the physics side so that no file needs both engines' headers.
#pragma once
#include <cstdint>

namespace engine {
class GameObject;
}

namespace content {

struct TurretLook;

/// Palette and shapes of the field, drawn from primitives.
class Looks {
public:
    /// Off: no meshes are added (headless runs that nobody watches); cameras and labels still are.
    static void SetEnabled(bool on);
    static bool enabled();
    static void Ground(engine::GameObject& obj, float width, float depth);
    static void Wall(engine::GameObject& obj, float width, float height, float depth);
    /// A slot plate; attack slots are warmer.
    static void Slot(engine::GameObject& obj, bool attack);
    /// A highlight part (ring or glow) shown while a turret is dragged over the slot.
    static void Highlight(engine::GameObject& obj, int part);
    /// Body of an enemy kind: colour and shape vary with the id; bosses are bigger and crowned.
    static void EnemyBody(engine::GameObject& obj, int enemyId, bool boss, float radius);
    /// The bar under `bar`: background and fill (fill pivot at the left end).
    static void HealthBar(engine::GameObject& slider, engine::GameObject& fill);
    /// Base on the turret root and the gun with its barrels, as the turret's look says.
    static void TurretBase(engine::GameObject& obj, const TurretLook& look);
    static void TurretGun(engine::GameObject& gun, const TurretLook& look);
    /// A label that shows the turret's level text.
    static void TurretLabel(engine::GameObject& label);
    /// Shots and effects.
    static void Bullet(engine::GameObject& obj, int level);
    static void Shell(engine::GameObject& obj, int level);
    static void BeamLine(engine::GameObject& obj, bool piercing, int level);
    static void BeamEnd(engine::GameObject& obj, bool piercing);
    static void Trail(engine::GameObject& obj);
    static void Muzzle(engine::GameObject& obj);
    static void Impact(engine::GameObject& obj, bool big);
    static void Crit(engine::GameObject& obj);
    static void Coin(engine::GameObject& obj);
    /// A wrapped box with a bow: kind 0 red (turret box), 1 the big violet one, 2 the bright pink win box.
    static void GiftBox(engine::GameObject& obj, int kind);
    /// A golden glow on the ground under a gift that waits for a tap.
    static void GiftGlow(engine::GameObject& obj);
    /// A large bright label over a gift (the text is set by its behaviour).
    static void TapLabel(engine::GameObject& label);
    /// The flying saucer with a gift hanging under it.
    static void UFO(engine::GameObject& obj);
    /// The main camera on the object (vertical field of view in degrees).
    static void Camera(engine::GameObject& obj, float fieldOfView);
};

} // namespace content
