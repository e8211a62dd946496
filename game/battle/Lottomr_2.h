// A straight piercing beam of fixed length: hurts every live enemy inside it at a fixed interval.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"
#include "game/battle/Enemy.h"

#include <glm/glm.hpp>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace game {

struct ButtleData;

class Lottomr_2 : public engine::Behaviour {
public:
    /// Parts' templates (set in the template): the line, the effect at the muzzle, the effect at its far end.
    const engine::Template* beamLineTemplate = nullptr;
    const engine::Template* beamStartTemplate = nullptr;
    const engine::Template* beamEndTemplate = nullptr;
    engine::GameObject* m_Collider_Obj = nullptr; ///< capsule trigger along the beam (template part)

    const ButtleData* buttleData = nullptr; ///< the shot record (table-owned)
    float attack = 0;             ///< damage per tick to each enemy inside
    float curAttack = 0; ///< damage per tick in use
    float lifeTime = 0;           ///< seconds of battle time
    float life_time = 0; ///< life timer, seconds of battle time
    float lineWidth = 0.5f;       ///< world units
    float beamScale = 0.5f;       ///< scale of the start and end effects
    float textureScrollSpeed = 8; ///< texture offset per real second
    float textureLengthScale = 8; ///< world units per texture repeat
    float textureOffset = 0;      ///< the renderer reads it
    float textureTiling = 1;      ///< beam length / textureLengthScale
    float offset = 2;            ///< added to the turret's range
    float colliderRedius = 0.1f; ///< capsule radius
    glm::vec3 startPos{0.0f}, endPos{0.0f};
    float distance = 0; ///< beam length
    std::vector<EnemyRef> enemyList; ///< enemies inside the beam

    engine::Weak<engine::GameObject> beamStart, beamEnd, beam; ///< created parts
    engine::Weak<engine::GameObject> startObj;                 ///< the launch point
    EnemyRef endObj;                                           ///< the target the beam turns with
    float attackInterval = 0; ///< seconds between ticks (the record's speed)
    float attackTime = 0; ///< battle time since the last tick
    bool isStart = false;     ///< set by Init, cleared when the beam ends

    /// A beam of offset + _distance from the launch point toward the target, fixed at its start.
    void Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, float _distance,
              int _turretType);
    /// Ends the beam: its parts and the beam object are destroyed.
    void OnDestroyLottomr();

    /// Ends with its target; turns with it; ticks every live enemy inside; life timer.
    void Update() override;
    /// An enemy entering or leaving the capsule joins or leaves enemyList.
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Draw();
};

} // namespace game
