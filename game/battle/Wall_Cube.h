// Marks the wall geometry of the field.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

/// No fields and no behaviour: the wall is scene geometry on the "Wall" layer.
class Wall_Cube : public engine::Behaviour {};

} // namespace game
