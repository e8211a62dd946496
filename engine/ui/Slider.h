// A bar showing a value between a minimum and a maximum; optionally set by pressing and dragging.
#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// The fill rectangle's anchors are driven (x from 0 to the normalised value), so its look is any
/// image; the handle, when there is one, is anchored at the value.
class Slider : public Selectable {
public:
    /// Locked and undimmed: progress and health bars are the common case.
    Slider() {
        interactable_ = false;
        dimWhenLocked = false;
    }

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    /// The value is clamped into the new range (a maximum below the minimum is raised to it).
    void SetMinValue(float v);
    void SetMaxValue(float v);
    float value() const { return value_; }
    /// Clamped to [min, max] (rounded with wholeNumbers); fires onValueChanged when it changes.
    void SetValue(float v);
    /// (value − min) / (max − min); 0 when the range is empty.
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    bool wholeNumbers = false;

    RectTransform* fillRect = nullptr;   ///< the part that grows with the value
    RectTransform* handleRect = nullptr; ///< optional knob
    UiEvent<float> onValueChanged;

    void LateUpdate() override { UpdateVisuals(); }
    /// Places the fill and the handle now (the slider does it every LateUpdate).
    void UpdateVisuals();

    bool HandlesDrag() const override { return interactable_; }
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    void SetFromPointer(glm::vec2 screen);
    float min_ = 0, max_ = 1, value_ = 0;
};

} // namespace engine
