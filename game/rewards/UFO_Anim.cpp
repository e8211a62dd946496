/*
 * Sweeps the UFO back and forth between startPos and endPos with a gentle bob, then flies it out
 * and destroys it. Init arms it through isAnim; Update stays in the sweep while isShow is set and
 * afterwards heads for an end point. The sweep expects startPos.x to lie below endPos.x.
 */
#include "game/rewards/UFO_Anim.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/Game.h"
#include "game/data/StaticData.h"

#include <cmath>
#include <glm/gtx/norm.hpp>

namespace game {

void UFO_Anim::Init() {
    time = 0;
    isShow = true;
    moveType = 0;
    curRotateY = 0;
    // The sweep starts where the UFO is placed, so it never jumps on its first frame.
    movePos = startPos;
    transform().SetPosition(startPos);
    isAnim = true;
}

void UFO_Anim::Update() {
    if (!isAnim) return;
    const float dt = engine::Time::deltaTime();
    if (isShow) {
        if (moveType == 0) {
            movePos.x += xSpeed * dt;
            // Overshoot is cut back to the end point before turning, so a long frame cannot carry
            // the UFO past it.
            if (movePos.x >= endPos.x) {
                movePos.x = endPos.x;
                moveType = 1;
                curRotateY = 0;
            }
        } else {
            movePos.x -= xSpeed * dt;
            if (movePos.x <= startPos.x) {
                movePos.x = startPos.x;
                moveType = 0;
                curRotateY = 0;
            }
        }
        curRotateY += dt;
        // ySpeed is the height of the bob, not a speed; curRotateY grows by one radian per second,
        // so a full wave would take about 6.28 s.
        movePos.y = startPos.y + std::sin(curRotateY) * ySpeed;
        movePos.z = startPos.z;
        transform().SetPosition(movePos);
        time += dt;
        if (time >= StaticData::UFOGiftShowTime) isShow = false;
        return;
    }
    // Leaves towards the end it was already heading for.
    const glm::vec3 goal = moveType == 0 ? endPos : startPos;
    const glm::vec3 at = transform().position();
    const glm::vec3 to = goal - at;
    const float step = showSpeed * dt;
    // The last step lands exactly on the goal. This also covers a distance of zero, which
    // normalize could not handle.
    transform().SetPosition(glm::length2(to) <= step * step ? goal : at + glm::normalize(to) * step);
    if (glm::length2(goal - transform().position()) < 1e-10f) {
        isAnim = false;
        // While this flag is set and the UFO exists, Game does not count towards the next one.
        if (Game* g = Game::instance) g->isAppearUFO = false;
        scene().Destroy(&gameObject());
    }
}

} // namespace game
