// The first-minute hints on the real scene: shown in order, ended by doing, kept across a restart on
// the SQLite store, never in the way of play, and not shown to a player whose save says they know.
#include "PlayWorld.h"

#include "engine/render/CameraView.h"
#include "engine/store/SqliteSettingsStore.h"
#include "game/battle/GameTra.h"
#include "game/board/Compound_Item.h"
#include "game/screens/NewPlayerGuide.h"
#include "game/screens/UI_Bottom.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using game::NewPlayerGuide;
using game::UserData;
using Hint = game::NewPlayerGuide::Step;
using play_test::PlayWorld;

namespace {

class GuideWorld : public PlayWorld {
public:
    using PlayWorld::PlayWorld;

    NewPlayerGuide& guide() const { return *NewPlayerGuide::instance; }
    game::UI_Bottom& bar() const { return *game::UI_Bottom::instance; }
    std::vector<game::Compound_Item*> Slots() const {
        std::vector<game::Compound_Item*> out;
        for (engine::GameObject* s : game::GameTra::instance->m_Turret_Tra->children())
            out.push_back(s->GetComponent<game::Compound_Item>());
        return out;
    }
    game::Compound_Item* First(bool attack, game::CompoundState state) const {
        for (game::Compound_Item* c : Slots())
            if (c->isAttack == attack && c->itemState == state) return c;
        return nullptr;
    }
    glm::vec2 ScreenOf(const game::Compound_Item* c) const {
        glm::vec3 s = engine::CameraView::main()->camera().WorldToScreen(c->transform().position(),
                                                                       game::Game::GetPointerScreenSize());
        return {s.x, s.y};
    }
    /// Press on a slot, drag in small steps, release on the other, all through the real pointer.
    void Drag(const game::Compound_Item* from, const game::Compound_Item* to) {
        glm::vec2 a = ScreenOf(from), b = ScreenOf(to);
        engine::Input::SimulatePress(a);
        Frame();
        for (int k = 1; k <= 8; ++k) {
            engine::Input::SimulateMove(a + (b - a) * (static_cast<float>(k) / 8.0f));
            Frame();
        }
        engine::Input::SimulateRelease(b);
        Frame();
        Step(0.5f); // the moved turret settles, a merge finishes
    }
    bool HandShown() const { return guide().m_Hand_Obj->activeInHierarchy(); }
    float BuyScale() const { return bar().m_BuyTurret_Btn_Obj->transform().localScale().x; }
    /// Every hint seen over some seconds of play.
    std::set<Hint> Seen(float seconds) {
        std::set<Hint> seen;
        const double end = Now() + seconds;
        while (Now() < end) {
            Frame();
            seen.insert(guide().CurStep());
        }
        return seen;
    }
};

} // namespace

TEST(NewPlayerGuide, ShowsFrontThenBuyThenMergeEachEndedByDoingAndRemembersAcrossRestarts) {
    const test_support::TempFolder folder("bulwark_guide");
    const std::filesystem::path dir = folder / "data";
    {
        engine::SqliteSettingsStore store(dir);
        GuideWorld w(&store);
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        game::Compound_Item* reserve = w.First(false, game::CompoundState::Has);
        game::Compound_Item* empty = w.First(true, game::CompoundState::NoHas);
        ASSERT_NE(reserve, nullptr);
        ASSERT_NE(empty, nullptr);
        w.Frame();
        ASSERT_EQ(w.guide().CurStep(), Hint::Front);
        ASSERT_TRUE(w.HandShown());
        // The hand starts each round on the reserve turret: a press there must still reach the board.
        ASSERT_TRUE(w.StepUntil([&] { return glm::length(w.guide().HandScreenPoint() - w.ScreenOf(reserve)) < 4.0f; }, 3.0f));
        EXPECT_EQ(w.game().gameState, game::GameState::Playing) << "the hint never holds the battle";
        EXPECT_EQ(w.game().GameSpeed, 1.0f);

        // A panel in front hides the hint; closing it brings the hint back.
        w.Tap(*w.bar().m_Upgrade_Btn_Obj);
        ASSERT_EQ(game::UIManager::CurUIID(), game::UIID::UI_Upgrade);
        w.Frame();
        EXPECT_EQ(w.guide().CurStep(), Hint::None);
        EXPECT_FALSE(w.HandShown());
        game::UIManager::CloseUI(game::UIManager::GetUi(game::UIID::UI_Upgrade));
        w.Step(0.5f);
        EXPECT_EQ(w.guide().CurStep(), Hint::Front);

        w.Drag(reserve, empty);
        ASSERT_EQ(empty->level, 1) << "the drag through the hand moved the turret";
        EXPECT_TRUE(UserData::IsGuideDone(1));
        EXPECT_EQ(w.guide().CurStep(), Hint::Buy);
        EXPECT_FALSE(UserData::IsGuideDone(2));
        // The buy button pulses while the hint stands.
        float grown = 1;
        for (int i = 0; i < 60; ++i, w.Frame()) grown = std::max(grown, w.BuyScale());
        EXPECT_GT(grown, 1.03f);
        w.scene->SendApplicationQuit();
    }
    {
        // Reopened: the drag is remembered, so the buy hint comes first; buying ends it.
        engine::SqliteSettingsStore store(dir);
        GuideWorld w(&store);
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        EXPECT_EQ(w.Seen(1.0f), std::set<Hint>{Hint::Buy});
        w.Tap(*w.bar().m_BuyTurret_Btn_Obj);
        w.Step(0.3f);
        EXPECT_TRUE(UserData::IsGuideDone(2));
        EXPECT_FLOAT_EQ(w.BuyScale(), 1.0f) << "the pulse ends at rest size";
        ASSERT_EQ(w.guide().CurStep(), Hint::Merge);
        EXPECT_TRUE(w.HandShown());

        // The bought turret merged onto an equal one in the front row ends the last hint.
        game::Compound_Item* bought = nullptr;
        game::Compound_Item* front = nullptr;
        for (game::Compound_Item* c : w.Slots()) {
            if (!c->isAttack && c->level == 1 && c->itemState == game::CompoundState::Has) bought = c;
            if (c->isAttack && c->level == 1 && !front) front = c;
        }
        ASSERT_NE(bought, nullptr);
        ASSERT_NE(front, nullptr);
        w.Drag(bought, front);
        EXPECT_EQ(front->level, 2);
        EXPECT_TRUE(UserData::IsGuideDone(3));
        EXPECT_TRUE(NewPlayerGuide::IsAllDone());
        EXPECT_EQ(w.guide().CurStep(), Hint::None);
        w.scene->SendApplicationQuit();
    }
    {
        engine::SqliteSettingsStore store(dir);
        GuideWorld w(&store);
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        EXPECT_EQ(w.Seen(3.0f), std::set<Hint>{Hint::None}) << "every hint ended for good";
        EXPECT_FALSE(w.HandShown());
    }
}

TEST(NewPlayerGuide, APlayerWhoseSaveShowsTheyMergedOrBoughtIsNotTaughtThat) {
    struct Case {
        const char* save;
        std::vector<std::pair<std::string, int>> keys;
        std::set<Hint> expected; ///< hints seen over the first seconds of play
    } cases[] = {
        {"merged before", {{"TurretCompoundLevel", 3}, {"BuyLevelSum_1", 6}}, {Hint::None}},
        {"merged, never bought", {{"TurretCompoundLevel", 2}}, {Hint::Buy}},
        {"bought, never merged", {{"BuyLevelSum_1", 2}}, {Hint::Front}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        GuideWorld w;
        for (const auto& [key, value] : c.keys) w.currentStore().SetInt(key, value);
        w.Build();
        ASSERT_TRUE(w.UntilPlaying());
        EXPECT_EQ(w.Seen(2.0f), c.expected);
    }
}
