// The one splitter for '/'-separated lists.
#include "game/data/GameTools.h"

#include <gtest/gtest.h>

using game::GameTools;

namespace {

// Only one empty piece at the very end is dropped. "/" splits into two empty pieces and loses the
// last, which leaves one, while the empty text gives no piece at all.
TEST(SplitTest, PiecesOfText) {
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"", {}},
        {"5", {"5"}},
        {"1/2/3", {"1", "2", "3"}},
        {"1/2/", {"1", "2"}},      // the trailing empty piece is dropped
        {"1//2", {"1", "", "2"}},  // an inner empty piece is kept (and does not parse as a number)
        {"/", {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(GameTools::Split(c.text), c.pieces) << "\"" << c.text << "\"";
}

// A bad piece becomes 0 but keeps its position, so lists that are matched by index stay aligned:
// "4/x/6" gives 4, 0, 6 with badIndex 1. A badIndex of -1 means that every piece was read.
TEST(SplitTest, IntegersKeepTheirPlacesAndNameTheFirstBadPiece) {
    struct Case {
        const char* text;
        std::vector<int> values;
        int badIndex;
    };
    // Parsing is strict: a leading blank, a plus sign or a fraction spoils the piece, and so does
    // 2147483648, one more than a 32-bit int can hold.
    const Case cases[] = {
        {"", {}, -1},
        {"3/-1/0", {3, -1, 0}, -1},
        {"4/5/", {4, 5}, -1},
        {"4/x/6", {4, 0, 6}, 1},
        {"1//2", {1, 0, 2}, 1},
        {" 1", {0}, 0},
        {"1.5", {0}, 0},
        {"2147483647/2147483648", {2147483647, 0}, 1},
        {"+1", {0}, 0},
    };
    for (const auto& c : cases) {
        const auto r = GameTools::SplitInts(c.text);
        EXPECT_EQ(r.values, c.values) << c.text;
        EXPECT_EQ(r.badIndex, c.badIndex) << c.text;
    }
    EXPECT_EQ(GameTools::SplitInts("4/x/y").badPiece, "x");
}

TEST(SplitTest, UnsignedAndRealLists) {
    // The largest 64-bit value, 2 to the power 64 less 1, must pass; one more must fail instead of
    // wrapping round to 0.
    const auto big = GameTools::SplitU64s("18446744073709551615/0");
    EXPECT_TRUE(big.ok());
    EXPECT_EQ(big.values[0], 18446744073709551615ull);
    EXPECT_FALSE(GameTools::SplitU64s("-1").ok());
    EXPECT_FALSE(GameTools::SplitU64s("18446744073709551616").ok());

    const auto real = GameTools::SplitNumbers("0/0.15/2");
    EXPECT_TRUE(real.ok());
    EXPECT_DOUBLE_EQ(real.values[1], 0.15);
    // Common number parsers accept these spellings, so they need a refusal of their own. 1e999
    // looks like an ordinary number but overflows a double.
    EXPECT_FALSE(GameTools::SplitNumbers("nan").ok());
    EXPECT_FALSE(GameTools::SplitNumbers("inf").ok());
    EXPECT_FALSE(GameTools::SplitNumbers("1e999").ok());
}

// An index past the end gives the fallback, 0 unless the caller passes another, so a short list
// can be read by the index of a longer one.
TEST(SplitTest, AtNeverReadsPastTheEnd) {
    const auto r = GameTools::SplitNumbers("0/0.2");
    EXPECT_DOUBLE_EQ(r.At(1), 0.2);
    EXPECT_DOUBLE_EQ(r.At(2), 0.0);
    EXPECT_DOUBLE_EQ(r.At(7, -1.0), -1.0);
}

} // namespace
