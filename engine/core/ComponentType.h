// Small integer ids for component classes and a remembered answer to "is this class a T".
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Component look-ups run thousands of times a frame: comparing type names or walking the run-time
/// type tree for each is too slow. Every class gets a dense id on first use; whether a component
/// class converts to a queried class (and at which pointer offset) is worked out once per pair and
/// then read from a table. Ids and tables are for the scene's thread.
namespace detail {

uint32_t NextComponentTypeId();

template <class T> struct ComponentTypeSlot {
    static inline uint32_t id = 0; // constant-initialised: valid even before dynamic initialisation
};

/// How far a T lives from the start of its component, per component class id.
inline constexpr int32_t kCastUnknown = INT32_MIN;
inline constexpr int32_t kCastNone = INT32_MIN + 1;
template <class T> struct ComponentCastTable {
    static inline std::vector<int32_t> offsets;
};

} // namespace detail

/// The id of class T; 0 is never an id.
template <class T> uint32_t ComponentTypeId() {
    uint32_t& id = detail::ComponentTypeSlot<T>::id;
    if (id == 0) id = detail::NextComponentTypeId();
    return id;
}

} // namespace engine
