// One flying reward icon: pops up, jumps aside, then flies to its counter and is removed.
#pragma once
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace game {

/// Positions are canvas points; the icon's parent must be an interface element whose origin is the
/// canvas origin. The flight lasts 0.9 s.
class AddItem_Anim : public engine::Behaviour {
public:
    /// Starts the flight: scale 0 -> 1 and a sideways jump of up to `offset` in 0.2 s, a 0.2 s pause,
    /// then 0.5 s to endPos, where OnObjDestroy removes it.
    void OnAnimInit(glm::vec3 startPos, glm::vec3 endPos, engine::GameObject* parent);
    /// Removes the icon.
    void OnObjDestroy();

private:
    int offset = 200; ///< largest sideways jump, canvas units
};

} // namespace game
