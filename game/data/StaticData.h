// Tuning constants of the game: every number that is not in a configuration table.
#pragma once
#include <cstdint>
#include <string>

namespace game {

/// Compiled-in constants, read by name. "Odds" and "rate" values are in ten-thousandths (compared with a
/// draw from [0, 10000)); times are in seconds.
struct StaticData {
    // Start-up and level flow
    static constexpr int deleteall = 0;          ///< 1: start-up wipes the settings store
    static constexpr int defaultLang = 1;        ///< language index used when none is saved (1 = English)
    static constexpr int detectionNetwork = 0;   ///< 1: the loading bar waits for the network
    static constexpr int startLevel = 1;         ///< level of a new player, both modes
    static constexpr int startRandomLevel = 1;   ///< ordinary levels from here on form the random pool
    static constexpr int randomBossLevelVar = 10; ///< past the table, multiples of this are boss levels

    // Festival mode
    static constexpr int festivalID = 2;         ///< number of the festival mode (Game.mode)
    static constexpr int festivalAwardID = 10000; ///< turret level of the festival award
    static constexpr int festivalGoldVar = 2;    ///< factor on collected gold in the festival mode

    // Start balances
    static constexpr uint64_t startGold = 10000;
    static constexpr uint64_t startJewel = 0;
    static constexpr uint64_t startGold_2 = 10000;

    // Free jewels of the top bar
    static constexpr int mainAddJewelNum = 50;
    static constexpr int mainAddJewelCoolTime = 300;

    // Offline earnings
    static constexpr int compoundMaxOffLine = 14400; ///< longest paid absence, seconds
    static constexpr int compoundMinOffLine = 30;    ///< shortest absence that opens the offline panel

    // Field gifts and the UFO
    static constexpr int createGiftInterval = 30;
    static constexpr int createBigGift_Loading = 90;
    static constexpr int createBigGiftInterval = 90;
    static constexpr int createUFOGift_Loading = 50;
    static constexpr int createUFOGiftInterval = 90;
    static constexpr float UFOGiftShowTime = 30.0f;

    // Gift box after a won level: chance min(MaxOdd, Odd + level * Var)
    static constexpr int createSuccessGiftOdd = 300;
    static constexpr int createSuccessGiftVar = 100;
    static constexpr int createSuccessGiftMaxOdd = 6000;

    // Boosts
    static constexpr int autoModeMaxTime = 3600;
    static constexpr int autoModeInterval = 1;
    static constexpr int autoModeJewelPrice = 20;
    static constexpr int autoModeAddTime = 300;
    static constexpr int steedUpMaxTime = 3600;
    static constexpr int steedUpAddTime = 300;
    static constexpr int steedUpJewelPrice = 20;
    static constexpr int steedUpVar = 2;
    static constexpr int doubleGoldMaxTime = 3600;
    static constexpr int doubleGoldAddTime = 120;
    static constexpr int doubleGoldJewelPrice = 20;
    static constexpr int doubleGoldVar = 5;
    static constexpr int doubleHarmMaxTime = 3600;
    static constexpr int doubleHarmAddTime = 300;
    static constexpr int doubleHarmJewelPrice = 20;
    static constexpr int doubleHarmVar = 2;

    // Turret shop
    static constexpr int freeBuyCoolTime = 90;

    // Upgrades and critical hits
    static constexpr float upgrade_TurretAttack = 0.05f;
    static constexpr float upgrade_TurretPrice = 0.008f;
    static constexpr int upgrade_AttackCritRate = 100;
    static constexpr float upgrade_AttackCritVar = 0.05f;
    static constexpr float upgrade_Award = 0.05f;
    static constexpr int startCritRate = 500;
    static constexpr float startCritVar = 1.2f;

    // Free upgrade gift: each buy adds a draw from [MinVar, MaxVar); the offer comes at Sum
    static constexpr int freeUpdateTurret_MinVar = 5;
    static constexpr int freeUpdateTurret_MaxVar = 15;
    static constexpr int freeUpdateTurret_Sum = 100;

    // Rating
    static constexpr int isOpenRate = 1;
    static constexpr int appearRateVar = 10000;
    static constexpr int firstRateOdds = 3;
    static constexpr int minRateOdds = 30;
    static constexpr int maxRateOdds = 100;
    /// The store page address: $BULWARK_RATE_URL, else member "rateUrl" of the asset "Config/Deployment",
    /// else empty (then there is nothing to open). Read once, on the first call.
    static const std::string& rateUrl();
    /// Forgets the cached settings so that the next rateUrl() reads them again (tests).
    static void ReloadSettings();

    // Physics layer names
    static constexpr const char* Plane = "Plane";
    static constexpr const char* Wall = "Wall";
    static constexpr const char* Player = "Player";
    static constexpr const char* Enemy = "Enemy";

    // Configuration resource paths. The shot table lives at BulletUrl although its record is ButtleData.
    static constexpr const char* LevelUrl = "Config/LevelConfig";
    static constexpr const char* EnemyUrl = "Config/EnemyConfig";
    static constexpr const char* BulletUrl = "Config/BulletConfig";
    static constexpr const char* TurretUrl = "Config/TurretConfig";
    static constexpr const char* CompoundLevelUrl = "Config/CompoundLevelConfig";
    static constexpr const char* CompoundUrl = "Config/CompoundConfig";
    static constexpr const char* AchieveUrl = "Config/AchieveConfig";
    static constexpr const char* ShopUrl = "Config/ShopConfig";
    static constexpr const char* UpgradeUrl = "Config/UpgradeConfig";
    static constexpr const char* TunetableUrl = "Config/TunetableConfig";
    static constexpr const char* FreeGiftUrl = "Config/FreeGiftConfig";
    static constexpr const char* OnlineAwardUrl = "Config/OnlineAwardConfig";
    static constexpr const char* AwardBoxUrl = "Config/AwardBoxConfig";
    static constexpr const char* SignInUrl = "Config/SignInConfig";
    /// Deployment settings that are data, not code (the store page address).
    static constexpr const char* DeploymentUrl = "Config/Deployment";
};

} // namespace game
