// Marks a box object of the field.
#pragma once
#include "engine/core/Behaviour.h"

namespace game {

/// No fields and no behaviour.
class Box_Cube : public engine::Behaviour {};

} // namespace game
