// `bulwark validate` end to end: the executable's exit status and its one line per problem.
#include "TablesFixture.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

struct CommandRun {
    int status;
    std::string output;
};

CommandRun Validate(const std::string& assets) {
    const std::string cmd = std::string("'") + BULWARK_BINARY + "' validate --assets '" + assets + "' 2>&1";
    CommandRun r{-1, ""};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.output.append(buf.data(), n);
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
