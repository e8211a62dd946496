// Every number of the tables has a sane range; a value outside it is one line naming file, record and field.
#include "TablesFixture.h"
#include "engine/core/Error.h"
#include "game/data/ConfigTables.h"
#include "game/data/GameTools.h"
#include "game/data/Validator.h"

#include <functional>
#include <gtest/gtest.h>

using namespace game;
using tables_test::AssetsRoot;
using tables_test::Fixture;

namespace {

// Reads every table afresh from the valid fixture. The generic lambda takes the type to parse from
// the table it is handed, so one body serves them all.
ConfigTables ValidTables() {
    AssetsRoot root(Fixture("valid"));
    ConfigTables c;
    ForEachTable(c, [](const char* path, auto& table) { table = GameTools::readJson<std::decay_t<decltype(table)>>(path); });
    return c;
}

// Holds pointers into c and copies nothing, so c must outlive the view. A temporary will do only
// when the check finishes within the same expression.
TableView View(const ConfigTables& c) {
    return {&c.level, &c.buttle, &c.turret, &c.compound, &c.compoundLevel, &c.enemy, &c.shop, &c.upgrade,
            &c.tunetable, &c.freeGift, &c.onlineAward, &c.awardBox, &c.signIn, &c.achieve};
}

// Puts each message on its own line, which gives one text to search and to print on failure. No
// messages give an empty string.
std::string Lines(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& l : v) s += l + "\n";
    return s;
}

TEST(RangesTest, ValuesOutsideTheirRangeAreReported) {
    // The untouched tables must produce no message; otherwise a line found below might not come
    // from the change made there.
    ASSERT_TRUE(Validator::CheckTables(View(ValidTables())).empty()) << Lines(Validator::CheckTables(View(ValidTables())));
    // One bad value and a fragment of the message it must cause.
    struct Case {
        const char* what;
        std::function<void(ConfigTables&)> change;
        const char* expected;
    };
    // Each entry spoils a single rule. In "0/99" piece 1 is 99, above the limit of 10. The price
    // 18000000000000000000 still fits in 64 bits, so it is the range that rejects it, not the
    // parsing. The sign-in entry sets the item type as well, because the range of num depends on
    // it: 604800 is seven times the 86400 allowed. The online award fragment stops at the bracket,
    // as the index of the last record depends on the fixture.
    const Case cases[] = {
        {"a wave that never ends", [](ConfigTables& c) { c.level.levels[0].enemyInterval = 1e30; },
         "file Config/LevelConfig, record levels[0], field enemyInterval: 1e+30 is outside its range 0.05..60"},
        {"no enemy at all", [](ConfigTables& c) { c.level.levels[0].enemySum = -5; },
         "record levels[0], field enemySum: -5 is outside its range 1..1000"},
        {"enemies past the wall in a frame", [](ConfigTables& c) { c.enemy.enemies[0].moveSpeed = 1e30; },
         "file Config/EnemyConfig, record enemies[0], field moveSpeed: 1e+30 is outside its range 0.05..20"},
        {"health no integer holds", [](ConfigTables& c) { c.enemy.enemies[0].blood = 1e30; },
         "record enemies[0], field blood: 1e+30 is outside its range 1..1e+09"},
        {"a turret firing every frame", [](ConfigTables& c) { c.turret.turrets[0].attackInterval = 0.001; },
         "file Config/TurretConfig, record turrets[0], field attackInterval: 0.001 is outside"},
        {"a launch delay of minutes", [](ConfigTables& c) { c.turret.turrets[0].launchInterval = "0/99"; },
         "record turrets[0] piece 1, field launchInterval: 99 is outside its range 0..10"},
        {"negative damage", [](ConfigTables& c) { c.buttle.buttles[0].physicalATK = -1; },
         "file Config/BulletConfig, record buttles[0], field physicalATK: -1 is outside"},
        {"a shot that lives for ever", [](ConfigTables& c) { c.buttle.buttles[0].lifeTime = 1e9; },
         "field lifeTime: 1e+09 is outside its range 0.05..60"},
        {"a base price near the u64 limit", [](ConfigTables& c) { c.compoundLevel.compoundLevels[0].buyprice = "18000000000000000000"; },
         "record compoundLevels[0] piece 0, field buyprice: 1.8e+19 is outside"},
        {"an award after more than a day online", [](ConfigTables& c) { c.onlineAward.awardDatas.back().time = 1000000; },
         "file Config/OnlineAwardConfig, record awardDatas[" },
        {"a wheel stock of thousands", [](ConfigTables& c) { c.tunetable.maxDialNum = 5000; },
         "file Config/TunetableConfig, field maxDialNum: 5000 is outside its range 0..100"},
        {"a negative price coefficient", [](ConfigTables& c) { c.upgrade.upgrades[0].var_1 = -3; },
         "file Config/UpgradeConfig, record upgrades[0], field var_1: -3 is outside"},
        {"a boost of a week", [](ConfigTables& c) { c.signIn.signin[0].itemType[0] = 4; c.signIn.signin[0].num[0] = "604800"; },
         "file Config/SignInConfig, record signin[0], field num: 604800 is outside its range 0..86400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh tables for each case, so changes never add up.
        ConfigTables t = ValidTables();
        c.change(t);
        const std::string lines = Lines(Validator::CheckTables(View(t)));
        // A search, not an equality: the change may cause further messages, and the expected text
        // may be just part of a line.
        EXPECT_NE(lines.find(c.expected), std::string::npos) << lines;
    }
}

} // namespace
