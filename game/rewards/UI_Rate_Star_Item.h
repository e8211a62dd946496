// One star button of the rating prompt: tells the panel its index when clicked.
#pragma once
#include "engine/core/GameObject.h"

namespace game {

class UI_Rate_Star_Item : public engine::Behaviour {
public:
    int id = 0; ///< the star's index, 0 the first

    /// Binds the star's button to the prompt.
    void Awake() override;
    /// Takes the index and darkens the star (its lit picture, child 1, hidden).
    void Init(int _id);
    /// Lights or darkens the star.
    void SetLit(bool lit);
};

} // namespace game
