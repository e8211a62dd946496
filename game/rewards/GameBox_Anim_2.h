// The win gift box: drops onto the field after some won levels and, opened, offers the win gift.
#pragma once
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace game {

/// The result panel leaves the next level to this box: it opens itself after autoOpenTime seconds in
/// view (the clock waits while a panel covers the field), or when the player taps it, then offers the
/// win gift; the offer starts the next level as it closes. It wobbles and breathes until opened.
class GameBox_Anim_2 : public engine::Behaviour {
public:
    engine::Weak<engine::GameObject> m_Box_Obj; ///< the visible box, child of this object
    engine::Weak<engine::GameObject> m_Tap_Obj; ///< the "tap" label over the box (a TextLabel3D), optional
    engine::Weak<engine::GameObject> m_Glow_Obj; ///< a glow under the box, optional; pulses with it
    glm::vec3 endPos{0.0f, 3.0f, 0.0f};        ///< local position the visible box drops from
    float rotate = 20;                          ///< wobble angle, degrees
    float rotateTime = 0.25f;                   ///< seconds of one wobble step
    float autoOpenTime = 10;                    ///< seconds in view until it opens by itself
    float tapRadius = 0.8f;                     ///< world units around the box that a tap hits
    float tapHeight = 0.25f;                    ///< height of the centre of that sphere over the ground
    float breathe = 0.06f;                      ///< share by which the box grows at the top of a breath

    /// Places the box at _pos (lifted a little) under the "other" anchor and drops it.
    void Init(glm::vec3 _pos);
    void Update() override;
    /// Opens the gift offer and removes the box; only once. Starts the next level itself only when
    /// the offer cannot open.
    void OnClick_OpenGift_Btn();

private:
    engine::Sequence IDrop();
    bool IsTapped() const;

    float time = 0;
    float shown = 0; ///< seconds since Init, for the breathing and the label's bob (real time)
    bool isCanOpen = false;
    glm::vec3 boxScale{1.0f};
    glm::vec3 glowScale{1.0f};
    glm::vec3 tapPos{0.0f};
};

} // namespace game
