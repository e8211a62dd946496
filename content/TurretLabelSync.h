// Copies a turret's level text into the label drawn over it.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class TextLabel3D;
}
namespace game {
class Turret;
}

namespace content {

/// On the turret's label object (a child of the turret).
class TurretLabelSync : public engine::Behaviour {
public:
    void Start() override;
    void LateUpdate() override;

private:
    // Both belong to the turret template this label is part of, so they live exactly as long.
    game::Turret* turret_ = nullptr;
    engine::TextLabel3D* label_ = nullptr;
};

} // namespace content
