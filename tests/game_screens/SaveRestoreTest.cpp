// Gold, level and board survive a restart of the app on the SQLite store.
#include "PlayWorld.h"

#include "engine/store/SqliteSettingsStore.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/screens/UI_Bottom.h"
#include "game/screens/UI_Main.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

using game::UserData;
using play_test::PlayWorld;

namespace {

// One level per slot in child order, empty slots included, so two boards compare equal only when
// each turret is back in its own slot.
std::vector<int> BoardLevels() {
    std::vector<int> out;
    for (engine::GameObject* s : game::GameTra::instance->m_Turret_Tra->children())
        if (auto* item = s->GetComponent<game::Compound_Item>()) out.push_back(item->level);
    return out;
}

} // namespace

TEST(SaveAndRestore, GoldLevelAndBoardComeBackAfterARestartOnTheSqliteStore) {
    const test_support::TempFolder folder("bulwark_screens");
    const std::filesystem::path dir = folder / "data";
    uint64_t gold = 0;
    std::vector<int> board;
    {
        engine::SqliteSettingsStore store(dir);
        ASSERT_TRUE(store.IsPersistent());
        PlayWorld w(&store);
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        game::UI_Bottom& bar = *game::UI_Bottom::instance;
        // Three times the current price leaves room for the second buy should the first one raise
        // it.
        UserData::SetGold(w.game().buyPrice * 3);
        w.Tap(*bar.m_BuyTurret_Btn_Obj);
        w.Tap(*bar.m_BuyTurret_Btn_Obj);
        bar.AddGold(777, "test");
        UserData::SetRecentLevel(7);
        w.Step(0.5f);
        // Gold and board are read after the last step and before quitting, so they are what the
        // save must hold.
        gold = UserData::GetGold();
        board = BoardLevels();
        // Quitting comes while scene and store both live; w is declared after the store and so is
        // destroyed before it.
        w.scene->SendApplicationQuit();
    }
    ASSERT_GT(gold, 777u);
    // The two buys account for two turrets, so the others were already on the board.
    ASSERT_GE(std::count_if(board.begin(), board.end(), [](int l) { return l > 0; }), 4);
    {
        engine::SqliteSettingsStore store(dir);
        PlayWorld w(&store);
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        EXPECT_EQ(UserData::GetGold(), gold);
        EXPECT_EQ(game::UI_Bottom::instance->m_GoldNum_Text->text(), game::UI_Config::OnNumConversions(gold, 2));
        EXPECT_EQ(w.game().level, 7);
        game::UI_Main& m = *game::UI_Main::instance;
        // The current level sits in the middle of the strip: with five children, 5 / 2 gives index
        // 2.
        engine::GameObject* middle = m.m_CurLevel_Tra->GetChild(static_cast<int>(m.m_CurLevel_Tra->children().size()) / 2);
        if (middle->GetChild(1)->activeSelf()) {
            EXPECT_EQ(PlayWorld::TextOf(middle->GetChild(1)), "7");
        }
        EXPECT_EQ(BoardLevels(), board);
    }
}
