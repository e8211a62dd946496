/*
 * Maps layer names to bit positions through one table shared by the whole process, in which an
 * empty entry is a free slot. Asking for a mask can register names as well.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

int Layers::NameToLayer(const std::string& name) {
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[i] == name) return i;
    // Runs only after the whole table was searched, so a known name never claims a second slot.
    for (int i = 1; i < 32; ++i)
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
    uint32_t mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // A name that got no index adds no bit. Layers 0 and 3 give 1 | 8 = 9.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

} // namespace engine
