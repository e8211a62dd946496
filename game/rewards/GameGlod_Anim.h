// One gold coin dropped by a killed enemy: it bounces on the field, rests, flies to the gold counter
// and credits its gold there.
#pragma once
#include "engine/core/Behaviour.h"

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine

namespace game {

/// Needs a Rigidbody and a solid collider on its object. A coin is credited once, when its flight
/// ends, and then goes back to the pool it came from; a coin that never flies credits nothing.
/// Aligned to a cache line: the frame's update then reads one line of it, the header's.
class alignas(64) GameGlod_Anim : public engine::Behaviour {
    // What the frame update reads first, in the line of the component's header.
    bool isMove = false;
    bool isCollision = false;
    float collision_time = 0;

public:
    float collisionTime = 0.1f;       ///< game seconds of rest after the second collision
    glm::vec3 endPos{0.0f};           ///< world point the coin flies to
    glm::vec3 force{1.5f, 5.0f, 1.5f}; ///< largest push per axis at the drop (impulse)
    uint64_t addGold = 0;             ///< gold the coin carries
    float flyTime = 0.5f;             ///< seconds of the flight

    /// When set, Init takes endPos from it (content points it at the gold counter on the screen).
    static std::function<glm::vec3()> endPosSource;

    /// Launches the coin from _starPos with a random push and spin.
    void Init(uint64_t _addGold, glm::vec3 _starPos);
    void OnCollisionEnter(const engine::Collision& c) override;
    void Update() override;
    /// Starts the flight to endPos (once).
    void OnMove();
    /// True once the coin is flying.
    bool isFlying() const { return isMove; }

private:
    void OnArrive();
    engine::Collider* Collider();
    engine::Rigidbody* Body();
    int collisionNum = 0;
    // Found on the first use and kept (components stay as long as their object): every life of a coin
    // switches both on and off. While absent they are looked for again.
    engine::Collider* collider_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
};

} // namespace game
