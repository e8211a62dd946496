// Records and roots of the fourteen configuration tables. Field names are the JSON member names.
#pragma once
#include <string>
#include <vector>

namespace game {

// Kinds: integer -> int, number -> double, text -> std::string, integer/text list -> std::vector. Many text
// fields hold '/'-separated lists; split them with GameTools::SplitInts and its siblings.

/// One level of the battle. levelType 1 is a boss level.
struct LevelData {
    int mode = 0;
    int level = 0;
    int levelType = 0;
    int giftID = 0;
    int passAwardType = 0;
    int passAwardID = 0;
    std::string passAwardNum;
    std::string enemyIDs;     ///< id list of enemy kinds of the ordinary wave
    std::string enemyOdds;    ///< integer weights, one per enemyIDs entry
    int enemySum = 0;         ///< ordinary enemies of the level
    double enemyInterval = 0; ///< seconds between ordinary releases
    std::string enemyScope;   ///< "a/b": each release brings [a, b) enemies
    std::string bossIDs;
    std::string bossOdds;
    int bossSum = 0;
    double bossInterval = 0;
    std::string bossScope;
    std::string explain;
};

/// One enemy kind. type 1 is a boss.
struct EnemyData {
    int id = 0;
    int type = 0;
    double blood = 0;     ///< base health, scaled by the enemy-health formula
    double physicalRes = 0;
    double magicRes = 0;
    double moveSpeed = 0; ///< world units per second
    int odds = 0;
    std::string name;
    std::string info;
    std::string sprite;
    std::string prefab;   ///< template path; its last segment is the pool key
};

/// One turret. type is the attack type (0 Bullet ... 7 FissionLottomr_2).
struct TurretData {
    int id = 0;
    int type = 0;
    std::string name;         ///< language key
    std::string info;         ///< language key
    int rare = 0;
    std::string goldPrice;
    std::string jewelPrice;
    double attackScope = 0;   ///< range, world units
    double attackInterval = 0; ///< seconds between volleys
    std::string bulletList;   ///< shot ids, one per launch point
    std::string launchInterval; ///< seconds waited before each launch point fires
    std::string sprite;       ///< icon path
    std::string prefab;       ///< template path
};

/// One shot kind ("buttle" is the table's own spelling).
struct ButtleData {
    int id = 0;
    std::string info;
    int launchType = 0;
    int type = 0;
    double effectInterval = 0;
    int effectATK = 0;
    double physicalATK = 0; ///< base damage
    double magicATK = 0;
    double speed = 0;       ///< launch speed; for beams the seconds between damage ticks
    double lifeTime = 0;    ///< seconds until the shot removes itself
    std::string prefab;
};

/// One level of the merge chain. Fields marked top are read from the record of the highest reached level.
struct CompoundLevelData {
    int level = 0;
    int turretId = 0;
    std::string showAttack;
    std::string createGold;
    double createTime = 0;
    std::string buyprice;   ///< decimal u64 base gold price
    int buyprice2 = 0;      ///< jewel price in the turret shop
    int buyLevel = 0;       ///< top: sold for gold up to this level
    int buyLevel2 = 0;      ///< top: sold for jewels up to this level
    int showBuyLevel = 0;   ///< top: level of the main buy button
    int freeBuyLevel = 0;   ///< top: level offered free in the turret shop
    std::string freeGiftLevels;   ///< top: levels a free gift box may hold
    std::string advertGiftLevels; ///< top: one advertisement gift box per entry
    int freeUpdateLevel = 0;
    int freeUpdatePrice = 0; ///< jewel price of the free upgrade to this level
    int unlockAwardType = 0; ///< reward kind granted on first reaching this level
    std::string unlockAwardNum;
    int compoundType = 0;     ///< top: merge condition (1..6), other values none
    int compoundTypeInfo = 0; ///< top: value the condition's quantity must reach
};

/// Loaded, read by nothing.
struct CompoundData {
    int id = 0;
    int initLevel = 0;
};

/// One permanent upgrade; id 0 attack, 1 price, 2 reward, 3 critical rate, 4 critical strength.
struct UpgradeData {
    int id = 0;
    std::string name;
    std::string info;
    std::string basicsPrices;     ///< decimal u64 base gold price
    int maxLevel = 0;
    std::string jewelLevels;      ///< levels with fixed prices
    std::string jewelPrices;      ///< u64 list, one per jewelLevels entry
    std::string goldPrices;       ///< u64 list, one per jewelLevels entry
    std::string otherJewelPrices; ///< u64 list indexed by how many jewelLevels lie below the level
    int var_1 = 0;
    int var_2 = 0;
    int var_3 = 0;
    int var_4 = 0;
    int var_5 = 0;
};

/// One free shop offer.
struct ShopData {
    int id = 0;
    std::vector<int> itemTypes;
    std::vector<std::string> itemNums; ///< first entry: jewels, or offline-gold units for gold offers
    std::string newPrice;
    std::string oldPrice;
    int isHot = 0;
    int tagType = 0;
    std::string tagInfo;
    std::string info;
};

/// One prize of the lucky wheel or of the award box.
struct TunetableData {
    int id = 0;
    int itemType = 0; ///< reward kind
    std::string num;
    int odds = 0;     ///< weight
};

/// One gift offer. drawType 0 plain claim, 1 advertisement, 2 jewels, 3 advertisement and jewels.
struct FreeGiftData {
    int id = 0;
    int drawType = 0;
    std::string title; ///< language key
    int odds = 0;
    int jewelPrice = 0;
    int type = 0;
    std::string num;
    int freeType = 0;
    std::string freeNum;
    std::string info;  ///< language key; "%n" is the amount
    std::string tag;
};

/// One online-time award; time in seconds of play today.
struct OnlineAwardData {
    int id = 0;
    int time = 0;
    int awardType_0 = 0;
    std::string awardNum_0;
    int awardType_1 = 0;
    std::string awardNum_1;
};

/// One day of the sign-in calendar (id = day, from 1). Only the first entries are used.
struct SignInData {
    int id = 0;
    std::vector<int> itemType;
    std::vector<std::string> num;
};

/// One achievement, daily task (daily 1) or festival task (daily 3).
struct AchieveData {
    int id = 0;
    std::string name;   ///< language key
    std::string info;   ///< language key
    std::string type;   ///< progress event name
    int daily = 0;
    int game = 0;
    std::string target;    ///< ascending thresholds
    std::string reward;    ///< reward kind per threshold
    std::string rewardnum; ///< amount per threshold
    std::string tagSprite;
    std::string explain;
};

struct LevelConfig { std::vector<LevelData> levels; };
struct ButtleConfig { std::vector<ButtleData> buttles; };
struct TurretConfig { std::vector<TurretData> turrets; };
struct CompoundConfig { std::vector<CompoundData> compounds; };
struct CompoundLevelConfig {
    int maxLevel = 0; ///< highest regular turret level
    std::vector<CompoundLevelData> compoundLevels;
};
struct EnemyConfig { std::vector<EnemyData> enemies; };
struct ShopConfig {
    std::vector<ShopData> freejewel;
    std::vector<ShopData> freegold;
};
struct UpgradeConfig { std::vector<UpgradeData> upgrades; };
struct TunetableConfig {
    int maxDialNum = 0;      ///< stock of advertisement spins
    int dialTime = 0;        ///< seconds until the stock refills
    int jewelLottoPrice = 0; ///< jewels per paid spin; 0 or less hides it
    std::vector<TunetableData> awardPool;
};
struct FreeGiftConfig {
    std::vector<FreeGiftData> freeGifts_Super;
    std::vector<FreeGiftData> freeGifts_Win;
    std::vector<FreeGiftData> freeGifts_UFO;
};
struct OnlineAwardConfig { std::vector<OnlineAwardData> awardDatas; };
struct AwardBoxConfig { std::vector<TunetableData> awardPool; };
struct SignInConfig { std::vector<SignInData> signin; };
struct AchieveConfig {
    std::vector<AchieveData> achieves;
    int festivalOpenLevel = 0; ///< normal-mode level from which the festival is offered; 0 never
};

} // namespace game
