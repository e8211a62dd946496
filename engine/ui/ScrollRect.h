// A scroll view: content dragged inside a clipped viewport, with inertia and elastic or clamped bounds.
#pragma once
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiRect.h"

#include <glm/glm.hpp>

namespace engine {

class RectTransform;

/// Put on the view's object; `viewport` (default: the view itself) gets a RectMask so the content is
/// clipped to it. The content is a descendant of the viewport that moves by its anchored position.
/// Normalised positions: horizontal 0 = left edge shown, 1 = right edge; vertical 0 = bottom, 1 = top.
class ScrollRect : public PointerReceiver {
public:
    enum class MovementType {
        Unrestricted, ///< no bounds
        Elastic,      ///< may be pulled past the edges and springs back
        Clamped,      ///< never leaves the edges
    };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr; ///< nullptr = this object's rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f; ///< seconds the spring takes back (roughly)
    bool inertia = true;
    float decelerationRate = 0.135f; ///< share of the speed left after one second of gliding

    UiEvent<glm::vec2> onValueChanged;            ///< the normalised position, when it changes
    UiEvent<const PointerEventData&> onBeginDrag; ///< screen position where the drag began
    UiEvent<const PointerEventData&> onEndDrag;

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    glm::vec2 normalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    /// Canvas units per second of the content (gliding after a drag).
    glm::vec2 velocity() const { return velocity_; }
    void SetVelocity(glm::vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    /// The content's and the viewport's rectangles in the viewport's local space.
    UiRect contentBounds() const;
    UiRect viewBounds() const;

    bool HandlesDrag() const override { return isActiveAndEnabled() && content != nullptr; }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    RectTransform& view() const;
    glm::vec2 PointerLocal(glm::vec2 screen) const;
    /// How far the content must move to be back inside the bounds, per axis.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentPosition(glm::vec2 p);
    void NotifyIfMoved();

    bool dragging_ = false;
    glm::vec2 pointerStart_{0.0f};
    glm::vec2 contentStart_{0.0f};
    glm::vec2 velocity_{0.0f};
    glm::vec2 prevPosition_{0.0f};
    glm::vec2 lastNotified_{-1.0f};
};

} // namespace engine
