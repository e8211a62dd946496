// The interface's procedural icons: coin, gem, candy, gift, boosts, sound, calendar, wheel, turrets.
#pragma once
#include <string>

namespace content {

/// Sprite paths of the icons (registered by PanelIcons::Register).
struct Icons {
    static constexpr const char* Gold = "Sprites/UI/Gold";
    static constexpr const char* Jewel = "Sprites/UI/Jewel";
    static constexpr const char* Candy = "Sprites/UI/Candy";
    static constexpr const char* GoldPile = "Sprites/UI/GoldPile";   ///< a heap of coins: a doubled amount
    static constexpr const char* CandyPile = "Sprites/UI/CandyPile"; ///< the festival's heap
    static constexpr const char* Gift = "Sprites/UI/Gift";
    static constexpr const char* Gifts = "Sprites/UI/Gifts";
    static constexpr const char* SpeedUp = "Sprites/UI/SpeedUp";
    static constexpr const char* AutoMode = "Sprites/UI/AutoMode";
    static constexpr const char* DoubleGold = "Sprites/UI/DoubleGold";
    static constexpr const char* DoubleHarm = "Sprites/UI/DoubleHarm";
    static constexpr const char* SoundOn = "Sprites/UI/SoundOn";
    static constexpr const char* SoundOff = "Sprites/UI/SoundOff";
    static constexpr const char* Calendar = "Sprites/UI/Calendar";
    static constexpr const char* Wheel = "Sprites/UI/Wheel";
    static constexpr const char* Clock = "Sprites/UI/Clock";
    static constexpr const char* Chest = "Sprites/UI/Chest";
    static constexpr const char* Boss = "Sprites/UI/Boss";
    static constexpr const char* Play = "Sprites/UI/Play";
    static constexpr const char* Plus = "Sprites/UI/Plus";
    static constexpr const char* Spinner = "Sprites/UI/Spinner";
    static constexpr const char* Upgrade = "Sprites/UI/Upgrade";
    static constexpr const char* Shop = "Sprites/UI/Shop";
    static constexpr const char* Trophy = "Sprites/UI/Trophy";
    static constexpr const char* TurretShop = "Sprites/UI/TurretShop";
    static constexpr const char* Flag = "Sprites/UI/Flag";
    static constexpr const char* Home = "Sprites/UI/Home";
    static constexpr const char* Ring = "Sprites/UI/Ring"; ///< a glow ring (tinted by the image colour)
    static constexpr const char* Star = "Sprites/UI/Star";         ///< a lit gold star
    static constexpr const char* StarEmpty = "Sprites/UI/StarEmpty"; ///< an unlit star, pale
    /// A pointing hand; the fingertip is at (0.32, 0.04) of the icon (from the top left).
    static constexpr const char* Hand = "Sprites/UI/Hand";
};

class PanelIcons {
public:
    /// Registers every icon above, and a turret picture for each turret sprite the tables name that no
    /// file or painter provides yet. Safe to call again.
    static void Register();
};

} // namespace content
