// `bulwark validate` end to end: the executable's exit status and its one line per problem.
#include "TablesFixture.h"
#include "support/TempFolder.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

// The outcome of one run. A status of -1 means that the command could not be started or did not
// exit normally, for instance when a signal ended it; a real exit status is never negative.
struct CommandRun {
    int status;
    std::string output;
};

CommandRun Validate(const std::string& assets) {
    // The quotes keep paths with blanks in one piece. The pipe carries standard output only, so
    // 2>&1 adds the error stream to the captured text.
    const std::string cmd = std::string("'") + BULWARK_BINARY + "' validate --assets '" + assets + "' 2>&1";
    CommandRun r{-1, ""};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
    // The pipe is read to its end first, so the program never writes into a closed pipe. pclose
    // waits for it and returns a packed wait status, which the macros on the next line turn into
    // the plain exit status.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

TEST(ValidateCommandTest, PackagedAssetsPassAndBrokenOnesFail) {
    const CommandRun good = Validate(BULWARK_ASSETS_DIR);
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_EQ(good.output, "validate: every table, language file and layout is consistent\n");

    const CommandRun bad = Validate(tables_test::Fixture("broken"));
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("file Config/LevelConfig, record levels[0], field enemyIDs: enemy id 7 is not in"),
              std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("problem(s) found"), std::string::npos);
}

} // namespace

namespace {

// A copy of the packaged assets with one table value that the validator reports.
std::filesystem::path AssetsWithNoEnemies(const test_support::TempFolder& folder) {
    namespace fs = std::filesystem;
    // The edit is made in a copy, so the packaged tables stay as they are for the other tests.
    const fs::path dir = folder / "assets";
    fs::copy(BULWARK_ASSETS_DIR, dir, fs::copy_options::recursive);
    const fs::path level = dir / "Config" / "LevelConfig.json";
    std::ifstream in(level);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    // Closed before the same file is opened again for writing, which truncates it. The whole text
    // is in memory by then.
    in.close();
    const size_t at = text.find("\"enemySum\": 6");
    // 13 is the length of the searched text: 10 for the quoted name, then the colon, the blank and
    // the digit. Only the first match changes, which the test below expects in levels[0].
    if (at != std::string::npos) text.replace(at, 13, "\"enemySum\": -5");
    std::ofstream(level) << text;
    return dir;
}

// The play command must apply the validator's rules before it starts. The value -5 is a proper
// integer that the reader accepts; only the range check can refuse it.
TEST(ValidateCommandTest, PlayRefusesTablesTheValidatorReports) {
    const test_support::TempFolder folder("bulwark_refused");
    const auto assets = AssetsWithNoEnemies(folder);
    // The data folder lies inside the temporary copy, so the run cannot touch a player's real
    // data, and the last check knows where settings.db would appear.
    const std::string cmd = std::string("'") + BULWARK_BINARY + "' play --headless --frames 5 --assets '" + assets.string() +
                            "' --data-dir '" + (assets / "data").string() + "' 2>&1";
    std::string output;
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) output.append(buf.data(), n);
    const int raw = pclose(pipe);
    // Status 2 sets a refused start apart from the 1 that the validate command returns for
    // problems found.
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 2) << raw << "\n" << output;
    EXPECT_NE(output.find("configuration tables"), std::string::npos) << output;
    EXPECT_NE(output.find("file Config/LevelConfig, record levels[0], field enemySum: -5 is outside its range 1..1000"),
              std::string::npos) << output;
    EXPECT_FALSE(std::filesystem::exists(assets / "data" / "settings.db")); // refused before anything started
}

} // namespace
