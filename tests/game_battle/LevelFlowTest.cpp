// A level from start to win or loss on the real field: turrets, spawner, enemies and the controller.
#include "BattleWorld.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using game::GameState;
using game::UserData;

namespace {

// True after a win and after a loss alike, so the tests that wait on it tell the two apart by the
// saved level afterwards.
bool Ended(BattleWorld& w) { return w.game().gameState == GameState::Result; }

} // namespace

TEST(LevelFlow, TwoLevelOneTurretsInAttackSlotsWinTheFirstLevel) {
    BattleWorld w;
    // The saved items are written before StartPlaying; the check on slot 1 below shows that
    // starting the level put them on the board.
    UserData::SetTurretCompound_Item(1, 1);
    UserData::SetTurretCompound_Item(3, 1);
    ASSERT_TRUE(w.StartPlaying());
    EXPECT_EQ(w.slot(1).itemState, game::CompoundState::Has);
    int mostAlive = 0;
    ASSERT_TRUE(w.StepUntil(
        [&] {
            // Sampled on every check because the count is back to zero once the level is won.
            // Without it, the final zero would also hold on a field that never had an enemy.
            mostAlive = std::max(mostAlive, w.LiveEnemies());
            return Ended(w);
        },
        120.0f));
    EXPECT_EQ(w.spawner().curEnemy, w.spawner().enemySum);
    EXPECT_GT(mostAlive, 0);
    EXPECT_EQ(w.LiveEnemies(), 0);
    EXPECT_EQ(UserData::GetRecentLevel(), 2) << "a won level advances the saved level";
    // GoogleTest evaluates the streamed message only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(w.errors.empty()) << w.errors.front();
}

TEST(LevelFlow, AnEmptyBoardLosesAndEveryRemainingEnemyIsDespawned) {
    BattleWorld w;
    ASSERT_TRUE(w.StartPlaying());
    int aliveAtLoss = 0;
    ASSERT_TRUE(w.StepUntil(
        [&] {
            // The count is frozen at the last check before the result. By the time the result is
            // seen the walkers may already be despawned, so reading it then could give zero.
            if (!Ended(w)) aliveAtLoss = w.LiveEnemies();
            return Ended(w);
        },
        60.0f));
    EXPECT_GE(aliveAtLoss, 2) << "others were still walking when the first reached the wall";
    EXPECT_EQ(w.LiveEnemies(), 0);
    for (engine::GameObject* c : w.tra().m_DeathEnemy_Tra->children()) EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(UserData::GetRecentLevel(), 1) << "a lost ordinary level is played again";
    EXPECT_FALSE(UserData::IsAgainChallengeLevel());
}

TEST(LevelFlow, FromLevelSixtyAWonLevelDropsTheGiftBoxSixTimesInTen) {
    BattleWorld w;
    w.HoldLevelFlow();
    int drops = 0;
    const int wins = 300;
    for (int i = 0; i < wins; ++i) {
        // State and level are put back on every pass, so all 300 wins are drawn under the same
        // conditions.
        w.game().gameState = GameState::Playing;
        w.game().level = 60;
        w.game().OnGame_Win();
        w.Step(0.6f);
        for (engine::GameObject* c : w.tra().m_Other_Tra->children()) {
            // A box destroyed in an earlier pass may still be in the child list; skipping it keeps
            // one drop from being counted twice.
            if (c->isDestroyed() || c->name() != "SuccessGift") continue;
            ++drops;
            EXPECT_TRUE(w.game().isOpenGift);
            // Dropped where the scene puts it, lifted a little so it sits on the ground.
            EXPECT_NEAR(glm::length(c->transform().position() - (w.game().successGiftPos + glm::vec3(0.0f, 0.35f, 0.0f))),
                        0.0f, 1e-4f);
            w.scene.Destroy(c);
        }
    }
    // Six in ten of 300 wins is 180 drops, and the tolerance of 0.08 is 24 drops either way, so
    // about 156 to 204 pass. That is nearly three standard deviations, which leaves room for
    // chance.
    EXPECT_NEAR(drops / static_cast<double>(wins), 0.6, 0.08);
}

TEST(LevelFlow, AWinGiftBoxOpensItselfAndStartsTheNextLevel) {
    BattleWorld w;
    w.HoldLevelFlow();
    // A fixed seed makes the draws repeatable. Even without it, twenty wins with no box would have
    // a chance of 0.4 to the twentieth power, about one in ninety million.
    engine::Random::Shared().Seed(3);
    w.game().gameState = GameState::Playing;
    w.game().level = 60;
    // Win until a box drops (six times in ten at this level).
    engine::GameObject* box = nullptr;
    for (int i = 0; i < 20 && !box; ++i) {
        w.game().gameState = GameState::Playing;
        w.game().OnGame_Win();
        w.Step(0.6f);
        for (engine::GameObject* c : w.tra().m_Other_Tra->children())
            if (!c->isDestroyed() && c->name() == "SuccessGift") box = c;
    }
    ASSERT_NE(box, nullptr);
    // The box is gone once it has opened, so its end is watched through a weak handle; the raw
    // pointer must not be used after that.
    engine::Weak<engine::GameObject> weak(box);
    ASSERT_TRUE(w.game().isOpenGift);
    // The box is at most 0.6 s old when the loop finds it, so it is at most 14.6 s old after this
    // step, still short of fifteen. The 4 s wait below carries it past that mark.
    w.Step(14.0f);
    EXPECT_TRUE(weak) << "the box waits for its fifteen seconds";
    EXPECT_TRUE(w.StepUntil([&] { return w.game().gameState == GameState::Playing; }, 4.0f))
        << "the opened box starts the next level";
    EXPECT_FALSE(weak);
}
