// A column of children, top to bottom in sibling order.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// See LayoutGroup.
class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

} // namespace engine
