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
    const engine::Template* beamLineTemplate = nullptr;
    const engine::Template* beamStartTemplate = nullptr;
    const engine::Template* beamEndTemplate = nullptr;
    engine::GameObject* m_Collider_Obj = nullptr; ///< capsule trigger along the beam (template part)

    const ButtleData* buttleData = nullptr;
    float attack = 0;
    float curAttack = 0;
    float lifeTime = 0;
    float life_time = 0;
    float lineWidth = 0.5f;
    float beamScale = 0.5f;
    float textureScrollSpeed = 8;
    float textureLengthScale = 8;
    float textureOffset = 0;
    float textureTiling = 1;
    float offset = 2;            ///< added to the turret's range
    float colliderRedius = 0.1f; ///< capsule radius
    glm::vec3 startPos{0.0f}, endPos{0.0f};
    float distance = 0; ///< beam length
    std::vector<EnemyRef> enemyList; ///< enemies inside the beam

    engine::Weak<engine::GameObject> beamStart, beamEnd, beam;
    engine::Weak<engine::GameObject> startObj;
    EnemyRef endObj;
    float attackInterval = 0;
    float attackTime = 0;
    bool isStart = false;

    void Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, float _distance,
              int _turretType);
    void OnDestroyLottomr();

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Draw();
};

} // namespace game
