// The same seed and input give the same battle.
#include "BattleWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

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

// Positions to 1 mm and health to 0.01: coarse enough that a build's floating-point code generation
// cannot move a value across a step, fine enough that any change of how the battle plays does.
int64_t Quantise(float v, double perUnit) { return std::llround(static_cast<double>(v) * perUnit); }

// Everything a player could see change in a fixed battle: every live enemy (kind, state, position,
// health), shot and coin or gift on the field, every board slot's turret level, the gold, the battle
// state, the level and the wave's progress, sampled each simulated second. Each anchor's objects are
// hashed as a sorted set, so the order a pool hands objects out in is free to change.
uint64_t PinnedBattleHash(uint64_t seed, int seconds) {
    BattleWorld w(seed);
    game::UserData::SetRecentLevel(14);
    game::UserData::SetTurretCompound_Item(0, 3);
    game::UserData::SetTurretCompound_Item(2, 7);
    game::UserData::SetTurretCompound_Item(4, 12);
    game::UserData::SetTurretCompound_Item(7, 5);
    game::UserData::SetGold(10000);
    uint64_t h = 1469598103934665603ull;
    using Row = std::array<int64_t, 6>;
    auto mixRows = [&h](std::vector<Row>& rows) {
        std::sort(rows.begin(), rows.end());
        h = Mix(h, static_cast<int64_t>(rows.size()));
        for (const Row& r : rows)
            for (int64_t v : r) h = Mix(h, v);
    };
    for (int second = 0; second < seconds; ++second) {
        w.Step(1.0f);
        std::vector<Row> rows;
        for (engine::GameObject* c : w.tra().m_Enemy_Tra->children()) {
            if (c->isDestroyed() || !c->activeInHierarchy()) continue;
            const game::Enemy* e = c->GetComponent<game::Enemy>();
            const glm::vec3 p = c->transform().position();
            rows.push_back({e ? e->enemyID : -1, e ? static_cast<int64_t>(e->moveState) : -1, Quantise(p.x, 1e3),
                            Quantise(p.y, 1e3), Quantise(p.z, 1e3), e ? Quantise(e->curBlood, 1e2) : 0});
        }
        mixRows(rows);
        for (engine::GameObject* anchor : {w.tra().m_Bullet_Tra, w.tra().m_Other_Tra}) {
            rows.clear();
            for (engine::GameObject* c : anchor->children()) {
                if (c->isDestroyed() || !c->activeInHierarchy()) continue;
                const glm::vec3 p = c->transform().position();
                rows.push_back({Quantise(p.x, 1e3), Quantise(p.y, 1e3), Quantise(p.z, 1e3), 0, 0, 0});
            }
            mixRows(rows);
        }
        for (engine::GameObject* c : w.tra().m_Turret_Tra->children())
            if (const auto* slot = c->GetComponent<game::Compound_Item>()) h = Mix(h, slot->level);
        h = Mix(h, static_cast<int64_t>(game::UserData::GetGold()));
        h = Mix(h, static_cast<int64_t>(w.game().gameState));
        h = Mix(h, w.game().level);
        h = Mix(h, w.spawner().curEnemy);
    }
    h = Mix(h, game::UserData::GetRecentLevel());
    return h;
}

// A fixed seeded battle must play exactly as it did when the value was taken, in the debug and the
// release build alike. A deliberate change of how the battle plays moves it: take the new value from
// the failure message, in the same commit as the change, and say why there.
TEST(Determinism, PinnedHashOfSeededBattle) {
    constexpr uint64_t kPinned = 0x75c6b7bee3bcec53ull;
    const uint64_t h = PinnedBattleHash(7, 60);
    char shown[32];
    std::snprintf(shown, sizeof shown, "0x%016llxull", static_cast<unsigned long long>(h));
    EXPECT_EQ(h, kPinned) << "the seeded battle now hashes to " << shown;
}

} // namespace
