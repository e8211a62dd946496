/*
 * Keeps a value inside a range, shows it through the anchors of the fill and the handle, and sets
 * it from presses and drags. The range setters and the pointer handlers all go through SetValue,
 * which redraws and fires the event only on a change.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Slider::SetMinValue(float v) {
    min_ = v;
    max_ = std::max(max_, min_);
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    max_ = std::max(v, min_);
    SetValue(value_);
}

void Slider::SetValue(float v) {
    // std::clamp lets NaN through, and NaN never equals value_, so the check below could not stop
    // it.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f)); }

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    if (fillRect) {
        fillRect->SetAnchors({0, 0}, {t, 1});
        glm::vec2 keepY = fillRect->sizeDelta();
        // With no extra width and no x offset the fill covers just its anchors' span: t = 0.25 in
        // a parent 200 wide gives 50.
        fillRect->SetSizeDelta({0, keepY.y});
        fillRect->SetAnchoredPosition({0, fillRect->anchoredPosition().y});
    }
    if (handleRect) {
        handleRect->SetAnchors({t, 0}, {t, 1});
        handleRect->SetAnchoredPosition({0, handleRect->anchoredPosition().y});
    }
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (interactable_) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (interactable_) SetFromPointer(e.position);
}

void Slider::SetFromPointer(glm::vec2 screen) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    Canvas* c = rt ? rt->canvas() : nullptr;
    if (!c) return;
    glm::vec2 local = rt->CanvasToLocal(c->ScreenToCanvas(screen));
    UiRect r = rt->rect();
    // On a bar 200 wide with pivot 0.5, r.min.x is -100, so a local x of 50 gives 150 / 200 =
    // 0.75. Drags past the ends are clamped by SetNormalizedValue.
    if (r.size.x > 0) SetNormalizedValue((local.x - r.min.x) / r.size.x);
}

} // namespace engine
