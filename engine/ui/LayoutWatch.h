// A copy of a component's plain layout settings, compared before each layout pass.
#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

/// Groups, fitters, layout elements and texts keep their settings in plain public fields, so nobody
/// tells the layout when one is written. Each such component holds a watch over the span of those
/// fields; before a pass the canvas compares every running watch with its copy (a few bytes each).
/// A watch runs while its component is enabled and active (the only time the layout reads it):
/// hidden panels cost nothing, and what changed while hidden counts when the watch starts again.
class LayoutWatch {
public:
    /// Watches the bytes [first, end) of the owning component (8 to kMaxBytes of them).
    LayoutWatch(const void* first, const void* end);
    ~LayoutWatch();
    LayoutWatch(const LayoutWatch&) = delete;
    LayoutWatch& operator=(const LayoutWatch&) = delete;

    /// Starts (renewing the copy and counting a layout change) or stops comparing.
    void SetRunning(bool on);
    /// Compares every running watch with its copy and renews the copies; true when any changed.
    static bool AnyChanged();

    static constexpr size_t kMaxBytes = 48;

private:
    bool Changed();
    const unsigned char* first_;
    uint32_t size_;
    uint32_t index_ = ~0u; ///< place in the list of running watches, ~0 when stopped
    unsigned char copy_[kMaxBytes];
};

} // namespace engine
