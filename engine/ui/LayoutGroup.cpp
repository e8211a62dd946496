/*
 * Measures a row or column of children and then places them, one axis per call. CalculateAlongAxis
 * combines the children's sizes into the group's own, adding along the run and taking the largest
 * across it. SetChildrenAlongAxis later divides the group's actual size, so it needs the
 * children's layout values for that axis to be computed already.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* c : gameObject().children()) {
        if (!c->activeSelf() || c->isDestroyed()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        if (auto* le = c->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

// A controlled child reports its layout values, with preferred raised to at least the minimum;
// otherwise its current size serves as both. Force-expand lifts the flexible share to at least 1.
void LayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& pref, float& flex) const {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = child.layoutMin[axis];
        pref = std::max(child.layoutPreferred[axis], min);
        flex = child.layoutFlexible[axis];
    } else {
        min = pref = child.size()[axis];
        flex = 0;
    }
    if (expand) flex = std::max(flex, 1.0f);
}

// Two children preferring 50 and 70 with spacing 10 and padding 5 on each side give 140 along the
// run, but 80 across it.
void LayoutGroup::CalculateAlongAxis(RectTransform& self, int axis) const {
    float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    bool along = (axis == 1) == vertical_;
    auto kids = LayoutChildren();
    float totalMin = 0, totalPref = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        float mn, pf, fx;
        ChildSizes(*kids[i], axis, mn, pf, fx);
        if (along) {
            float gap = i > 0 ? spacing : 0.0f;
            totalMin += mn + gap;
            totalPref += pf + gap;
        } else {
            totalMin = std::max(totalMin, mn);
            totalPref = std::max(totalPref, pf);
        }
    }
    self.layoutMin[axis] = totalMin + pad;
    self.layoutPreferred[axis] = totalPref + pad;
    self.layoutFlexible[axis] = 0;
}

namespace {

// Anchors the child to the parent's top-left on that axis and puts its edge `pos` in from that edge.
void PlaceOnAxis(RectTransform& child, int axis, float pos, float size) {
    glm::vec2 aMin = child.anchorMin(), aMax = child.anchorMax();
    // With both anchors on one point, sizeDelta is the size itself.
    aMin[axis] = aMax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(aMin, aMax);
    glm::vec2 sd = child.sizeDelta();
    sd[axis] = size;
    child.SetSizeDelta(sd);
    glm::vec2 p = child.anchoredPosition();
    // The position refers to the pivot, and y points up. With pivot 0.5, pos 20 and width 100 give
    // x = 70; pos 10 and height 40 give y = -30.
    p[axis] = axis == 0 ? pos + size * child.pivot().x : -(pos + size * (1 - child.pivot().y));
    child.SetAnchoredPosition(p);
}

} // namespace

void LayoutGroup::SetChildrenAlongAxis(RectTransform& self, int axis) const {
    float size = self.size()[axis];
    float start = axis == 0 ? padding.left : padding.top;
    float inner = size - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
    float align = axis == 0 ? AnchorX(childAlignment) : AnchorFromTop(childAlignment);
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool along = (axis == 1) == vertical_;
    auto kids = LayoutChildren();
    if (!along) {
        for (RectTransform* c : kids) {
            float mn, pf, fx;
            ChildSizes(*c, axis, mn, pf, fx);
            // ChildSizes keeps mn <= pf here, so the clamp bounds are in order. With inner 200,
            // minimum 50 and preferred 120, a fixed child gets 120 and a flexible one 200.
            float s = control ? std::clamp(inner, mn, fx > 0 ? std::max(inner, mn) : pf) : c->size()[axis];
            PlaceOnAxis(*c, axis, start + (inner - s) * align, s);
        }
        return;
    }
    std::vector<float> sizes(kids.size());
    float total = 0, totalFlex = 0;
    for (size_t i = 0; i < kids.size(); ++i) {
        float mn, pf, fx;
        ChildSizes(*kids[i], axis, mn, pf, fx);
        sizes[i] = pf;
        total += pf + (i > 0 ? spacing : 0.0f);
        // Sizes the group does not control take no share, so their spare space goes to alignment
        // instead.
        if (control) totalFlex += fx;
    }
    float spare = inner - total;
    if (spare > 0 && totalFlex > 0) {
        for (size_t i = 0; i < kids.size(); ++i) {
            float mn, pf, fx;
            ChildSizes(*kids[i], axis, mn, pf, fx);
            // A spare 60 over shares 1 and 2 adds 20 and 40.
            sizes[i] += spare * fx / totalFlex;
        }
        spare = 0;
    }
    // When the children overflow, spare is negative and counts as 0: they start at the padding
    // edge and run past the far side.
    float pos = start + std::max(spare, 0.0f) * align;
    for (size_t i = 0; i < kids.size(); ++i) {
        PlaceOnAxis(*kids[i], axis, pos, sizes[i]);
        pos += sizes[i] + spacing;
    }
}

} // namespace engine
