// First-minute hints for a player who has never merged: drag a turret to the front, buy one, merge two.
#pragma once
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class Compound_Item;

/// Watches the board and the save data rather than the input code: a hint ends once its outcome shows
/// (a turret arrived in an attack slot, a turret was bought, the highest level rose past 1) and is
/// saved as done. Never swallows a press (the hand is no raycast target), never stops the battle, and
/// hides while anything covers the main screen or the festival board is up.
class NewPlayerGuide : public engine::Behaviour {
public:
    enum class Step { None = 0, Front = 1, Buy = 2, Merge = 3 };

    /// The guide, set on creation; nullptr when the scene has none.
    static NewPlayerGuide* instance;

    /// The hand picture: its pivot is the fingertip, its anchors the bottom-left corner of its canvas,
    /// so that its anchored position is a canvas point.
    engine::GameObject* m_Hand_Obj = nullptr;
    engine::GameObject* m_Info_Obj = nullptr;    ///< the hint's caption: a Text, or a plate whose child 0 is one; optional
    engine::GameObject* m_Buy_Btn_Obj = nullptr; ///< pulsed by the buy hint
    float period = 2.4f;      ///< seconds of one shown drag, pause included
    float pulseSize = 0.09f;  ///< the buy button grows by this share at the top of a pulse
    float pulsePeriod = 0.9f; ///< seconds of one pulse

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// The hint on screen now; None while nothing shows.
    Step CurStep() const { return shown_; }
    /// True when every hint is done (saved).
    static bool IsAllDone();
    /// Screen pixels of the hand's fingertip while a drag hint shows.
    glm::vec2 HandScreenPoint() const;

private:
    void Observe();
    Step Choose(Compound_Item*& from, Compound_Item*& to) const;
    void Show(Step step, Compound_Item* from, Compound_Item* to);
    void Hide();
    void SetBuyScale(float s);

    Step shown_ = Step::None;
    bool allDone_ = false;
    int lastMode_ = 0;
    std::vector<int> frontLevels_; ///< attack-slot levels seen last frame, in slot order
    float clock_ = 0;              ///< seconds into the current hint's loop
};

} // namespace game
