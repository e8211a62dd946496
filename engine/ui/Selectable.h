// The base of controls that take presses (buttons, sliders): interactable switch and state looks.
#pragma once
#include "engine/ui/PointerReceiver.h"

#include <glm/glm.hpp>

namespace engine {

class Graphic;

/// The pressed look is drawn, never written into the element: the Transform scale and the graphic's
/// colour stay what the game (or an animation) set.
class Selectable : public PointerReceiver {
public:
    /// A locked control draws with disabledTint and lets presses fall through.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);

    float pressedScale = 0.94f;                         ///< drawn scale about the pivot while held
    glm::vec4 pressedTint{0.82f, 0.82f, 0.82f, 1.0f};   ///< colour multiplier while held
    glm::vec4 disabledTint{0.62f, 0.62f, 0.62f, 0.85f}; ///< colour multiplier while locked
    bool dimWhenLocked = true; ///< off for display-only controls (progress bars are locked sliders)

    /// Held down with the pointer still over it.
    bool isPressed() const { return pressed_; }
    /// The tint the canvas applies to this control's subtree now (groupInteractable from CanvasGroups).
    glm::vec4 StateTint(bool groupInteractable) const;
    /// The drawn scale now.
    float StateScale() const { return pressed_ ? pressedScale : 1.0f; }

    bool HandlesPress() const override { return true; }
    bool AcceptsPress() const override;
    void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
    void OnPointerUp(const PointerEventData&) override { pressed_ = false; }
    void OnDisable() override { pressed_ = false; }

    // Used by the event system while a press is held.
    void SetPressedLook(bool on) { pressed_ = on; }

protected:
    bool interactable_ = true;
    bool pressed_ = false;
};

} // namespace engine
