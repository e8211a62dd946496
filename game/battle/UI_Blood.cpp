/*
 * Turns health and damage into the bar's visibility and fill width; SetBlood must store the values
 * before it calls Fraction.
 */
#include "game/battle/UI_Blood.h"

#include "engine/core/GameObject.h"

#include <algorithm>

namespace game {

void UI_Blood::SetBlood(float _blood, float _harm) {
    harm = _harm;
    maxValue = _blood;
    value = _blood - _harm;
    if (m_Blood_Slider) m_Blood_Slider->SetActive(_harm != 0.0f);
    if (m_Fill_Obj) {
        glm::vec3 s = m_Fill_Obj->transform().localScale();
        // The floor keeps the x scale above zero when no health remains.
        s.x = std::max(Fraction(), 0.001f);
        m_Fill_Obj->transform().SetLocalScale(s);
    }
}

float UI_Blood::Fraction() const {
    // Written as a negation so that a NaN maximum also gives 0. Health 100 with harm 25 gives
    // 0.75.
    if (!(maxValue > 0)) return 0;
    return std::clamp(value / maxValue, 0.0f, 1.0f);
}

} // namespace game
