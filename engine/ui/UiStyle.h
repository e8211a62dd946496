// The toolkit's default look: rounded raised buttons, soft panels, readable text. content/ may retune it.
#pragma once
#include "engine/render/Color.h"

namespace engine {

class UiImage;
class Text;

/// Values are canvas units on the 1080 × 1920 reference canvas. Changing them affects elements
/// created afterwards.
struct UiStyle {
    static inline Color button = Color::Hex(0x36A9F0); ///< face of a button
    static inline Color panel = Color::Hex(0xFFF6E6);  ///< face of a panel
    static inline Color panelBorder = Color::Hex(0xE3C99F);
    static inline Color text = Color::Hex(0x3B3342);              ///< body text on panels
    static inline Color labelOutline = Color::Hex(0x1B4F72, 200); ///< outline of white button labels
    static inline Color sliderTrack = Color::Hex(0x2A2233, 150);
    static inline Color sliderFill = Color::Hex(0x7ED957);
    static inline float buttonRadius = 30;
    static inline float buttonEdge = 12; ///< the darker lip under a button's face
    static inline float panelRadius = 40;
    static inline float textSize = 44;
    static inline float labelSize = 50;

    static void ApplyButton(UiImage& img);
    static void ApplyButtonLabel(Text& t);
    static void ApplyPanel(UiImage& img);
    static void ApplyText(Text& t);
    static void ApplySliderTrack(UiImage& img);
    static void ApplySliderFill(UiImage& img);
};

} // namespace engine
