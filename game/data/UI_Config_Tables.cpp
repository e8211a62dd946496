// The table registry of UI_Config: loading, derived lists and look-ups.
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/ConfigTables.h"
#include "game/data/GameTools.h"
#include "game/data/StaticData.h"
#include "game/data/UI_Config.h"

namespace game {

// These statics stay default-built until LoadTables fills them. The look-ups below then hand out
// pointers into their vectors, so a pointer lasts only until the next ClearTables or LoadTables.
LevelConfig UI_Config::levelConfig;
ButtleConfig UI_Config::buttleConfig;
TurretConfig UI_Config::turretConfig;
CompoundConfig UI_Config::compoundConfig;
CompoundLevelConfig UI_Config::compoundLevelConfig;
EnemyConfig UI_Config::enemyConfig;
ShopConfig UI_Config::shopConfig;
UpgradeConfig UI_Config::upgradeConfig;
TunetableConfig UI_Config::tunetableConfig;
FreeGiftConfig UI_Config::freeGiftConfig;
OnlineAwardConfig UI_Config::onlineAwardConfig;
AwardBoxConfig UI_Config::awardBoxConfig;
SignInConfig UI_Config::signInConfig;
AchieveConfig UI_Config::achieveConfig;
// The five lists own nothing: each entry points at a row inside levelConfig or achieveConfig.
// Replacing, resizing or reordering those vectors means rebuilding the lists.
std::vector<const LevelData*> UI_Config::bossLevelDataList;
std::vector<const LevelData*> UI_Config::levelDataList;
std::vector<const AchieveData*> UI_Config::achievesList;
std::vector<const AchieveData*> UI_Config::taskList;
std::vector<const AchieveData*> UI_Config::festivalTaskList;

namespace {
// Reads one table. An engine::Error becomes a line in problems and leaves the target as it was, so
// the caller can go on to the next table; an exception of another type still leaves LoadTables.
template <class T> void LoadOne(const char* path, T& into, std::vector<std::string>& problems) {
    try {
        // A misspelt member would silently read as 0; say so, without refusing the table.
        std::vector<std::string> notes;
        into = GameTools::readJson<T>(path, &notes);
        for (const auto& n : notes) engine::Log::Warn(n);
    } catch (const engine::Error& e) {
        problems.push_back(e.what());
    }
}

// Linear scan that returns the address of the stored row, not a copy. With duplicate keys the
// earliest row wins, and no match gives nullptr, so callers must test the result.
template <class R, class Key> const R* FindFirst(const std::vector<R>& list, Key matches) {
    for (const R& r : list)
        if (matches(r)) return &r;
    return nullptr;
}
} // namespace

void UI_Config::LoadTables() {
    // Read everything into locals first: a failure leaves the registry empty instead of half-filled, and
    // every broken table is named at once rather than only the first.
    std::vector<std::string> problems;
    ConfigTables t;
    // The generic lambda is instantiated once per table type, which lets one call cover tables
    // that share no base class.
    ForEachTable(t, [&](const char* path, auto& table) { LoadOne(path, table, problems); });

    // Runs before the error check, so a failed reload also drops the tables of an earlier
    // successful load. It empties the boss and level lists too, which OnInit_BossLevelDataList
    // only appends to.
    ClearTables();
    if (!problems.empty()) {
        std::string msg = "the configuration tables could not be loaded:";
        for (const auto& p : problems) msg += "\n  " + p;
        throw engine::Error(msg);
    }

    levelConfig = std::move(t.level);
    // Must follow the move into levelConfig: the list stores addresses of rows in their final
    // place, not in the local t.
    OnInit_BossLevelDataList();
    buttleConfig = std::move(t.buttle);
    turretConfig = std::move(t.turret);
    compoundConfig = std::move(t.compound);
    compoundLevelConfig = std::move(t.compoundLevel);
    enemyConfig = std::move(t.enemy);
    shopConfig = std::move(t.shop);
    upgradeConfig = std::move(t.upgrade);
    tunetableConfig = std::move(t.tunetable);
    freeGiftConfig = std::move(t.freeGift);
    onlineAwardConfig = std::move(t.onlineAward);
    awardBoxConfig = std::move(t.awardBox);
    signInConfig = std::move(t.signIn);
    achieveConfig = std::move(t.achieve);
    // Needs achieveConfig in place for the same reason, so it comes after the last move.
    LoadAchievesList();
}

// Empties the pointer lists before the tables they point into, so no list is left holding
// addresses of destroyed rows. A new table needs a line here as well as in LoadTables.
void UI_Config::ClearTables() {
    bossLevelDataList.clear();
    levelDataList.clear();
    achievesList.clear();
    taskList.clear();
    festivalTaskList.clear();
    levelConfig = {};
    buttleConfig = {};
    turretConfig = {};
    compoundConfig = {};
    compoundLevelConfig = {};
    enemyConfig = {};
    shopConfig = {};
    upgradeConfig = {};
    tunetableConfig = {};
    freeGiftConfig = {};
    onlineAwardConfig = {};
    awardBoxConfig = {};
    signInConfig = {};
    achieveConfig = {};
}

// Type 1 rows go to the boss list whatever their level. Other rows are kept only from
// startRandomLevel up: if that were 50, an ordinary level 49 would be in neither list and
// reachable only through GetLevelData.
void UI_Config::OnInit_BossLevelDataList() {
    for (const LevelData& d : levelConfig.levels) {
        if (d.levelType == 1)
            bossLevelDataList.push_back(&d);
        else if (d.level >= StaticData::startRandomLevel)
            levelDataList.push_back(&d);
    }
}

// Splits the rows by daily: 3 is a festival task, 1 a daily task, and any other value an
// achievement. It clears its lists first, so it can be run again without doubling entries.
void UI_Config::LoadAchievesList() {
    achievesList.clear();
    taskList.clear();
    festivalTaskList.clear();
    for (const AchieveData& d : achieveConfig.achieves) {
        if (d.daily == 3)
            festivalTaskList.push_back(&d);
        else if (d.daily == 1)
            taskList.push_back(&d);
        else
            achievesList.push_back(&d);
    }
}

// Mode and level together form the key, since the same level number may occur under several modes.
const LevelData* UI_Config::GetLevelData(int mode, int level) {
    return FindFirst(levelConfig.levels, [&](const LevelData& d) { return d.mode == mode && d.level == level; });
}

// Picks one boss row at random, or gives nullptr when the table has none.
const LevelData* UI_Config::GetBossLevelData() {
    if (bossLevelDataList.empty()) return nullptr;
    // The list size is passed as the upper bound, and the indexing below needs that bound to be
    // exclusive: with 3 bosses only 0, 1 and 2 are valid.
    const int i = engine::Random::Shared().Range(0, static_cast<int>(bossLevelDataList.size()));
    return bossLevelDataList[static_cast<size_t>(i)];
}

const ButtleData* UI_Config::GetButtleData(int id) {
    return FindFirst(buttleConfig.buttles, [&](const ButtleData& d) { return d.id == id; });
}
const EnemyData* UI_Config::GetEnemyData(int id) {
    return FindFirst(enemyConfig.enemies, [&](const EnemyData& d) { return d.id == id; });
}
const CompoundData* UI_Config::GetCompoundData(int id) {
    return FindFirst(compoundConfig.compounds, [&](const CompoundData& d) { return d.id == id; });
}
// Keyed by level, unlike the id look-ups around it.
const CompoundLevelData* UI_Config::GetCompoundLevelData(int level) {
    return FindFirst(compoundLevelConfig.compoundLevels, [&](const CompoundLevelData& d) { return d.level == level; });
}
const TurretData* UI_Config::GetTurretData(int id) {
    return FindFirst(turretConfig.turrets, [&](const TurretData& d) { return d.id == id; });
}
const UpgradeData* UI_Config::GetUpgradeData(int id) {
    return FindFirst(upgradeConfig.upgrades, [&](const UpgradeData& d) { return d.id == id; });
}
const SignInData* UI_Config::GetSignInData(int id) {
    return FindFirst(signInConfig.signin, [&](const SignInData& d) { return d.id == id; });
}
const TunetableData* UI_Config::GetTunetableData(int id) {
    return FindFirst(tunetableConfig.awardPool, [&](const TunetableData& d) { return d.id == id; });
}
// Award boxes reuse the row type of the tunetable but have their own pool, so an id must be looked
// up in the table it came from.
const TunetableData* UI_Config::GetAwardBoxData(int id) {
    return FindFirst(awardBoxConfig.awardPool, [&](const TunetableData& d) { return d.id == id; });
}
// Searches the whole table rather than achievesList, so ids of daily and festival tasks are found
// as well.
const AchieveData* UI_Config::GetAchieveData(int id) {
    return FindFirst(achieveConfig.achieves, [&](const AchieveData& d) { return d.id == id; });
}

} // namespace game
