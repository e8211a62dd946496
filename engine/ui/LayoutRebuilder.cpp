/*
 * Runs the layout pass over a tree of elements, once for x and then for y. Calculate stores
 * minimum, preferred and flexible sizes on the elements, and Apply turns them into real sizes and
 * positions. Both recurse through active children only.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine {

namespace {

template <class T> T* Enabled(GameObject& o) {
    T* t = o.GetComponent<T>();
    return t && t->enabled() ? t : nullptr;
}

// `needed`: a group above reads this element's sizes. Texts are measured only where someone reads them.
void Calculate(RectTransform& rt, int axis, bool needed) {
    GameObject& o = rt.gameObject();
    auto* group = Enabled<LayoutGroup>(o);
    // Children go first, because the group adds up the values they store.
    for (GameObject* c : o.children())
        if (c->activeSelf())
            if (auto* crt = c->GetComponent<RectTransform>()) Calculate(*crt, axis, group != nullptr);
    if (group) {
        group->CalculateAlongAxis(rt, axis);
    } else if (needed || Enabled<ContentSizeFitter>(o)) {
        float pref = -1;
        for (auto& comp : o.components())
            if (auto* g = ComponentCast<Graphic>(comp.get()); g && g->enabled())
                pref = std::max(pref, g->PreferredSize()[axis]);
        // No graphic gave a size, so the element's current one stands in.
        if (pref < 0) pref = rt.size()[axis];
        rt.layoutMin[axis] = 0;
        rt.layoutPreferred[axis] = pref;
        rt.layoutFlexible[axis] = 0;
    }
    // Comes last so that its values win over those of a group or graphic; an override of 0 counts,
    // a negative one does not.
    if (auto* le = Enabled<LayoutElement>(o)) {
        float mn = axis == 0 ? le->minWidth : le->minHeight;
        float pf = axis == 0 ? le->preferredWidth : le->preferredHeight;
        float fx = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
        if (mn >= 0) rt.layoutMin[axis] = mn;
        if (pf >= 0) rt.layoutPreferred[axis] = pf;
        if (fx >= 0) rt.layoutFlexible[axis] = fx;
    }
}

// The fitter resizes the element before its group divides that size among the children, and the
// children are visited once their own size is set.
void Apply(RectTransform& rt, int axis) {
    GameObject& o = rt.gameObject();
    if (auto* fit = Enabled<ContentSizeFitter>(o)) {
        auto mode = axis == 0 ? fit->horizontalFit : fit->verticalFit;
        if (mode == ContentSizeFitter::FitMode::PreferredSize)
            rt.SetSizeWithCurrentAnchors(axis, rt.layoutPreferred[axis]);
        else if (mode == ContentSizeFitter::FitMode::MinSize)
            rt.SetSizeWithCurrentAnchors(axis, rt.layoutMin[axis]);
    }
    if (auto* group = Enabled<LayoutGroup>(o)) group->SetChildrenAlongAxis(rt, axis);
    for (GameObject* c : o.children())
        if (c->activeSelf())
            if (auto* crt = c->GetComponent<RectTransform>()) Apply(*crt, axis);
}

} // namespace

void LayoutRebuilder::Rebuild(RectTransform& root) {
    if (!root.gameObject().activeInHierarchy()) return;
    ++passes_;
    // x is fully applied before y is measured, so a height that depends on width sees the final
    // width.
    for (int axis = 0; axis < 2; ++axis) {
        Calculate(root, axis, false);
        Apply(root, axis);
    }
}

} // namespace engine
