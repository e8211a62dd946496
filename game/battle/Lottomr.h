// A beam locked onto one enemy: hurts it at a fixed interval until it dies or the beam's life ends.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/resources/Resources.h"
#include "game/battle/Enemy.h"

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

struct ButtleData;

class Lottomr : public engine::Behaviour {
public:
    /// Parts' templates (set in the template): the line, the effect at the muzzle, the effect on the target.
    const engine::Template* beamLineTemplate = nullptr;
    const engine::Template* beamStartTemplate = nullptr;
    const engine::Template* beamEndTemplate = nullptr;

    const ButtleData* buttleData = nullptr; ///< the shot record (table-owned)
    float attack = 0;             ///< damage per tick
    float curAttack = 0;          ///< damage per tick in use
    float lifeTime = 0;           ///< seconds of battle time
    float life_time = 0; ///< life timer, seconds of battle time
    float lineWidth = 0.5f;       ///< world units
    float beamScale = 0.5f;       ///< scale of the start and end effects
    float textureScrollSpeed = 8; ///< texture offset per real second
    float textureLengthScale = 8; ///< world units per texture repeat
    float textureOffset = 0; ///< scrolled by unscaled time; the renderer reads it
    float textureTiling = 1; ///< beam length / textureLengthScale

    engine::Weak<engine::GameObject> beamStart, beamEnd, beam; ///< created parts
    engine::Weak<engine::GameObject> startObj;                 ///< the launch point
    EnemyRef endObj;                                           ///< the target
    float attackInterval = 0; ///< seconds between damage ticks (the record's speed)
    float attackTime = 0; ///< battle time since the last tick
    bool isStart = false; ///< set by Init, cleared when the beam ends

    /// Locks the beam from the launch point onto the enemy; the first tick comes on the first frame.
    void Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, int _turretType);
    /// Ends the beam: its parts and the beam object are destroyed.
    void OnDestroyLottomr();

    /// Ends when the target is gone, inactive or dying; redraws; ticks; life timer.
    void Update() override;

    /// Draws a line part from a to b: its LineRenderer, else the object stretched from a to b.
    static void PlaceLine(engine::GameObject& line, const glm::vec3& a, const glm::vec3& b, float width);
    /// Puts the parts that exist in place: the line from a to b, the start effect at a facing b, the end
    /// effect at b facing a.
    static void PlaceParts(const engine::Weak<engine::GameObject>& beam, const engine::Weak<engine::GameObject>& beamStart,
                           const engine::Weak<engine::GameObject>& beamEnd, const glm::vec3& a, const glm::vec3& b,
                           float width);
    /// Creates the three parts under the shots anchor the first time.
    static void CreateParts(engine::Behaviour& owner, const engine::Template* line, const engine::Template* start,
                            const engine::Template* end, float beamScale, engine::Weak<engine::GameObject>& beam,
                            engine::Weak<engine::GameObject>& beamStart, engine::Weak<engine::GameObject>& beamEnd);
};

} // namespace game
