// What both beams share: their parts, their record and damage tick, their life timer and their end.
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

class Beam : public engine::Behaviour {
public:
    /// Parts' templates (set in the template): the line, the effect at the muzzle, the effect at the far end.
    const engine::Template* beamLineTemplate = nullptr;
    const engine::Template* beamStartTemplate = nullptr;
    const engine::Template* beamEndTemplate = nullptr;

    const ButtleData* buttleData = nullptr; ///< the shot record (table-owned)
    float attack = 0;             ///< damage per tick
    float curAttack = 0;          ///< damage per tick in use
    float lifeTime = 0;           ///< seconds of battle time
    float life_time = 0;          ///< life timer, seconds of battle time
    float lineWidth = 0.5f;       ///< world units
    float beamScale = 0.5f;       ///< scale of the start and end effects
    float textureScrollSpeed = 8; ///< texture offset per real second
    float textureLengthScale = 8; ///< world units per texture repeat
    float textureOffset = 0;      ///< scrolled by unscaled time; the renderer reads it
    float textureTiling = 1;      ///< beam length / textureLengthScale

    engine::Weak<engine::GameObject> beamStart, beamEnd, beam; ///< created parts
    engine::Weak<engine::GameObject> startObj;                 ///< the launch point
    EnemyRef endObj;                                           ///< the target
    float attackInterval = 0; ///< seconds between damage ticks (the record's speed)
    float attackTime = 0;     ///< battle time since the last tick
    bool isStart = false;     ///< set by Init, cleared when the beam ends

    /// Ends the beam: its parts and the beam object are destroyed.
    virtual void OnDestroyLottomr();

    /// Draws a line part from a to b: its LineRenderer, else the object stretched from a to b.
    static void PlaceLine(engine::GameObject& line, const glm::vec3& a, const glm::vec3& b, float width);

protected:
    /// Creates the three parts under the shots anchor the first time.
    void CreateParts();
    /// Takes the record, the launch point, the target and the damage (the first tick comes on the first
    /// frame); starts the beam.
    void Aim(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, int _turretType);
    /// Puts the parts that exist in place: the line from a to b, the start effect at a facing b, the end
    /// effect at b facing a.
    void PlaceParts(const glm::vec3& a, const glm::vec3& b);
    /// Scrolls the texture by the unscaled frame time.
    void ScrollTexture();
    /// Adds dt to the tick timer; true (and the timer back at 0) when a tick is due.
    bool TickDue(float dt);
    /// Adds dt to the life timer; the beam ends when it runs out.
    void Age(float dt);
};

} // namespace game
