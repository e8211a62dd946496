#include "engine/core/ComponentType.h"

#include "engine/core/Error.h"

namespace engine::detail {

uint32_t NextComponentTypeId() {
    static uint32_t last = 0;
    // A component keeps its class id in 16 bits (see Behaviour).
    if (last == 0xFFFF) throw Error("more than 65535 component classes");
    return ++last;
}

} // namespace engine::detail
