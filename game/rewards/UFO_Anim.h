// The flying gift: sweeps to and fro across the sky, bobbing, for UFOGiftShowTime seconds, then leaves
// by the end it is heading for. A tap on it (the board's tap path, layer "UFO") catches it.
#pragma once
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace game {

class UFO_Anim : public engine::Behaviour {
public:
    glm::vec3 startPos{-7.5f, 4.5f, -1.0f}; ///< one end of the sweep, where it comes in
    glm::vec3 endPos{7.5f, 4.5f, -1.0f};    ///< the other end
    float ySpeed = 1;    ///< height of the bobbing
    float xSpeed = 1;    ///< sweep speed, units per second
    float showSpeed = 10; ///< speed when it leaves, units per second

    /// Starts the sweep at startPos.
    void Init();
    void Update() override;

    /// 0 sweeping towards endPos, 1 back towards startPos.
    int GetMoveType() const { return moveType; }
    /// False once its time is up and it is leaving.
    bool IsShow() const { return isShow; }
    /// Seconds since it appeared.
    float GetTime() const { return time; }

private:
    int moveType = 0;
    float curRotateY = 0;
    glm::vec3 movePos{0.0f};
    float time = 0;
    bool isAnim = false;
    bool isShow = false;
};

} // namespace game
