// The win gift box: drops onto the field after some won levels and, opened, offers the win gift.
#pragma once
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

namespace game {

/// The result panel leaves the next level to this box: it opens itself after autoOpenTime seconds, or
/// when the player taps it, then offers the win gift; the offer starts the next level as it closes.
class GameBox_Anim_2 : public engine::Behaviour {
public:
    engine::Weak<engine::GameObject> m_Box_Obj; ///< the visible box, child of this object
    glm::vec3 endPos{0.0f, 3.0f, 0.0f};        ///< local position the visible box drops from
    float rotate = 20;                          ///< wobble angle, degrees
    float rotateTime = 0.25f;                   ///< seconds of one wobble step
    float autoOpenTime = 10;                    ///< seconds until it opens by itself
    float tapRadius = 0.8f;                     ///< world units around the box that a tap hits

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
    bool isCanOpen = false;
};

} // namespace game
