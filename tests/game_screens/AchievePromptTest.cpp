// The completion notice on the real scene: a reached target is announced once under the top bar, the
// banner leaves by itself, waits its turn behind another, and a tap on it opens the achievement panel.
#include "PlayWorld.h"

#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiImage.h"
#include "game/rewards/UI_AchievePrompt.h"

#include <gtest/gtest.h>

namespace {

using game::UI_Config;
using game::UIID;
using game::UIManager;
using game::UserData;
using play_test::PlayWorld;

// Upgrades are only bought by the player, so the battle itself adds nothing to these records.
const game::AchieveData& UpgradeTask() {
    // The record comes back by reference, so a missing type has to throw. The first match in list
    // order is taken, and the first test compares its address with the record on show.
    for (const game::AchieveData* a : UI_Config::taskList)
        if (a->type == "upgrade") return *a;
    throw std::runtime_error("no upgrade task");
}

// Shared start for the tests that begin in a running battle. It is a plain struct, not a gtest
// fixture, so each test calls SetUp itself. A fatal assertion only returns from SetUp, hence the
// ASSERT_NO_FATAL_FAILURE around those calls.
struct Notice {
    PlayWorld w;
    game::UI_AchievePrompt* n = nullptr;
    void SetUp() {
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        n = game::UI_AchievePrompt::instance;
        ASSERT_NE(n, nullptr);
        // Starting with no notice up ties a later one to the test's own SubMit.
        ASSERT_FALSE(w.Shown(UIID::UI_AchievePrompt));
    }
    std::string Progress() const { return n->m_Progress_Text->text(); }
};

TEST(AchievePrompt, AReachedTargetIsAnnouncedOnceWithItsTextsAndLeavesAfterFiveSecondsWithoutStoppingTheBattle) {
    Notice t;
    ASSERT_NO_FATAL_FAILURE(t.SetUp());
    const game::AchieveData& task = UpgradeTask(); // targets 1 / 3
    game::UI_AchievePrompt& n = *t.n;

    // Progress goes from 0 to 1 and meets the first target, so the text and the slider both read 1
    // of 1.
    UI_Config::SubMit("upgrade", 1);
    ASSERT_TRUE(t.w.Shown(UIID::UI_AchievePrompt)) << "the first target is reached";
    EXPECT_EQ(n.Shown(), &task) << "the daily task is announced";
    EXPECT_EQ(n.m_Info_Text->text(), UI_Config::GetTxt(task.info));
    EXPECT_EQ(t.Progress(), "1 / 1");
    EXPECT_FLOAT_EQ(n.m_Achieve_Slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(n.m_Achieve_Slider->maxValue(), 1.0f);
    EXPECT_TRUE(n.m_Tick_Img_Obj->activeSelf());
    EXPECT_EQ(n.m_Tag_Img->sprite.path, task.tagSprite) << "its own icon is registered";
    EXPECT_TRUE(UserData::IsPromptAchive(task.id, 0));
    EXPECT_EQ(n.Waiting(), 0u);

    t.w.Step(1.0f);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Main) << "an overlay, never the current panel";
    EXPECT_EQ(t.w.game().gameState, game::GameState::Playing);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the battle runs on under it";

    // 1.0 + 3.8 = 4.8 s on screen, just under five; the next 0.4 s brings it to 5.2.
    t.w.Step(3.8f);
    EXPECT_TRUE(t.w.Shown(UIID::UI_AchievePrompt)) << "still up before five seconds";
    t.w.Step(0.4f);
    EXPECT_FALSE(t.w.Shown(UIID::UI_AchievePrompt)) << "gone by itself after five seconds";
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Main);

    UI_Config::SubMit("upgrade", 1); // 2 of 3: nothing new reached
    EXPECT_FALSE(t.w.Shown(UIID::UI_AchievePrompt)) << "a target is announced once";
}

TEST(AchievePrompt, ASecondTargetWaitsItsTurnAndATapOpensTheAchievementPanel) {
    Notice t;
    ASSERT_NO_FATAL_FAILURE(t.SetUp());
    game::UI_AchievePrompt& n = *t.n;

    UI_Config::SubMit("upgrade", 1);
    ASSERT_TRUE(t.w.Shown(UIID::UI_AchievePrompt));
    t.w.Step(1.0f);
    // Progress is now 1 + 2 = 3, yet the banner keeps the "1 / 1" it was opened with, and the new
    // target is queued.
    UI_Config::SubMit("upgrade", 2); // 3: the task's second target
    EXPECT_EQ(t.Progress(), "1 / 1") << "the one on show stays";
    EXPECT_EQ(n.Waiting(), 1u);
    // 1.0 + 4.1 = 5.1 s after the first notice appeared, so the second has only just taken its
    // place.
    t.w.Step(4.1f);
    ASSERT_TRUE(t.w.Shown(UIID::UI_AchievePrompt)) << "the next follows the first";
    EXPECT_EQ(t.Progress(), "3 / 3");
    EXPECT_EQ(n.Waiting(), 0u);

    // The tap comes well inside the second notice's own five seconds, so its disappearance is due
    // to the tap and not to the timer.
    t.w.Step(0.5f);
    t.w.Tap(*n.m_Prompt_Btn_Obj);
    t.w.Step(1.0f);
    EXPECT_FALSE(t.w.Shown(UIID::UI_AchievePrompt));
    EXPECT_TRUE(t.w.Shown(UIID::UI_Achieve));
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Achieve);
}

TEST(AchievePrompt, NothingIsAnnouncedOverTheLoadingScreenAndTheTargetWaitsForTheNextProgress) {
    PlayWorld w;
    w.Build();
    w.Frame(3);
    ASSERT_TRUE(w.Shown(UIID::UI_Loading));
    const game::AchieveData& task = UpgradeTask();
    UI_Config::SubMit("upgrade", 1);
    EXPECT_FALSE(w.Shown(UIID::UI_AchievePrompt));
    EXPECT_FALSE(UserData::IsPromptAchive(task.id, 0)) << "not counted as shown";

    ASSERT_TRUE(w.ThroughLoading());
    // The end of loading announces nothing by itself; the reached target is looked at again on the
    // next SubMit.
    EXPECT_FALSE(w.Shown(UIID::UI_AchievePrompt));
    UI_Config::SubMit("upgrade", 1);
    ASSERT_TRUE(w.Shown(UIID::UI_AchievePrompt));
    // The progress made during loading was kept, so the count is 1 + 1 = 2. It is shown unclamped
    // against the first target, which is still the one to announce.
    EXPECT_EQ(game::UI_AchievePrompt::instance->m_Progress_Text->text(), "2 / 1");
}

} // namespace
