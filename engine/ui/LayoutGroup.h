// Places the children of an element in a row or a column, with padding, spacing and alignment.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/UiAnchor.h"

#include <vector>

namespace engine {

class RectTransform;

/// Children run left to right (row) or top to bottom (column) in sibling order; inactive children and
/// children with LayoutElement::ignoreLayout are left alone. The group drives the children's anchors
/// (top-left), position and, where it controls the size, their size.
class LayoutGroup : public Behaviour {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Padding padding;
    float spacing = 0;
    UiAnchor childAlignment = UiAnchor::UpperLeft;
    /// Sizes the children to their preferred size (plus a share of spare space when they are flexible).
    bool childControlWidth = false;
    bool childControlHeight = false;
    /// Children count as flexible: they share the spare space (row: width, column: height) and fill
    /// the cross axis.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    bool isVertical() const { return vertical_; }
    void OnEnable() override { watch_.SetRunning(true); }
    void OnDisable() override { watch_.SetRunning(false); }

    // Used by the layout pass.
    /// Fills the element's layoutMin/Preferred/Flexible for the axis from its children.
    void CalculateAlongAxis(RectTransform& self, int axis) const;
    /// Sizes and places the children on the axis.
    void SetChildrenAlongAxis(RectTransform& self, int axis) const;
    /// Children that take part, in order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void ChildSizes(RectTransform& child, int axis, float& min, float& pref, float& flex) const;
    bool vertical_;
    LayoutWatch watch_{&padding, &childForceExpandHeight + 1};
};

} // namespace engine
