// The same seed and input give the same battle.
#include "BattleWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using battle_test::BattleWorld;

namespace {

uint64_t Mix(uint64_t h, int64_t v) {
    for (int i = 0; i < 8; ++i) {
        h ^= static_cast<uint64_t>(v >> (8 * i)) & 0xff;
        h *= 1099511628211ull;
    }
    return h;
}

// FNV-1a over the positions (to 0.1 mm) of every enemy and shot, sampled each simulated second, and the
// wave's progress.
uint64_t HashAfter60Seconds(uint64_t seed) {
    BattleWorld w(seed);
    game::UserData::SetRecentLevel(14);
    game::UserData::SetTurretCompound_Item(0, 3);
    game::UserData::SetTurretCompound_Item(2, 7);
    game::UserData::SetTurretCompound_Item(4, 12);
    uint64_t h = 1469598103934665603ull;
    for (int second = 0; second < 60; ++second) {
        w.Step(1.0f);
        for (engine::GameObject* anchor : {w.tra().m_Enemy_Tra, w.tra().m_Bullet_Tra})
            for (engine::GameObject* c : anchor->children()) {
                glm::vec3 p = c->transform().position();
                for (int k = 0; k < 3; ++k) h = Mix(h, std::llround(static_cast<double>(p[k]) * 1e4));
            }
    }
    h = Mix(h, w.spawner().curEnemy);
    h = Mix(h, game::UserData::GetRecentLevel());
    return h;
}

TEST(Determinism, SameSeedSameBattleAfterSixtySeconds) {
    const uint64_t a = HashAfter60Seconds(99);
    const uint64_t b = HashAfter60Seconds(99);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, HashAfter60Seconds(100)) << "the hash does see the battle";
}

} // namespace
