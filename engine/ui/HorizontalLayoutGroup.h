// A row of children, left to right in sibling order.
#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

/// See LayoutGroup.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

} // namespace engine
