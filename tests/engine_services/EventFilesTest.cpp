// JSON-lines event files: one flushed line per event, and a file that cannot be written never stops
// the game.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/services/JsonLinesAnalyticsSink.h"
#include "engine/services/JsonLinesAttributionSink.h"
#include "engine/services/ServiceSettings.h"
#include "engine/store/MemorySettingsStore.h"
#include "engine/store/SqliteSettingsStore.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A folder path that does not exist yet, inside a per-process temporary folder.
struct TempDir {
    // Must stay above path, which is built from it.
    test_support::TempFolder folder{"bulwark_services"};
    fs::path path = folder / "data";
};

// Parses each line on its own, so a half-written line or two events on one line throw and fail the
// test. A file that cannot be opened gives an empty list.
std::vector<nlohmann::json> ReadLines(const fs::path& p) {
    std::ifstream in(p);
    std::vector<nlohmann::json> out;
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Returns the raw text without parsing, so a search covers the whole file, not only the expected
// fields.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Collects log messages for as long as it lives. The sink captures this, so the destructor has to
// take it out before lines is gone.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel, const std::string& t) { lines.push_back(t); });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
};

} // namespace

TEST(EventFiles, EachEventIsOneLineOnDiskAtOnceWithTimeEventParameterAndValue) {
    TempDir dir;
    // A fixed time, 4 May 2026 13:02:09, so the written time field can be compared exactly. The
    // clock is declared before the scope that installs it and so outlives it.
    engine::ManualClock clock({2026, 5, 4, 13, 2, 9});
    engine::ScopedClock scoped(clock);
    // Neither the data folder nor "nested" exists yet, so the sink has to create the whole chain
    // of parents.
    engine::JsonLinesAnalyticsSink analytics(dir.path / "nested" / "analytics.jsonl");
    engine::JsonLinesAttributionSink attribution(dir.path / "attribution.jsonl");

    analytics.LogEvent("GameLevel", "Win", std::string("level_3"));
    auto lines = ReadLines(analytics.path()); // read while the sink is open: flushed per event
    ASSERT_EQ(lines.size(), 1u);
    // Compares the whole object, so an extra or missing field fails too; the order of the keys
    // does not matter.
    EXPECT_EQ(lines[0], (nlohmann::json{{"time", "2026-05-04T13:02:09"}, {"event", "GameLevel"},
                                        {"parameter", "Win"}, {"value", "level_3"}}));
    analytics.LogEvent("FirstEvent", "Game", int64_t{1});
    lines = ReadLines(analytics.path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["value"], 1) << "an integer stays a number for analytics";

    // Attribution values are strings, so the 1 is written as "1" here, while the analytics line
    // above holds a number.
    attribution.SendEvent("FirstEvent", {{"Game", "1"}});
    EXPECT_EQ(ReadLines(attribution.path()),
              (std::vector<nlohmann::json>{{{"time", "2026-05-04T13:02:09"}, {"event", "FirstEvent"},
                                            {"parameter", "Game"}, {"value", "1"}}}));
}

TEST(EventFiles, AFileThatCannotBeWrittenDropsEventsWarnsOnceAndRecovers) {
    TempDir dir;
    LogCapture log;
    const fs::path file = dir.path / "analytics.jsonl";
    fs::create_directories(file); // a folder where the file should be
    engine::JsonLinesAnalyticsSink sink(file);
    // Three events fail to be written but only one warning is expected: the sink warns on the
    // first failure and stays quiet on the repeats.
    for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(sink.LogEvent("GameLevel", "Win", std::string("level_1")));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(file.string()), std::string::npos) << "the warning names the file";

    // The same sink object goes on after the obstacle is gone, so it has to try the file again for
    // a new event. The three dropped events are not written later: only the "Fail" line appears.
    fs::remove_all(file);
    sink.LogEvent("GameLevel", "Fail", std::string("level_2"));
    auto lines = ReadLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["parameter"], "Fail");
}

TEST(EventFiles, TheAttributionKeyReachesNeitherTheFileNorTheLog) {
    TempDir dir;
    LogCapture log;
    const std::string key = "Zq81Lm0Xc4Vb7Np2Rt5Wy9";
    engine::JsonLinesAttributionSink sink(dir.path / "attribution.jsonl");
    sink.Init(key, "com.example.bulwark");
    sink.Start();
    // An event is sent after Init and Start, so the file and log are searched once the key has
    // passed through the whole sequence.
    sink.SendEvent("GameLevel", {{"Win", "level_1"}});
    EXPECT_EQ(ReadAll(sink.path()).find(key), std::string::npos);
    for (const auto& l : log.lines) EXPECT_EQ(l.find(key), std::string::npos) << l;
}

TEST(ServiceSettings, TheEnvironmentWinsOverTheFileAndABadFieldIsNamedAndSkipped) {
    TempDir dir;
    LogCapture log;
    fs::create_directories(dir.path);
    const fs::path file = dir.path / "services.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. appKey is a number where a string is wanted.
    std::ofstream(file) << R"({"advert_And_3": "from-file", "appId_And": "app-file", "appKey": 42.5})";
    ::setenv("BULWARK_TEST_ADVERT_AND_3", "from-env", 1);
    // Pairs each field with the name of an environment variable. The first variable is set and
    // beats the file's value; the second is not set, so "app-file" from the file is used.
    const auto s = engine::ServiceSettings::Load(file, {{"advert_And_3", "BULWARK_TEST_ADVERT_AND_3"},
                                                        {"appId_And", "BULWARK_TEST_UNSET_APPID"},
                                                        {"appKey", ""},
                                                        {"advert_IOS_3", ""}});
    ::unsetenv("BULWARK_TEST_ADVERT_AND_3");
    EXPECT_EQ(s.Get("advert_And_3"), "from-env");
    EXPECT_EQ(s.Get("appId_And"), "app-file");
    EXPECT_EQ(s.Get("appKey"), "");
    EXPECT_EQ(s.Get("advert_IOS_3"), "");
    // Four fields, one warning: an unset variable or a field absent from the file is normal, and
    // only the wrongly typed appKey is reported.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("services.json"), std::string::npos);
    EXPECT_NE(log.lines[0].find("\"appKey\""), std::string::npos);
    EXPECT_EQ(log.lines[0].find("42.5"), std::string::npos) << "values are never logged";

    // Replaces the whole file with text that does not parse at all; unlike one bad field, this
    // leaves nothing to read, and Load must still return.
    std::ofstream(file) << "[not json";
    EXPECT_NO_THROW(engine::ServiceSettings::Load(file, {{"appKey", ""}}));
}

TEST(ServiceSettings, TheUsualFileLivesBesideTheSaveStoreInUse) {
    // The settings follow the data folder the store was opened in (a --data-dir included); a store
    // without a folder names no file, so nothing from the machine is read.
    TempDir dir;
    {
        engine::SqliteSettingsStore store(dir.path);
        engine::SettingsStore::SetCurrent(&store);
        EXPECT_EQ(engine::ServiceSettings::DefaultFile(), dir.path / "services.json");
        // SetCurrent is given a plain pointer to a local store, so it is cleared before the store
        // goes out of scope.
        engine::SettingsStore::SetCurrent(nullptr);
    }
    engine::MemorySettingsStore memory;
    engine::SettingsStore::SetCurrent(&memory);
    EXPECT_TRUE(engine::ServiceSettings::DefaultFile().empty());
    engine::SettingsStore::SetCurrent(nullptr);
}
