// Sizes an element to its content: the preferred size of its layout group or its text.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutWatch.h"

namespace engine {

/// Runs in the layout pass; the anchors stay, sizeDelta changes.
class ContentSizeFitter : public Behaviour {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
    void OnEnable() override { watch_.SetRunning(true); }
    void OnDisable() override { watch_.SetRunning(false); }

private:
    LayoutWatch watch_{&horizontalFit, &verticalFit + 1};
};

} // namespace engine
