/*
 * Forwards queries and gravity to the current scene's world and keeps the global layer matrix,
 * where bit b of row a says that the two layers meet.
 */
#include "engine/physics/Physics.h"

#include <array>

namespace engine {
namespace {
std::array<uint32_t, 32>& Matrix() {
    static std::array<uint32_t, 32> rows = [] {
        std::array<uint32_t, 32> r;
        r.fill(Layers::All);
        return r;
    }();
    return rows;
}
PhysicsWorld& World() { return Scene::Current().GetSystem<PhysicsWorld>(); }
} // namespace

bool Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask, RaycastHit& out) {
    return World().Raycast(ray, maxDistance, layerMask, out);
}

size_t Physics::OverlapSphere(const glm::vec3& center, float radius, uint32_t layerMask, std::vector<Collider*>& out) {
    return World().OverlapSphere(center, radius, layerMask, out);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerBit(a) || !LayerBit(b)) return;
    auto& m = Matrix();
    // Both rows change because the sweep reads a pair from one side only: ignoring 3 and 5 clears
    // bit 5 in row 3 and bit 3 in row 5.
    if (ignore) {
        m[a] &= ~LayerBit(b);
        m[b] &= ~LayerBit(a);
    } else {
        m[a] |= LayerBit(b);
        m[b] |= LayerBit(a);
    }
}

// A layer outside 0..31 has no bit and an empty mask, so it reads as ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return (LayerCollisionMask(a) & LayerBit(b)) == 0; }

uint32_t Physics::LayerCollisionMask(int layer) { return LayerBit(layer) ? Matrix()[layer] : 0u; }

void Physics::ResetLayerCollisions() { Matrix().fill(Layers::All); }

glm::vec3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const glm::vec3& g) { World().SetGravity(g); }

} // namespace engine
