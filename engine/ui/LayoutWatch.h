// A copy of a component's plain layout settings, compared before each layout pass.
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// Groups, fitters, layout elements and texts keep their settings in plain public fields, so nobody
/// tells the layout when one is written. Each such component holds a watch over the span of those
/// fields; before a pass the canvas compares every watch with its copy (a few bytes each).
class LayoutWatch {
public:
    /// Watches the bytes [first, end) of the owning component (8 to kMaxBytes of them).
    LayoutWatch(const void* first, const void* end);
    ~LayoutWatch();
    LayoutWatch(const LayoutWatch&) = delete;
    LayoutWatch& operator=(const LayoutWatch&) = delete;

    /// Compares every watch with its copy and renews the copies; true when any setting changed.
    static bool AnyChanged();

    static constexpr size_t kMaxBytes = 48;

private:
    bool Changed();
    const unsigned char* first_;
    uint32_t size_;
    uint32_t index_; ///< place in the list of watches
    unsigned char copy_[kMaxBytes];
};

} // namespace engine
