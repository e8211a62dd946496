#include "engine/core/ComponentType.h"

namespace engine::detail {

uint32_t NextComponentTypeId() {
    static uint32_t last = 0;
    return ++last;
}

} // namespace engine::detail
