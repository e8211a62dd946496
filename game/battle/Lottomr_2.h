// A straight piercing beam of fixed length: hurts every live enemy inside it at a fixed interval.
#pragma once
#include "game/battle/Beam.h"
#include "game/battle/BeamCrowd.h"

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
    BeamCrowd enemyList;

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

    std::vector<EnemyRef> inside_; ///< the list as the tick found it (a hit may change the list)
};

} // namespace game
