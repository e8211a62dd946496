// The layout pass: preferred sizes bottom-up, then sizes and positions top-down, x before y.
#pragma once
#include <cstdint>

namespace engine {

class RectTransform;

/// Runs every enabled layout group and size fitter below (and on) the root. Widths are settled before
/// heights, so a wrapped text's height follows the width its group gave it.
///
/// Canvases run the pass only when something it reads changed since their last pass: a rectangle's
/// size, anchors or pivot, a text measured by a group or fitter, an element's active state, children,
/// components or their enabled switch (GameObject::structureChanges), a setting of a group, fitter,
/// layout element or text (LayoutWatch), or the canvas size. A pass that changes what it reads (a
/// fitter feeding a group) leaves the layout changed, so the next one runs too, until one changes nothing.
class LayoutRebuilder {
public:
    /// The pass itself, whatever changed.
    static void Rebuild(RectTransform& root);
    /// Counts a change the layout reads; the next canvas pass runs.
    static void MarkChanged() { ++version_; }
    /// Grows with every MarkChanged.
    static uint64_t version() { return version_; }
    /// How many passes ran (any root), for tests and benchmarks.
    static uint64_t passes() { return passes_; }

private:
    static inline uint64_t version_ = 1;
    static inline uint64_t passes_ = 0;
};

} // namespace engine
