// The small health bar over an ordinary enemy, a world-space bar that the renderer draws.
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

/// Sits on the bar object. The slider is an object whose activity shows or hides the bar; the fill
/// object's x scale is the remaining fraction (its pivot sits at the bar's left end).
class UI_Blood : public engine::Behaviour {
public:
    engine::GameObject* m_Blood_Slider = nullptr; ///< shown only once the enemy took damage (template)
    engine::GameObject* m_Fill_Obj = nullptr;     ///< scaled in x to the remaining fraction (template)
    float maxValue = 1;                           ///< slider maximum (full health)
    float value = 1;                              ///< slider value (remaining health)
    float harm = 0;                               ///< last damage shown

    /// Maximum = _blood, value = _blood - _harm; the slider is visible only when _harm is not 0.
    void SetBlood(float _blood, float _harm);
    /// value / maxValue in [0, 1] (0 when the maximum is not above 0).
    float Fraction() const;
};

} // namespace game
