// The layout pass: preferred sizes bottom-up, then sizes and positions top-down, x before y.
#pragma once

namespace engine {

class RectTransform;

/// Runs every enabled layout group and size fitter below (and on) the root. Widths are settled before
/// heights, so a wrapped text's height follows the width its group gave it.
class LayoutRebuilder {
public:
    static void Rebuild(RectTransform& root);
};

} // namespace engine
