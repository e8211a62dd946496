// The base of everything the interface draws (images, texts): colour, raycast target, drawing hook.
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

#include <glm/glm.hpp>

namespace engine {

class Canvas;

/// What a graphic needs to draw itself: the renderer and the map from its local space to screen pixels.
struct UiDrawContext {
    Renderer& renderer;
    const Canvas& canvas;
    glm::mat3 toScreen{1.0f}; ///< element local space (canvas units, y up) -> screen pixels (y down)
    float alpha = 1;          ///< product of the enclosing groups' alpha
    glm::vec4 tint{1.0f};     ///< the state colour of the enclosing control (pressed, disabled)

    /// The screen rectangle of a local rectangle; a turned one keeps its size and centre, drawn upright.
    Rect ScreenRect(const UiRect& local) const;
    /// Pixels per local unit along x (for radii, borders, font sizes).
    float PixelScale() const;
    /// True when the element is turned (axis-aligned calls would be wrong).
    bool rotated() const;
    /// The final colour: colour x tint, alpha x group alpha.
    Color Final(glm::vec4 color) const;
};

/// Colours are straight RGBA floats 0..1 (animations fade alpha in small steps without rounding).
class Graphic : public Behaviour {
public:
    glm::vec4 color() const { return color_; }
    void SetColor(glm::vec4 c) { color_ = c; }
    void SetColor(Color c);
    float alpha() const { return color_.w; }
    void SetAlpha(float a) { color_.w = a; }
    /// Presses hit this graphic (and reach the control it belongs to). Images default on, texts off.
    bool raycastTarget = true;

    /// The element's rectangle; nullptr only if it was removed.
    RectTransform* rectTransform() const;

    /// Draws into the context; called by the canvas in sibling order.
    virtual void Draw(UiDrawContext& ctx) = 0;
    /// The size this graphic would like for layout, in canvas units; negative = no opinion.
    virtual glm::vec2 PreferredSize() const { return glm::vec2(-1.0f); }

protected:
    glm::vec4 color_{1.0f};
};

/// Byte colour from floats and back.
glm::vec4 ToVec4(Color c);

} // namespace engine
