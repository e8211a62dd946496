// Named physics layers (0..31) and layer masks.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

/// Layer 0 is "Default". A name seen for the first time gets the next free index, so content and game
/// code can both name layers without a central table.
class Layers {
public:
    /// The index of the named layer, registering it when new. -1 when all 32 are taken.
    static int NameToLayer(const std::string& name);
    /// The name of a layer index, "" when unused.
    static std::string LayerToName(int layer);
    /// A mask with the bits of the named layers.
    static uint32_t GetMask(std::initializer_list<const char*> names);
    static constexpr uint32_t All = 0xffffffffu;
};

} // namespace engine
