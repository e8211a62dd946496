// The pointer events the event system sends to controls (press, release, click, drag).
#pragma once
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

/// One pointer event. Positions are screen pixels (top-left origin, y down), as the platform gives them.
struct PointerEventData {
    glm::vec2 position{0.0f};      ///< where the pointer is now
    glm::vec2 pressPosition{0.0f}; ///< where it went down
    glm::vec2 delta{0.0f};         ///< movement since the last event of this press
};

/// A behaviour that takes part in pointer routing. The event system walks up from the hit graphic to
/// the first receiver that takes presses, and to the first that takes drags.
class PointerReceiver : public Behaviour {
public:
    /// Takes part in press/click routing at all (a button, even a locked one).
    virtual bool HandlesPress() const { return false; }
    /// Can take a press now; a press on a receiver that cannot falls through to what lies below.
    virtual bool AcceptsPress() const { return HandlesPress(); }
    /// Takes drags (scroll views, sliders).
    virtual bool HandlesDrag() const { return false; }

    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    /// Press and release on this same receiver, with no drag in between.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

} // namespace engine
