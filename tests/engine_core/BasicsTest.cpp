#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Random, RangesAndEmptyRanges) {
    Random r(42);
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        float f = r.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
    }
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    Random a(7), b(7);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

TEST(Clock, CivilArithmetic) {
    DateTime t{2024, 2, 28, 23, 59, 30};
    EXPECT_EQ(t.AddSeconds(31), (DateTime{2024, 2, 29, 0, 0, 1}));
    EXPECT_EQ((DateTime{2025, 1, 1, 0, 0, 0}).ToSeconds() - (DateTime{2024, 12, 31, 0, 0, 0}).ToSeconds(), 86400);
    EXPECT_EQ((DateTime{1970, 1, 1, 0, 0, 0}).ToSeconds(), 0);
    EXPECT_EQ((DateTime{2026, 12, 22, 0, 0, 0}).DayOfWeek(), 2); // a Tuesday
    EXPECT_FALSE((DateTime{2023, 2, 29, 0, 0, 0}).IsValid());
    ManualClock clock({2026, 1, 1, 12, 0, 0});
    ScopedClock scoped(clock);
    clock.AdvanceHours(49);
    EXPECT_EQ(Clock::Current().Now(), (DateTime{2026, 1, 3, 13, 0, 0}));
}

TEST(Resources, PathsFromDataAreConfined) {
    for (const char* bad : {"/etc/passwd", "../secret", "Config/../../x", "Config\\LevelConfig", ""})
        EXPECT_THROW(Resources::CheckPath(bad), Error) << bad;
    EXPECT_NO_THROW(Resources::CheckPath("Config/LevelConfig"));
    Resources::SetRoot(BULWARK_ASSETS_DIR);
    try {
        Resources::LoadText("Config/NoSuchTable");
        FAIL() << "missing resource must throw";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("Config/NoSuchTable"), std::string::npos);
    }
    EXPECT_THROW(Resources::LoadTemplate("Nope/Template"), Error);
}
