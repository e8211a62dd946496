// A beam locked onto one enemy: hurts it at a fixed interval until it dies or the beam's life ends.
#pragma once
#include "game/battle/Beam.h"

namespace game {

class Lottomr : public Beam {
public:
    /// Locks the beam from the launch point onto the enemy; the first tick comes on the first frame.
    void Init(engine::GameObject* _startObj, Enemy* _endObj, const ButtleData& _data, int _turretType);

    /// Ends when the target is gone, inactive or dying; redraws; ticks; life timer.
    void Update() override;
};

} // namespace game
