// A straight piercing beam of fixed length: hurts every live enemy inside it at a fixed interval.
#pragma once
#include "game/battle/Beam.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

namespace engine {
class Collider;
}

namespace game {

class Lottomr_2 : public Beam {
public:
    engine::GameObject* m_Collider_Obj = nullptr; ///< capsule trigger along the beam (template part)
    float offset = 2;            ///< added to the turret's range
    float colliderRedius = 0.1f; ///< capsule radius
    glm::vec3 startPos{0.0f}, endPos{0.0f};
    float distance = 0; ///< beam length
    /// Enemies inside the beam, one entry per object, in the order they came in (the order they are
    /// hurt in); endObj is the target it turns with.
    std::map<uint64_t, EnemyRef> enemyList;

    /// A beam of offset + _distance from the launch point toward the target, fixed at its start.
    void Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, float _distance,
              int _turretType);
    /// Ends the beam: the list is forgotten, its parts and the beam object are destroyed.
    void OnDestroyLottomr() override;

    /// Ends with its target; turns with it; ticks every live enemy inside; life timer.
    void Update() override;
    /// An enemy entering or leaving the capsule joins or leaves enemyList.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Draw();
    void Forget(std::map<uint64_t, EnemyRef>::iterator it);
    void Clear();
    static uint64_t Key(engine::ObjectHandle h) { return static_cast<uint64_t>(h.generation) << 32 | h.index; }

    /// A crowd of hundreds walks through the beam: entering and leaving find the entry by its object.
    std::unordered_map<uint64_t, uint64_t> byObject_;
    uint64_t nextOrder_ = 0;
    std::vector<EnemyRef> inside_; ///< the list as the tick found it (a hit may change the list)
};

} // namespace game
