// A rectangle of the interface: plain colour, sprite, or the rounded panel look; optionally filled.
#pragma once
#include "engine/resources/Resources.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Named UiImage because engine::Image is the renderer's picture read-back. Sizes are canvas units.
class UiImage : public Graphic {
public:
    enum class Type {
        Simple, ///< the sprite (or colour) stretched over the rectangle
        Sliced, ///< the rounded panel look: corner radius, border, shadow, darker bottom edge
        Filled, ///< shows fillAmount of the rectangle (bars, timers)
    };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Type type = Type::Simple;
    /// No sprite (empty path) draws the colour.
    Sprite sprite;
    /// Loads a sprite by resource path; throws engine::Error naming the path when it is unknown.
    void SetSprite(const std::string& path) { sprite = Resources::LoadSprite(path); }
    bool hasSprite() const { return !sprite.path.empty(); }

    float cornerRadius = 0; ///< Sliced: canvas units
    float borderWidth = 0;  ///< Sliced: canvas units, drawn inside
    glm::vec4 borderColor{0, 0, 0, 0};
    glm::vec4 gradientBottom{0, 0, 0, 0}; ///< Sliced: alpha > 0 gives a top-to-bottom gradient to it
    /// Sliced, without gradientBottom: below 1 the face darkens towards the bottom by this factor.
    float gradientShade = 1;
    glm::vec4 shadowColor{0, 0, 0, 0}; ///< Sliced: soft drop shadow when alpha > 0
    float shadowOffset = 6;            ///< canvas units down
    /// Sliced: height of a darker lip under the face (the raised casual button look); 0 = flat.
    float bottomEdge = 0;
    float bottomEdgeShade = 0.72f; ///< the lip's colour = face colour x this

    FillMethod fillMethod = FillMethod::Horizontal;
    /// Filled: 0..1 of the rectangle, from the left, the bottom, or clockwise from the top.
    float fillAmount = 1;
    /// Filled: start from the other side (right, top, counter-clockwise).
    bool fillReversed = false;

    void Draw(UiDrawContext& ctx) override;
};

} // namespace engine
