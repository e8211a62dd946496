// The JSON reader: exact member names, defaults for absent members, and errors that name file, record
// and field.
#include "engine/core/Error.h"
#include "game/data/ConfigData.h"
#include "game/data/GameTools.h"

#include <gtest/gtest.h>

using game::GameTools;
using game::LevelConfig;

namespace {

// Absent members, null members and members with a differently cased name must all leave the
// default in place. A reader that matched names loosely would turn level 8 into a levelType of 1
// through its "LevelType":1.
TEST(ReaderTest, AbsentAndNullMembersLeaveDefaultsAndNamesAreCaseSensitive) {
    const auto cfg = GameTools::readJsonText<LevelConfig>(
        R"({"levels":[{"mode":1,"level":7,"enemyIDs":"1/2","enemyInterval":2.5},
                      {"mode":1,"level":8,"LevelType":1,"levelType":null,"explain":null,"enemySum":3.0}]})",
        "Config/LevelConfig");
    // A fatal check, because the lines below index both records and would read past the end of a
    // shorter list.
    ASSERT_EQ(cfg.levels.size(), 2u);
    EXPECT_EQ(cfg.levels[0].level, 7);
    EXPECT_EQ(cfg.levels[0].enemyIDs, "1/2");
    EXPECT_DOUBLE_EQ(cfg.levels[0].enemyInterval, 2.5);
    EXPECT_EQ(cfg.levels[0].levelType, 0); // absent: an ordinary level
    EXPECT_EQ(cfg.levels[0].bossIDs, "");
    // "LevelType" is not "levelType": it is ignored, and null reads as absent.
    EXPECT_EQ(cfg.levels[1].levelType, 0);
    EXPECT_EQ(cfg.levels[1].enemySum, 3); // a whole number written as 3.0 is an integer
}

TEST(ReaderTest, UnknownMembersAreReportedWhenAsked) {
    std::vector<std::string> notes;
    // The third argument collects the notes. The test above leaves it out and gets the same kind
    // of stray member ignored without an error, so reporting is opt in and does not stop the read.
    GameTools::readJsonText<LevelConfig>(R"({"levels":[{"level":1,"LevelType":1}],"extra":0})", "Config/LevelConfig", &notes);
    // Two notes for two strangers, the record's before the root's. The exact count also proves
    // that the known member level draws no note.
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find("record levels[0], field LevelType"), std::string::npos) << notes[0];
    EXPECT_NE(notes[1].find("record (root), field extra"), std::string::npos) << notes[1];
}

// Each case feeds one faulty text and looks for part of the error message, so the wording around
// that part may change without touching the table.
TEST(ReaderTest, WrongTypesAreErrorsNamingFileRecordAndField) {
    struct Case {
        const char* json;
        const char* expected; // substring of the message
    };
    // The integer cases mark the edges: 2.5 has a fraction, while the 3.0 accepted in the first
    // test has none, and 4294967296 is 2 to the power 32, too large for 32 bits. The text cut off
    // after its first record blames levels[1], the place where the next record would start, and
    // the empty text names only the file because no record was reached.
    const Case cases[] = {
        {R"({"levels":[{"level":1},{"level":2,"enemySum":"ten"}]})",
         "file Config/LevelConfig, record levels[1], field enemySum: expected an integer, found the string \"ten\""},
        {R"({"levels":[{"enemyIDs":3}]})", "record levels[0], field enemyIDs: expected a string, found the number 3"},
        {R"({"levels":[{"enemyInterval":"2"}]})", "field enemyInterval: expected a number"},
        {R"({"levels":[{"level":2.5}]})", "field level: expected an integer that fits 32 bits, found the number 2.5"},
        {R"({"levels":[{"level":4294967296}]})", "field level: expected an integer that fits 32 bits"},
        {R"({"levels":[{"level":true}]})", "found the boolean true"},
        {R"({"levels":{"level":1}})", "record (root), field levels: expected an array of records"},
        {R"({"levels":[1]})", "record levels[0]: expected a record (JSON object), found the number 1"},
        {R"([1,2])", "file Config/LevelConfig, record (root): the root must be a JSON object"},
        {R"({"levels":[{"level":1})", "file Config/LevelConfig, record levels[1]: not valid JSON"},
        // A number too large for a double is the library's out_of_range, not a parse error: still ours.
        {R"({"levels":[{"level":1},{"enemyInterval":1e400}]})",
         "file Config/LevelConfig, record levels[1], field enemyInterval: not valid JSON ([json.exception.out_of_range"},
        {R"({"levels":[{"level":-1e400}]})", "record levels[0], field level: not valid JSON"},
        {"", "file Config/LevelConfig: not valid JSON"},
    };
    for (const auto& c : cases) {
        try {
            GameTools::readJsonText<LevelConfig>(c.json, "Config/LevelConfig");
            // Without this line a reader that accepts the faulty text would throw nothing and the
            // case would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::Error& e) {
            // Only engine::Error is caught, so an exception of the JSON library that escaped
            // untranslated would fail the test instead of matching here.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// List members are converted element by element, and one bad element rejects the whole read
// instead of being skipped or zeroed.
TEST(ReaderTest, ListMembersCheckEveryElement) {
    const auto ok = GameTools::readJsonText<game::SignInConfig>(R"({"signin":[{"id":1,"itemType":[1,2],"num":["5","6"]}]})",
                                                               "Config/SignInConfig");
    EXPECT_EQ(ok.signin[0].itemType, (std::vector<int>{1, 2}));
    EXPECT_EQ(ok.signin[0].num, (std::vector<std::string>{"5", "6"}));
    try {
        // The second element is a string. The error adds its zero-based position to the field
        // name, hence itemType[1].
        GameTools::readJsonText<game::SignInConfig>(R"({"signin":[{"id":1,"itemType":[1,"2"]}]})", "Config/SignInConfig");
        ADD_FAILURE();
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("record signin[0], field itemType[1]: expected an integer"), std::string::npos) << e.what();
    }
}

// A file that cannot be found must raise the same error type as a malformed one, so callers need
// one handler for both.
TEST(ReaderTest, MissingFileNamesThePath) {
    try {
        GameTools::readJson<LevelConfig>("Config/NoSuchTable");
        ADD_FAILURE();
    } catch (const engine::Error& e) {
        EXPECT_NE(std::string(e.what()).find("Config/NoSuchTable"), std::string::npos) << e.what();
    }
}

} // namespace
