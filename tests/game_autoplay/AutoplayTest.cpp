// The built-in player on the real game binary: headless, five levels, and what the analytics file says.
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the real game binary as a child process, lets it play five levels by itself, and compares
// what it prints with the analytics file it leaves behind. The printed level lines and the
// GameLevel events are each parsed into a list of level number and outcome, and the two lists must
// agree entry by entry. The temporary data folder has to outlive the run, since the file is read
// after the process has ended.
struct RunResult {
    int exitCode = -1;
    std::string out;
};

// The command goes through a shell, so callers must quote paths inside args. Standard error is
// dropped and only standard output is captured. If the pipe can't be opened, the exit code stays
// -1.
RunResult RunBulwark(const std::string& args) {
    const std::string cmd = std::string("\"") + BULWARK_BINARY + "\" " + args + " 2>/dev/null";
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    // pclose waits for the child and returns a wait status, not the exit code. A child ended by a
    // signal has no exit code and is reported as -1.
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

struct TempDir {
    // Must stay ahead of path, because members are initialised in declaration order and path is
    // taken from it.
    test_support::TempFolder folder{"bulwark_autoplay"};
    const fs::path& path = folder.path();
};

struct LevelLine {
    int level;
    bool won;
};

} // namespace

TEST(Autoplay, FiveLevelsHeadlessWinAtLeastFourAndEveryLevelIsReportedToAnalytics) {
    TempDir data;
    // A fixed seed keeps the run reproducible; the player has to open any win gift box that drops.
    RunResult run = RunBulwark("play --headless --autoplay --levels 5 --seed 5 --assets \"" BULWARK_ASSETS_DIR "\" --data-dir \"" +
                         data.path.string() + "\"");
    ASSERT_EQ(run.exitCode, 0) << run.out;

    std::vector<LevelLine> lines;
    // The groups are level, outcome, seconds, gold, top, turrets and an optional replay mark. For
    // example, "level 3 won 41.2s gold 120 top 4 turrets 5" gives 3, won and 41.2.
    const std::regex levelLine(R"(^level (\d+) (won|lost) (\d+\.\d)s gold (\d+) top (\d+) turrets (\d+)( replay)?$)");
    std::istringstream in(run.out);
    bool summary = false;
    for (std::string l; std::getline(in, l);) {
        std::smatch m;
        if (std::regex_match(l, m, levelLine)) {
            lines.push_back({std::stoi(m[1]), m[2] == "won"});
            EXPECT_GT(std::stod(m[3]), 0.0) << l;
            EXPECT_GE(std::stoi(m[5]), 1) << l;
            EXPECT_GE(std::stoi(m[6]), 1) << l;
        }
        if (l.rfind("autoplay: 5 levels played", 0) == 0) summary = true;
    }
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_TRUE(summary) << run.out;
    int won = 0;
    for (const LevelLine& l : lines) won += l.won;
    EXPECT_GE(won, 4) << run.out;
    // Only the first number is fixed, since a level may be played again and later numbers depend
    // on the results.
    EXPECT_EQ(lines.front().level, 1);

    // Every level played left its win or fail report, in the order played.
    std::ifstream analytics(data.path / "analytics.jsonl");
    ASSERT_TRUE(analytics.good()) << "no analytics file in the data folder";
    std::vector<LevelLine> reported;
    for (std::string l; std::getline(analytics, l);) {
        // With exceptions switched off, a malformed line gives a discarded value, which the next
        // check reports together with the line.
        nlohmann::json e = nlohmann::json::parse(l, nullptr, false);
        ASSERT_FALSE(e.is_discarded()) << "not JSON: " << l;
        if (e.value("event", "") != "GameLevel") continue;
        const std::string value = e.value("value", "");
        // The prefix is checked before it is cut off: "level_12" leaves "12" from position 6.
        ASSERT_EQ(value.rfind("level_", 0), 0u) << l;
        reported.push_back({std::stoi(value.substr(6)), e.value("parameter", "") == "Win"});
    }
    // Equal sizes are required first because the loop indexes both lists with one counter.
    ASSERT_EQ(reported.size(), lines.size()) << run.out;
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(reported[i].level, lines[i].level) << "level line " << i;
        EXPECT_EQ(reported[i].won, lines[i].won) << "level line " << i;
    }
}
