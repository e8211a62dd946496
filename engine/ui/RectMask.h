// Clips the drawing and the hit testing of a subtree to the element's rectangle (scroll viewports).
#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// Put on the element whose rectangle is the window; the element itself still draws unclipped.
class RectMask : public Behaviour {
public:
    /// Extra pixels of softness are not supported; the clip is the element's axis-aligned bounds.
    bool clipHits = true; ///< also refuse presses outside the rectangle
};

} // namespace engine
