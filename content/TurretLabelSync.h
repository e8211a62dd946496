// Copies a turret's level text into the label drawn over it.
#pragma once
#include "engine/core/Behaviour.h"

namespace content {

/// On the turret's label object (a child of the turret).
class TurretLabelSync : public engine::Behaviour {
public:
    void LateUpdate() override;
};

} // namespace content
