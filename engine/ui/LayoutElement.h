// Overrides of the sizes an element reports to the layout group above it.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutWatch.h"

namespace engine {

/// Negative values mean "no override". Canvas units.
class LayoutElement : public Behaviour {
public:
    bool ignoreLayout = false; ///< the group leaves this child where it is
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1; ///< share of the spare space (groups that control size)
    void OnEnable() override { watch_.SetRunning(true); }
    void OnDisable() override { watch_.SetRunning(false); }

private:
    LayoutWatch watch_{&ignoreLayout, &flexibleHeight + 1};
};

} // namespace engine
