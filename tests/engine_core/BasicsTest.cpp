#include "engine/core/Clock.h"
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace engine;

TEST(Random, RangesAndEmptyRanges) {
    Random r(42);
    std::set<int> seen;
    float low = 1.0f, high = -1.0f;
    for (int i = 0; i < 1000; ++i) {
        int v = r.Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
        seen.insert(v);
        float f = r.Range(-1.0f, 1.0f);
        EXPECT_GE(f, -1.0f);
        EXPECT_LE(f, 1.0f);
        low = std::min(low, f);
        high = std::max(high, f);
    }
    // Every value of the half-open range is drawn, and the floats spread over theirs: a generator stuck
    // on one value, or one that never reaches an end, fails here.
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5, 6}));
    EXPECT_LT(low, -0.95f);
    EXPECT_GT(high, 0.95f);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    // One seed, one sequence, also after a reseed; another seed, another sequence.
    Random a(7), b(7), c(8), d(1);
    d.Seed(7);
    std::vector<int> fromA, fromB, fromC, fromD;
    for (int i = 0; i < 10; ++i) {
        fromA.push_back(a.Range(0, 1000000));
        fromB.push_back(b.Range(0, 1000000));
        fromC.push_back(c.Range(0, 1000000));
        fromD.push_back(d.Range(0, 1000000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_EQ(fromA, fromD);
    EXPECT_NE(fromA, fromC);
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

// The static time follows the current scene: the newest while it lives, the one before once it goes
// (inside a fixed step the step's length), and none at all is an error.
TEST(Time, ReadsTheCurrentScene) {
    EXPECT_THROW(Time::deltaTime(), Error);
    {
        Scene outer;
        outer.Frame(0.25f);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
        {
            Scene inner;
            inner.Frame(0.125f);
            EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
            inner.time().inFixedStep = true;
            EXPECT_FLOAT_EQ(Time::deltaTime(), inner.time().fixedDeltaTime);
            Time::SetTimeScale(-1);
            EXPECT_EQ(inner.time().timeScale, 0.0f);
        }
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
        EXPECT_EQ(outer.time().timeScale, 1.0f);
    }
    EXPECT_THROW(Time::deltaTime(), Error);
    EXPECT_THROW(Time::SetTimeScale(2), Error);
}
