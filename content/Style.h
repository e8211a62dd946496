// The look of the whole game in one place: palette, corner radii, font sizes, control states, icons.
#pragma once
#include "engine/render/Color.h"

namespace content {

/// Visual language (every panel follows it so that the game reads as one):
/// - Sky-blue backdrop, grass-green field, warm sand paths; panels are cream cards with a soft drop
///   shadow and a darker bottom edge, on a dimmed backdrop (Scrim) when modal.
/// - Buttons are pill-shaped, saturated and bright with white bold text outlined in a darker shade of
///   the fill. Primary actions are green, money actions orange/gold, advertisement actions violet with
///   a small play icon, closing red (a round "X" in the top-right corner of a card).
/// - Pressed controls shrink to 92 % and darken by 15 %, disabled ones are greyed (Disabled) at 60 %
///   alpha; every press ticks (game::SoundId::Tap).
/// - Numbers use the short format (1.2K, 3.4M) in bold with an outline; gold is always next to the coin
///   icon, jewels next to the gem icon.
/// - Icons are procedural and flat with one highlight: coin (gold disc, lighter rim), gem (cyan
///   diamond), clock (boosts), gift (red box, gold ribbon), turret (its own model colour).
/// - Motion: cards zoom in (UIAnimation ZoomIn), attention buttons pulse (Bounce 1.1), rewards fly to
///   their counter on an ease-out curve.
struct Style {
    // Palette.
    static constexpr engine::Color Sky = engine::Color::Hex(0x8FD3F4);
    static constexpr engine::Color Grass = engine::Color::Hex(0x7DB85A);
    static constexpr engine::Color Sand = engine::Color::Hex(0xE2C48E);
    static constexpr engine::Color Card = engine::Color::Hex(0xFFF6E5);
    static constexpr engine::Color CardEdge = engine::Color::Hex(0xE0CBA8);
    static constexpr engine::Color Ink = engine::Color::Hex(0x4A3B2A);       ///< text on cards
    static constexpr engine::Color InkSoft = engine::Color::Hex(0x8C7A66);   ///< secondary text
    static constexpr engine::Color Primary = engine::Color::Hex(0x4CC065);   ///< confirm, play
    static constexpr engine::Color PrimaryDark = engine::Color::Hex(0x2E8A45);
    static constexpr engine::Color Money = engine::Color::Hex(0xFFA928);     ///< buy, upgrade
    static constexpr engine::Color MoneyDark = engine::Color::Hex(0xC9741A);
    static constexpr engine::Color Advert = engine::Color::Hex(0x8E5CF2);    ///< watch an advert
    static constexpr engine::Color AdvertDark = engine::Color::Hex(0x5E36B8);
    static constexpr engine::Color Danger = engine::Color::Hex(0xF25C54);    ///< close, delete, boss
    static constexpr engine::Color DangerDark = engine::Color::Hex(0xB23A33);
    static constexpr engine::Color Gold = engine::Color::Hex(0xFFD23F);
    static constexpr engine::Color Jewel = engine::Color::Hex(0x4ED8E8);
    static constexpr engine::Color Bar = engine::Color::Hex(0x3A2F45, 200);  ///< top/bottom bar plates
    static constexpr engine::Color Track = engine::Color::Hex(0x2B2233, 160); ///< empty part of progress bars
    static constexpr engine::Color Fill = engine::Color::Hex(0x6BE36B);      ///< filled part of progress bars
    static constexpr engine::Color Scrim = engine::Color::Hex(0x000000, 140); ///< behind modal cards
    static constexpr engine::Color Disabled = engine::Color::Hex(0xA9A9A9);
    static constexpr engine::Color White = engine::Color::White();

    // Shapes, in canvas units of the 1080 x 1920 reference.
    static constexpr float CardRadius = 48;
    static constexpr float ButtonRadius = 60; ///< pills: half of the usual 120 height
    static constexpr float ButtonHeight = 120;
    static constexpr float MinTouch = 110;    ///< no control smaller than this on either side
    static constexpr float Padding = 40;

    // Font sizes.
    static constexpr float TitleSize = 72;
    static constexpr float BodySize = 46;
    static constexpr float ButtonSize = 52;
    static constexpr float NumberSize = 50;
    static constexpr float SmallSize = 36;

    // Control states.
    static constexpr float PressedScale = 0.92f;
    static constexpr float PressedDarken = 0.15f;
    static constexpr float DisabledAlpha = 0.6f;

    /// Registers every colour above under its lower-case name ("primary", "gold", "card", ...) so that
    /// layouts can say "color": "primary". Call once before building layouts.
    static void RegisterPalette();
};

} // namespace content
