// The battle under panels that cover the field, and a level sequence that starts while a wave runs.
#include "PlayWorld.h"

#include "game/battle/CreateEnemy.h"
#include "game/battle/Enemy.h"
#include "game/battle/GameTra.h"
#include "game/data/StaticData.h"
#include "game/rewards/UI_Gain.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_Prompt.h"
#include "game/screens/UI_Result.h"

#include <gtest/gtest.h>

#include <functional>

using game::GameState;
using game::UIID;
using game::UIManager;
using game::UserData;
using play_test::PlayWorld;

namespace {

int Live() { return game::GameTra::CountLive(game::GameTra::instance->m_Enemy_Tra); }

float NearestZ() {
    float z = 1e9f;
    for (engine::GameObject* c : game::GameTra::instance->m_Enemy_Tra->children())
        if (c->activeInHierarchy()) z = std::min(z, c->transform().position().z);
    return z;
}

// A level of the table changed for one test and put back after it (the tables are shared).
struct LevelPatch {
    game::LevelData& rec;
    game::LevelData saved;
    explicit LevelPatch(int level) : rec(game::UI_Config::levelConfig.levels.at(static_cast<size_t>(level - 1))), saved(rec) {}
    ~LevelPatch() { rec = saved; }
};

struct CoverCase {
    const char* name;
    std::function<void(PlayWorld&)> open; ///< opens the covering panel
    UIID id;
};

const CoverCase kCovers[] = {
    {"GainPanel",
     [](PlayWorld&) {
         auto* g = dynamic_cast<game::UI_Gain*>(UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None));
         g->Init(1, "5", 0, 0, true);
     },
     UIID::UI_Gain},
    {"UnlockCard", [](PlayWorld& w) { w.game().Open_UnlockAward(2); }, UIID::UI_UnLockAward},
    // A panel built later gets the rule from the panel manager alone.
    {"AnyLaterPanel",
     [](PlayWorld& w) {
         w.StubPanel(UIID::UI_Shop, "Shop");
         UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
     },
     UIID::UI_Shop},
};

class CoveredBattle : public testing::TestWithParam<CoverCase> {};

// An empty board loses its first level within a minute; behind a covering panel it cannot.
TEST_P(CoveredBattle, ALevelCannotBeLostWhileACoveringPanelIsOpen) {
    const CoverCase& c = GetParam();
    PlayWorld w;
    UserData::SetFirstGame(); // no starting turrets
    UserData::AddSteedUpTime(600); // the boost tick asks for double speed every step
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    ASSERT_TRUE(w.StepUntil([] { return Live() >= 1; }, 20.0f));
    c.open(w);
    w.Step(0.6f); // the unlock card opens after half a second
    ASSERT_TRUE(w.Shown(c.id));
    const float z = NearestZ();
    w.Step(90.0f);
    EXPECT_TRUE(w.Shown(c.id));
    EXPECT_EQ(w.game().gameState, GameState::Playing);
    EXPECT_FALSE(w.Shown(UIID::UI_Result)) << "no banner over the panel";
    EXPECT_EQ(w.game().GameSpeed, 0.0f);
    EXPECT_EQ(NearestZ(), z) << "nobody walked";
    EXPECT_EQ(UserData::GetRecentLevel(), 1);

    UIManager::CloseUIByID(c.id);
    EXPECT_EQ(w.game().GameSpeed, float(game::StaticData::steedUpVar)) << "the battle goes on as it stood";
    EXPECT_TRUE(w.StepUntil([&] { return w.game().gameState == GameState::Result; }, 60.0f)) << "and is lost after all";
}

INSTANTIATE_TEST_SUITE_P(Panels, CoveredBattle, testing::ValuesIn(kCovers),
                         [](const testing::TestParamInfo<CoverCase>& i) { return std::string(i.param.name); });

TEST(CoveredBattleEdge, TheBarsPromptsAndResultLeaveTheBattleRunningAndAWinWaitsForTheLastCoverToClose) {
    PlayWorld w;
    UserData::SetFirstGame();
    w.Build();
    LevelPatch patch(1);
    patch.rec.enemySum = 1;
    patch.rec.enemyScope = "1/2";
    ASSERT_TRUE(w.UntilPlaying());
    game::UI_Prompt::Show(0);
    EXPECT_EQ(w.game().GameSpeed, 1.0f) << "a message prompt does not cover the field";
    ASSERT_TRUE(w.StepUntil([] { return Live() == 1; }, 20.0f));

    // Two covering panels; the last enemy dies (a shot still in flight) while they are open.
    w.StubPanel(UIID::UI_Shop, "Shop");
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    auto* g = dynamic_cast<game::UI_Gain*>(UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None));
    g->Init(1, "5", 0, 0, true);
    for (engine::GameObject* e : game::GameTra::instance->m_Enemy_Tra->children())
        if (auto* enemy = e->GetComponent<game::Enemy>()) enemy->OnHarm(1e9f);
    w.Step(5.0f);
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(w.game().gameState, GameState::Playing) << "the win waits";
    UIManager::CloseUIByID(UIID::UI_Gain);
    w.Step(1.0f);
    EXPECT_EQ(w.game().gameState, GameState::Playing) << "one covering panel is still open";
    EXPECT_EQ(w.game().GameSpeed, 0.0f);
    UIManager::CloseUIByID(UIID::UI_Shop);
    ASSERT_TRUE(w.StepUntil([&] { return w.game().gameState == GameState::Result; }, 1.0f));
    EXPECT_TRUE(w.Shown(UIID::UI_Result));
    EXPECT_EQ(UserData::GetRecentLevel(), 2);

    // A banner that comes up while a panel covers the field is drawn under that panel.
    UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None);
    game::UI_Result::Show(1);
    EXPECT_LT(UIManager::GetUi(UIID::UI_Result)->GetSiblingIndex(), UIManager::GetUi(UIID::UI_Gain)->GetSiblingIndex());
    EXPECT_GT(UIManager::GetUi(UIID::UI_Result)->GetSiblingIndex(), UIManager::GetUi(UIID::UI_Main)->GetSiblingIndex());
}

// Pressed while a wave runs, the boss button restarts the level sequence: the cleared field must not
// read as a won wave during its one-second wait, which would raise the level a second time.
TEST(BossButton, PressedMidWaveStartsTheNextLevelOnceAndNothingEndsBeforeItBegins) {
    PlayWorld w;
    const int L = 4;
    UserData::SetRecentLevel(L);
    UserData::SetIsAgainChallengeLevel(1);
    w.Build();
    LevelPatch patch(L);
    patch.rec.enemySum = 2;
    patch.rec.enemyScope = "2/3"; // the whole wave in the first release
    ASSERT_TRUE(w.UntilPlaying());
    game::CreateEnemy& spawner = *game::CreateEnemy::instance;
    ASSERT_TRUE(w.StepUntil([&] { return spawner.curEnemy >= spawner.enemySum && Live() > 0; }, 10.0f));
    game::UI_Main& m = *game::UI_Main::instance;
    ASSERT_TRUE(m.m_StartBoss_Btn_Obj->activeInHierarchy());

    w.Tap(*m.m_StartBoss_Btn_Obj);
    EXPECT_NE(w.game().gameState, GameState::Playing) << "the sequence leaves Playing at once";
    EXPECT_EQ(UserData::GetRecentLevel(), L + 1);
    bool ended = false;
    ASSERT_TRUE(w.StepUntil(
        [&] {
            ended = ended || w.game().gameState == GameState::Result || w.Shown(UIID::UI_Result);
            return w.game().gameState == GameState::Playing;
        },
        2.0f));
    EXPECT_FALSE(ended) << "nothing was won or lost before the level began";
    EXPECT_EQ(UserData::GetRecentLevel(), L + 1) << "raised once, by the button";
    EXPECT_EQ(w.game().level, L + 1);
    EXPECT_FALSE(UserData::IsAgainChallengeLevel());
}

} // namespace
