/*
 * Checks which arguments CommandLine accepts. A flag declared with a value name needs a value, one
 * with an empty name refuses it, and bare words become positional. Parse rejects wrong shapes; the
 * value itself is judged only when GetInt or GetDouble reads it against a range.
 */
#include "engine/core/CommandLine.h"
#include "engine/core/Error.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(CommandLine, DeclaredFlagsParseAndEverythingElseIsAnError) {
    auto make = [] {
        return CommandLine({{"levels", "N", "levels to play"}, {"headless", "", "no window"}, {"speed", "X", ""}});
    };
    CommandLine ok = make();
    ok.Parse({"--levels", "5", "--headless", "--speed=2.5", "extra"});
    EXPECT_EQ(ok.GetInt("levels", 1, 1, 100), 5);
    EXPECT_TRUE(ok.Has("headless"));
    EXPECT_DOUBLE_EQ(ok.GetDouble("speed", 1, 0.1, 100), 2.5);
    EXPECT_EQ(ok.positional(), std::vector<std::string>{"extra"});

    const std::vector<std::vector<std::string>> bad = {
        {"--nope"}, {"--levels"}, {"--headless=1"}};
    for (const auto& args : bad) {
        CommandLine c = make();
        EXPECT_THROW(c.Parse(args), Error) << args[0];
    }
    for (const char* v : {"abc", "0", "5x", "101", ""}) {
        CommandLine c = make();
        c.Parse({"--levels", v});
        EXPECT_THROW(c.GetInt("levels", 1, 1, 100), Error) << v;
    }
    // NaN compares false with both bounds, so a plain below-or-above check would let it through.
    CommandLine nan = make();
    nan.Parse({"--speed", "nan"});
    EXPECT_THROW(nan.GetDouble("speed", 1, 0.1, 100), Error);
}
