// The dying enemies' move down to their death height, all of them stepped in one pass each frame.
#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

/// Reached through Scene::GetSystem<EnemySinks>(). A move goes in a straight line on scaled time from
/// the local position its object has at its first step to an end, and lands on the end once its time
/// is up: the arithmetic of a linear local-move tween, step for step, without a timeline node each
/// (dozens of enemies die every second, and each sinks for a second). Moves keep the order they
/// were started in.
class EnemySinks : public engine::SceneSystem {
public:
    explicit EnemySinks(engine::Scene& scene) : scene_(scene) {}

    /// Moves the object's local position to `to` over `seconds` (0 or less: to `to` at the next step);
    /// a move of the object still running ends first.
    void Start(engine::GameObject& obj, const glm::vec3& to, float seconds);
    /// Ends the object's move where it stands; nothing when it has none.
    void Stop(const engine::GameObject& obj);
    /// Whether a move of the object is running.
    bool IsMoving(const engine::GameObject& obj) const;

    void Advance(const engine::TimeState& t) override;
    void ObjectGone(const engine::GameObject& obj) override;

private:
    struct Move {
        engine::Transform* t = nullptr; ///< nullptr once ended (the entry leaves at the next step)
        engine::ObjectHandle h{};
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
        double elapsed = 0;
        double length = 0;
        bool started = false; ///< from is taken
    };
    /// The running move of the handle's object, or nullptr.
    Move* Find(engine::ObjectHandle h);
    /// Marks by object slot which slots have a running move, so that a despawn without one (most:
    /// the move ended a second before) searches nothing.
    bool Listed(engine::ObjectHandle h) const { return h.index < listed_.size() && listed_[h.index] != 0; }

    engine::Scene& scene_;
    std::vector<Move> moves_;
    std::vector<uint8_t> listed_; ///< by object slot: running moves of that slot's objects
};

} // namespace game
