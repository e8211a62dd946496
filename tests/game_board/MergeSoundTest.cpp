// A merge is heard once, whether the player drops one turret on another or automatic mode pairs them;
// a move or a swap is not a merge.
#include "BoardWorld.h"

#include "engine/platform/RecordingSoundSink.h"
#include "game/services/GameSound.h"

#include <gtest/gtest.h>

using board_test::BoardWorld;

namespace {

constexpr int kMerge = static_cast<int>(game::SoundId::Merge);

} // namespace

TEST(MergeSound, ADropOnAnEqualTurretSoundsOnceAndAMoveOrSwapNever) {
    engine::RecordingSoundSink sounds;
    BoardWorld w;
    w.Start();
    w.SetHighest(5);
    w.Put({{5, 1}, {6, 1}, {7, 2}, {8, 3}});
    w.Drop(7, 9); // a move to a free slot
    w.Drop(9, 8); // a swap of unequal turrets
    EXPECT_EQ(sounds.Count(kMerge), 0);
    ASSERT_EQ(w.slot(8).level, 2) << "the swap went through";
    w.Drop(5, 6);
    w.Step(1.0f); // the merge animation
    ASSERT_EQ(w.slot(6).level, 2);
    EXPECT_EQ(sounds.Count(kMerge), 1);
}

TEST(MergeSound, AutomaticModeSoundsEachMergeItMakes) {
    engine::RecordingSoundSink sounds;
    BoardWorld w;
    w.Start();
    w.SetHighest(5); // no unlock card pauses it
    w.Put({{5, 1}, {6, 1}, {7, 1}, {8, 1}});
    game::UserData::SetAutomaticMode(60.0f);
    ASSERT_TRUE(w.StepUntil([&] { return w.slot(5).level == 3; }, 10.0f));
    w.Step(2.0f);
    EXPECT_EQ(sounds.Count(kMerge), 3) << "1+1, 1+1, then 2+2";
}
