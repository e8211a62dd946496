// The validator on the packaged assets, on a fixture with one fault of each kind, and on language texts.
#include "TablesFixture.h"
#include "content/PanelIcons.h"
#include "content/Style.h"
#include "game/data/UI_Config.h"
#include "game/data/Validator.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>

using game::Validator;
using tables_test::AssetsRoot;
using tables_test::Fixture;

namespace {

// Ends every line with a line break, so counting the breaks in the result counts the problems, as
// the last test does.
std::string Join(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    return all;
}

// The packaged assets must pass with the exact success line, so a single extra warning fails the
// test too.
TEST(ValidatorTest, PackagedAssetsAreConsistent) {
    // Layouts name the palette's colours and the drawn icons, as the validate command registers them.
    content::Style::RegisterPalette();
    // Both registrations must come before RunValidate; without them the layouts would refer to
    // colours and icons that the validator does not know.
    content::PanelIcons::Register();
    std::ostringstream out;
    EXPECT_EQ(game::RunValidate(BULWARK_ASSETS_DIR, out), 0) << out.str();
    EXPECT_EQ(out.str(), "validate: every table, language file and layout is consistent\n");
}

// The fixture collects many faults in one folder, which also shows that one fault does not keep
// the validator from finding the others.
TEST(ValidatorTest, BrokenFixtureGetsOneLinePerProblemAndAFailingStatus) {
    std::ostringstream out;
    EXPECT_EQ(game::RunValidate(Fixture("broken"), out), 1);
    const std::string text = out.str();
    // Parts of the expected lines, in no required order. Several hold one list against another:
    // two enemy ids with one weight, or two launch points with one delay, are reported because the
    // lists are matched by position. The scope "0/2" is in rising order but starts below 1.
    // Look-ups across tables are covered as well, such as enemy id 7 or shot id 5, which the other
    // table lacks.
    const char* expected[] = {
        "file Config/LevelConfig, record levels[0], field enemyIDs: enemy id 7 is not in Config/EnemyConfig",
        "file Config/LevelConfig, record levels[1], field enemyOdds: 1 weights for 2 ids",
        "file Config/LevelConfig, record levels[1], field enemyScope: \"0/2\" must satisfy 1 <= a < b",
        "file Config/LevelConfig, record levels[2], field bossOdds: piece 0 \"x\" of \"x\" is not an integer",
        "file Config/EnemyConfig, record enemies[1], field prefab: resource path \"../outside/B\" is refused",
        "file Config/TurretConfig, record turrets[0], field bulletList: shot id 5 is not in Config/BulletConfig",
        "file Config/TurretConfig, record turrets[1], field launchInterval: 1 delays for 2 launch points",
        "file Config/CompoundLevelConfig, record compoundLevels[1], field turretId: turret id 42 is not in",
        "file Config/CompoundLevelConfig, field compoundLevels: no record for the festival award level 10000",
        "file Config/CompoundLevelConfig, record compoundLevels[0], field compoundTypeInfo: asks for upgrade level 99",
        "file Config/CompoundLevelConfig, record compoundLevels[1], field buyLevel2: a free upgrade of level 2 gives level 3",
        "file Config/CompoundLevelConfig, record compoundLevels[1], field freeGiftLevels: is empty; a gift box needs a level",
        "file Language/English, field txt_compound_prompt_2: missing",
        "file Config/UpgradeConfig, record upgrades[0], field otherJewelPrices: needs 2 entries",
        "file Config/UpgradeConfig, record upgrades[3], field id: must be 3",
        "file Config/TunetableConfig, field awardPool: no prize with id 5",
        "file Config/TunetableConfig, field awardPool: weights (odds) add up to 0",
        "file Config/AwardBoxConfig, field awardPool: no prize with id 1",
        "file Config/FreeGiftConfig, field freeGifts_Win: holds no gift",
        "file Config/OnlineAwardConfig, record awardDatas[1], field time: must be later than the award before it",
        "file Config/SignInConfig, field signin: no record for day 7",
        "file Config/AchieveConfig, record achieves[0], field reward: 1 rewards for 2 stages",
        "file Language/English, field t2: missing",
        "file Language/English, field txt_prompt_info_3: missing",
        "file Language/English, record line 46, field t1: ends with a CR",
        "file Language/English, record line 46, field t1: repeats the key of line 18",
        "file Language/English, record line 45: has no '='",
        "file Language/English, record line 47: the text ends with a line break",
        "file Language/Russian: is empty",
        "file Language/Spain, record line 1: invalid UTF-8 at byte 15",
        "file Language/Spain, record line 2: invalid UTF-8 at byte 15", // an encoded surrogate
        "file Layouts/UI_Cut.json: at children[0].rect: not valid JSON",
        "file Layouts/UI_Huge.json: at children[0].rect.size[1]: not valid JSON",
        "file Layouts/UI_Nameless.json: element \"UI_Nameless\": field \"name\": every element needs a name",
        "file Layouts/UI_Odd.json: element \"UI_Odd/m_A\": field \"type\": unknown type \"Buton\"",
    };
    // A non-fatal check, so one run lists all missing lines, each with the full output for
    // comparison.
    for (const char* e : expected) EXPECT_NE(text.find(e), std::string::npos) << "missing: " << e << "\n" << text;
    EXPECT_NE(text.find("problem(s) found"), std::string::npos);
    // The valid fixture the broken one was made from has none of these.
    std::ostringstream clean;
    // The counterpart to the list above: a validator that complained about everything would pass
    // there but fail here.
    EXPECT_EQ(game::RunValidate(Fixture("valid"), clean), 0) << clean.str();
}

// The turret table is absent and a level's enemySum is a string. Records that refer to turrets
// would all look wrong now, so checks between tables must not run on what failed to load.
TEST(ValidatorTest, UnloadableTablesAreReportedWithoutACascade) {
    const auto problems = Validator::ValidateAssets(Fixture("missing"));
    // Exactly two problems, one for each broken file. The check is fatal because the next lines
    // index both.
    ASSERT_EQ(problems.size(), 2u) << Join(problems);
    EXPECT_NE(problems[0].find("file Config/LevelConfig, record levels[1], field enemySum"), std::string::npos);
    EXPECT_NE(problems[1].find("Config/TurretConfig"), std::string::npos);
}

// Look-ups return the first record of a key, so a duplicate cannot be noticed through them. The
// check has to walk the records themselves and names both positions.
TEST(ValidatorTest, RegistryCheckSeesDuplicatesTheLookUpsWouldHide) {
    AssetsRoot root(Fixture("registry"));
    // CheckRegistry works on the tables already in memory, so they must be loaded first. This test
    // has no fixture to clean up after it and clears them itself; the joined text is a separate
    // string and survives that.
    game::UI_Config::LoadTables();
    const std::string text = Join(Validator::CheckRegistry());
    game::UI_Config::ClearTables();
    // Records 1 and 3 are both level 2 of mode 1. Without the check the second one, with its own
    // enemySum, would simply never be found by level.
    EXPECT_NE(text.find("record levels[3], field level: repeats the key of levels[1]"), std::string::npos) << text;
    EXPECT_NE(text.find("record enemies[3], field id: repeats the key of enemies[0]"), std::string::npos) << text;
    // Four records for five level numbers: level 5 has none.
    EXPECT_NE(text.find("no mode-1 record for level 5"), std::string::npos) << text;
}

// ValidateAssets takes a folder of its own, yet resources load through one shared root. It must
// hand that root back, even after a folder full of faults.
TEST(ValidatorTest, ValidatingAnotherFolderLeavesTheAssetsRootAlone) {
    AssetsRoot root(BULWARK_ASSETS_DIR);
    Validator::ValidateAssets(Fixture("broken"));
    EXPECT_EQ(engine::Resources::Root(), BULWARK_ASSETS_DIR);
}

} // namespace

namespace {

// With the scene content at hand, the validator also holds the tables against the templates.
TEST(ValidatorTest, ContentChecksCompareLaunchPointsAndRegisteredTemplates) {
    // The options are shared by all later validations, so this test sets them, validates once and
    // puts the defaults back.
    game::ValidatorOptions options;
    options.checkResources = true;
    // Stands in for the scene content: P/T2 has 3 launch points, and -1 is the answer for every
    // other model. The final count shows that -1 draws no complaint.
    options.launchPoints = [](const std::string& prefab) { return prefab == "P/T2" ? 3 : -1; };
    game::Validator::SetOptions(options);
    // Every prefab that the tables name is registered except Prefabs/Enemy/Boss, the one gap the
    // test wants reported. The builders are empty because only the presence of a template matters
    // here.
    for (const char* path : {"P/T1", "P/T2", "P/T3", "Prefabs/Enemy/A", "Prefabs/Enemy/B", "Prefabs/Shot/S1", "Prefabs/Shot/S2"})
        engine::Resources::RegisterTemplate(path, engine::Template{"x", [](engine::GameObject&) {}});
    for (const char* path : {"S/T1", "S/T2", "S/T3"}) engine::Resources::RegisterSprite(path);
    const std::string text = Join(Validator::ValidateAssets(Fixture("valid")));
    // Reset before the checks, so that a failure below cannot leave the stricter options behind
    // for other tests.
    game::Validator::SetOptions({});
    // The fixture passes without these options, as an earlier test shows. Only the comparison with
    // the model's 3 points reveals that the 2 entries of bulletList are too few.
    EXPECT_NE(text.find("record turrets[1], field bulletList: the model has 3 launch points but bulletList has 2"),
              std::string::npos) << text;
    EXPECT_NE(text.find("record enemies[2], field prefab: no template is registered at \"Prefabs/Enemy/Boss\""),
              std::string::npos) << text;
    // One line break for each problem, so exactly these two were found and no registered path was
    // reported by mistake.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
}

} // namespace
