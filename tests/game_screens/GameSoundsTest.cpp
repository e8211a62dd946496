// The synthesised effects, and the sounds of buttons and gold on the real play scene.
#include "PlayWorld.h"

#include "content/GameSounds.h"
#include "engine/platform/RecordingSoundSink.h"
#include "game/screens/UI_Bottom.h"
#include "game/services/GameSound.h"

#include <gtest/gtest.h>

#include <cmath>

using game::SoundId;
using play_test::PlayWorld;

TEST(GameSounds, EveryEffectIsAShortClipThatStartsAndEndsQuietAndLeavesHeadroom) {
    constexpr int kRate = 44100;
    for (int id = 0; id < static_cast<int>(SoundId::Count); ++id) {
        SCOPED_TRACE(id);
        const std::vector<float> clip = content::GameSounds::Make(id, kRate);
        ASSERT_FALSE(clip.empty());
        // At 44100 samples a second the limit is 52,920 samples.
        EXPECT_LT(clip.size(), static_cast<size_t>(kRate * 1.2)) << "an effect, not a tune";
        float peak = 0;
        for (float s : clip) {
            // Must come before the maximum: std::max(peak, NaN) keeps peak, so a broken sample
            // would slip past the peak checks.
            ASSERT_TRUE(std::isfinite(s));
            peak = std::max(peak, std::fabs(s));
        }
        EXPECT_GT(peak, 0.05f) << "audible";
        EXPECT_LE(peak, 0.35f) << "three at once stay below full scale";
        EXPECT_LT(std::fabs(clip.front()), 0.02f) << "no click at the start";
        EXPECT_LT(std::fabs(clip.back()), 0.02f) << "no click at the end";
    }
    // Count is one past the last id and must give an empty clip.
    EXPECT_TRUE(content::GameSounds::Make(static_cast<int>(SoundId::Count), kRate).empty());
}

TEST(GameSounds, AButtonPressTicksAndKillGoldRingsAsItArrives) {
    // Declared before the world, so it is in place for the whole run and is destroyed after it.
    engine::RecordingSoundSink sounds;
    PlayWorld w;
    // Stored before Build, so the scene starts out from these entries.
    game::UserData::SetTurretCompound_Item(1, 1);
    game::UserData::SetTurretCompound_Item(3, 1);
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    // Drops what loading played, so the counts begin with the tap.
    sounds.played.clear();
    w.Tap(*game::UI_Bottom::instance->m_BuyTurret_Btn_Obj);
    EXPECT_EQ(sounds.Count(static_cast<int>(SoundId::Tap)), 1);
    EXPECT_EQ(sounds.Count(static_cast<int>(SoundId::Coin)), 0) << "buying pays gold, it does not earn it";
    // Read after the purchase, so the price is already gone and any rise is earned gold.
    const uint64_t gold = game::UserData::GetGold();
    ASSERT_TRUE(w.StepUntil([&] { return game::UserData::GetGold() > gold; }, 60.0f));
    EXPECT_GE(sounds.Count(static_cast<int>(SoundId::Kill)), 1);
    EXPECT_GE(sounds.Count(static_cast<int>(SoundId::Coin)), 1);
}
