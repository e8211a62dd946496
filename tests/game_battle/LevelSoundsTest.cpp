// What a level sounds like, heard through a recording sink: one kill sound per enemy, then the win or
// the loss once.
#include "BattleWorld.h"

#include "engine/platform/RecordingSoundSink.h"
#include "game/services/GameSound.h"

#include <gtest/gtest.h>

using battle_test::BattleWorld;
using game::SoundId;
using game::UserData;

namespace {

int Heard(const engine::RecordingSoundSink& s, SoundId id) { return s.Count(static_cast<int>(id)); }

} // namespace

TEST(LevelSounds, AWonLevelSoundsEveryKillAndOneWin) {
    engine::RecordingSoundSink sounds;
    BattleWorld w;
    UserData::SetTurretCompound_Item(1, 1);
    UserData::SetTurretCompound_Item(3, 1);
    ASSERT_TRUE(w.StartPlaying());
    ASSERT_TRUE(w.StepUntil([&] { return w.game().gameState == game::GameState::Result; }, 120.0f));
    EXPECT_EQ(Heard(sounds, SoundId::Kill), w.spawner().enemySum);
    EXPECT_EQ(Heard(sounds, SoundId::Win), 1);
    EXPECT_EQ(Heard(sounds, SoundId::Lose), 0);
    EXPECT_EQ(sounds.played.back(), static_cast<int>(SoundId::Win)) << "the win comes after the last kill";
}

TEST(LevelSounds, ALostLevelSoundsOneLossAndNoWin) {
    engine::RecordingSoundSink sounds;
    BattleWorld w;
    ASSERT_TRUE(w.StartPlaying());
    ASSERT_TRUE(w.StepUntil([&] { return w.game().gameState == game::GameState::Result; }, 60.0f));
    w.Step(1.0f); // the despawned walkers are not kills
    EXPECT_EQ(Heard(sounds, SoundId::Lose), 1);
    EXPECT_EQ(Heard(sounds, SoundId::Win), 0);
    EXPECT_EQ(Heard(sounds, SoundId::Kill), 0);
}
