/*
 * Writes the house look onto images and texts the caller already owns, mixing shared style values
 * with fixed numbers. Each call overwrites only the fields it names, so custom values for those
 * must be set afterwards.
 */
#include "engine/ui/UiStyle.h"

#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {

void UiStyle::ApplyButton(UiImage& img) {
    img.type = UiImage::Type::Sliced;
    img.SetColor(button);
    img.cornerRadius = buttonRadius;
    img.bottomEdge = buttonEdge;
    img.gradientShade = 0.88f;
    img.shadowColor = glm::vec4(0, 0, 0, 0.18f);
    img.shadowOffset = 6;
}

void UiStyle::ApplyButtonLabel(Text& t) {
    t.fontSize = labelSize;
    t.bold = true;
    t.SetColor(Color::White());
    t.outlineColor = ToVec4(labelOutline);
    t.outlineWidth = 3;
    t.wrap = false;
    t.bestFit = true;
    t.bestFitMin = 24;
}

void UiStyle::ApplyPanel(UiImage& img) {
    img.type = UiImage::Type::Sliced;
    img.SetColor(panel);
    img.cornerRadius = panelRadius;
    img.borderWidth = 6;
    img.borderColor = ToVec4(panelBorder);
    img.shadowColor = glm::vec4(0, 0, 0, 0.25f);
    img.shadowOffset = 10;
}

// Bold, outline, wrap and best-fit stay as they were, so a text that went through ApplyButtonLabel
// keeps them.
void UiStyle::ApplyText(Text& t) {
    t.fontSize = textSize;
    t.SetColor(text);
}

void UiStyle::ApplySliderTrack(UiImage& img) {
    img.type = UiImage::Type::Sliced;
    img.SetColor(sliderTrack);
    img.cornerRadius = 999; // the renderer clamps to half the height: a pill
}

void UiStyle::ApplySliderFill(UiImage& img) {
    img.type = UiImage::Type::Sliced;
    img.SetColor(sliderFill);
    // Clamped like the track: a fill 40 units high ends up with radius 20.
    img.cornerRadius = 999;
    img.gradientShade = 0.8f;
    // Keeps the fill from being a raycast target itself; the track's flag is left untouched.
    img.raycastTarget = false;
}

} // namespace engine
