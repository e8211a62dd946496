// The notice that progress cannot be saved: shown once when the disk fills during play, never blocking
// it, gone by itself, and back only after saving worked and failed again.
#include "PlayWorld.h"

#include "engine/store/FaultyFileLayer.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/screens/SaveNotice.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using engine::FaultyFileLayer;
using play_test::PlayWorld;

namespace {

struct FaultsOff {
    FaultsOff() {
        FaultyFileLayer::Install();
        FaultyFileLayer::Reset();
    }
    ~FaultsOff() { FaultyFileLayer::Reset(); }
};

} // namespace

TEST(SaveNotice, FullDiskDuringPlayShowsTheNoticeOnceAndPlayGoesOn) {
    FaultsOff faults;
    const test_support::TempFolder folder("bulwark_notice");
    const std::filesystem::path dir = folder / "data";
    {
        engine::SqliteSettingsStore store(dir, {FaultyFileLayer::kName, 0.0});
        PlayWorld w(&store);
        w.Build();
        // The app flushes after every frame; the harness steps the scene alone.
        auto frames = [&](float seconds) {
            for (float t = 0; t < seconds; t += PlayWorld::kDt) {
                w.Frame();
                store.Flush();
            }
        };
        ASSERT_TRUE(w.UntilPlaying());
        frames(0.5f);
        game::SaveNotice& notice = *game::SaveNotice::instance;
        EXPECT_FALSE(notice.IsShown());

        FaultyFileLayer::Current().diskFull = true;
        const game::UIID panel = game::UIManager::CurUIID();
        game::UserData::SetGold(4321);
        frames(0.1f);
        ASSERT_TRUE(notice.IsShown());
        EXPECT_EQ(notice.m_Notice_Text->text(), game::UI_Config::GetTxt("txt_save_notice"));
        EXPECT_FALSE(notice.m_Notice_Text->text().empty());
        EXPECT_EQ(game::UIManager::CurUIID(), panel); // an overlay, not a panel that takes over
        EXPECT_EQ(w.game().gameState, game::GameState::Playing);
        frames(notice.showTime + 0.2f);
        EXPECT_FALSE(notice.IsShown()); // once: the failures go on, the notice does not come back
        EXPECT_FALSE(store.IsSaving());

        FaultyFileLayer::Reset();
        frames(0.1f);
        EXPECT_TRUE(store.IsSaving());
        EXPECT_EQ(store.PendingChanges(), 0u);
        EXPECT_FALSE(notice.IsShown());

        FaultyFileLayer::Current().diskFull = true;
        game::UserData::SetGold(5000);
        frames(0.1f);
        EXPECT_TRUE(notice.IsShown()); // a new spell of failures is told again
        w.Tap(*notice.m_Banner_Obj);
        EXPECT_FALSE(notice.IsShown());
        FaultyFileLayer::Reset();
        frames(0.1f);
    }
    engine::SqliteSettingsStore reopened(dir);
    EXPECT_EQ(reopened.GetString("Gold"), "5000");
}

// A save in a read-only folder is played from its own level, not level 1, with the notice shown.
TEST(SaveNotice, ReadOnlyStorePlaysTheSavedLevelAndSaysProgressIsNotSaved) {
    FaultsOff faults;
    const test_support::TempFolder folder("bulwark_notice_ro");
    const std::filesystem::path dir = folder / "data";
    {
        engine::SqliteSettingsStore store(dir);
        store.SetInt("recentlevel", 7);
        store.SetString("Gold", "98765");
    }
    FaultyFileLayer::Current().readOnly = true;
    {
        engine::SqliteSettingsStore store(dir, {FaultyFileLayer::kName, 0.0});
        PlayWorld w(&store);
        w.Build();
        ASSERT_TRUE(w.StepUntil([&] { return w.Shown(game::UIID::UI_Loading); }, 2.0f));
        w.Step(1.0f);
        EXPECT_FALSE(game::SaveNotice::instance->IsShown()) << "it waits for the loading screen to go";
        ASSERT_TRUE(w.ThroughLoading());
        w.Frame();
        EXPECT_TRUE(game::SaveNotice::instance->IsShown()) << "then it is told over the main screen";
        ASSERT_TRUE(w.UntilPlaying());
        EXPECT_EQ(w.game().level, 7);
        EXPECT_EQ(game::UserData::GetGold(), 98765u);
        EXPECT_FALSE(store.IsSaving());
    }
    FaultyFileLayer::Reset();
    engine::SqliteSettingsStore after(dir);
    EXPECT_EQ(after.GetInt("recentlevel"), 7); // kept as it was
}
