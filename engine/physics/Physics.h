// Physics manual and static access: include this one header for colliders, bodies, queries, layers.
#pragma once
#include "engine/core/Layers.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {

/// How to use it:
///  - Add a collider (SphereCollider, BoxCollider, CapsuleCollider, PlaneCollider) to an object; set
///    isTrigger for a sensing volume. Add a Rigidbody to an object that physics should move.
///  - Behaviours on the collider's object receive OnTriggerEnter/OnTriggerExit(Collider& other) and
///    OnCollisionEnter(const Collision&) after the physics step (Collision::normal points from the
///    other collider towards this one). The event rules are in PhysicsWorld.h.
///  - Layers come from GameObject::SetLayer(Layers::NameToLayer("Enemy")); masks from
///    Layers::GetMask({"Plane"}). An object's layer outside 0..31 is in no mask.
///  - Queries use the colliders where their transforms are now, not where the last step saw them.
/// All calls below work on the current scene's world (Scene::Current(), which throws engine::Error
/// when there is no scene), except the layer matrix, which is global like the layer names.
class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    /// Nearest hit of the ray within maxDistance on the layers of layerMask (triggers included).
    static bool Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& out);
    /// Nearest hit on any layer, without a length limit.
    static bool Raycast(const Ray& ray, RaycastHit& out) { return Raycast(ray, Infinity, Layers::All, out); }
    /// Every collider of layerMask overlapping the sphere (triggers included), appended to out.
    static size_t OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out);

    /// Pairs of these two layers (the same layer twice allowed) form no contacts and no triggers.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// The layers that `layer` pairs with, as a mask; 0 for a layer outside 0..31.
    static uint32_t LayerCollisionMask(int layer);
    /// Every layer pairs with every layer again (tests start from this).
    static void ResetLayerCollisions();
    /// The bit of a layer in a mask; 0 for a layer outside 0..31.
    static uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& g);
};

} // namespace engine
