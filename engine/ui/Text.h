// A text of the interface: size, colour, alignment, line breaks, wrap or truncation, best fit.
#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutWatch.h"
#include "engine/ui/UiAnchor.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Sizes are canvas units (a 1080-wide canvas reads well from about 36 up). Lines break at '\n'
/// always, and with `wrap` at spaces and between CJK characters to fit the width.
class Text : public Graphic {
public:
    using Anchor = UiAnchor;

    Text() { raycastTarget = false; }

    const std::string& text() const;
    /// A literal text (clears the text key).
    void SetText(std::string t);
    /// A text looked up through the text lookup hook; looked up again whenever the hook changes.
    void SetTextKey(std::string key);
    const std::string& textKey() const { return key_; }

    float fontSize = 44;
    bool bold = false;
    Anchor alignment = Anchor::MiddleCenter;
    bool wrap = true; ///< break long lines to the width
    /// Lines that do not fit the height are dropped and the last kept line ends in "…"; without wrap, a
    /// line wider than the rectangle is cut with "…".
    bool truncate = false;
    float lineSpacing = 1; ///< multiplies the line height (1.2 × font size)
    /// Shrinks the font (down to bestFitMin) until the text fits the rectangle; fontSize is the largest.
    bool bestFit = false;
    float bestFitMin = 20;
    glm::vec4 outlineColor{0, 0, 0, 0}; ///< alpha > 0 outlines the glyphs (white-on-colour buttons)
    float outlineWidth = 0;             ///< canvas units
    glm::vec4 shadowColor{0, 0, 0, 0};

    /// The lines as drawn now and the font size used (after best fit), in canvas units.
    struct Layout {
        std::vector<std::string> lines;
        float fontSize = 0;
        float lineHeight = 0;
    };
    Layout ComputeLayout() const;
    /// Unwrapped width of the longest line x height of the lines wrapped at the current width.
    glm::vec2 PreferredSize() const override;
    void Draw(UiDrawContext& ctx) override;
    void OnEnable() override { watch_.SetRunning(true); }
    void OnDisable() override { watch_.SetRunning(false); }

    /// The game's text lookup (language texts by key). Replacing it re-resolves every keyed text. A
    /// missing key should come back as the key itself, so a gap shows on screen instead of nothing.
    using Lookup = std::function<std::string(const std::string& key)>;
    static void SetLookup(Lookup lookup);
    /// Call when the lookup's language changed without replacing the hook.
    static void LookupChanged();
    /// Text measuring in canvas units: the current renderer's at size × pixelScale (the pixels it is
    /// drawn at), or an estimate when there is none (0.55 × size per Latin character, 1 × size per CJK
    /// one, 1.2 × size per line).
    static glm::vec2 Measure(std::string_view text, float size, bool bold, float pixelScale = 1);

    /// Breaks a text into lines no wider than maxWidth (0 = no wrapping), keeping '\n' breaks.
    static std::vector<std::string> Wrap(std::string_view text, float size, bool bold, float maxWidth,
                                         float pixelScale = 1);

private:
    void Resolve() const;
    /// A layout group above or a size fitter on it reads its preferred size.
    bool MeasuredByLayout() const;
    /// Everything the lines depend on; layouts are cached on it (measuring is the costly part).
    struct LayoutKey {
        std::string text;
        float fontSize, lineSpacing, bestFitMin, pixelScale;
        glm::vec2 box;
        bool bold, wrap, truncate, bestFit;
        bool operator==(const LayoutKey&) const = default;
    };
    LayoutKey Key(glm::vec2 box) const;
    float PixelScale() const; ///< screen pixels per canvas unit of this text's canvas
    Layout ComputeLayoutUncached(RectTransform* rt, glm::vec2 box) const;
    glm::vec2 PreferredSizeUncached() const;
    mutable LayoutKey layoutKey_{}, preferredKey_{};
    mutable Layout layoutCache_;
    mutable glm::vec2 preferredCache_{0.0f};
    mutable const void* measurer_ = nullptr; ///< the renderer the caches were measured with
    std::string key_;
    mutable std::string text_;
    mutable unsigned resolvedAt_ = 0;
    LayoutWatch watch_{&fontSize, &bestFitMin + 1}; ///< the settings a measured text's size depends on
};

} // namespace engine
