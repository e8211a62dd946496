// A look per turret level: neighbours along the merge chain look apart, and the model on the board, the
// model on the unlock panel and the picture on its card show the same look.
#include "BoardWorld.h"

#include "content/PanelIcons.h"
#include "content/TurretLook.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

using namespace board_test;
using content::TurretLook;

namespace {

uint32_t Rgb(engine::Color c) { return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b; }

// What a player can tell apart at a glance: gun family, body colour, rank pips, barrels and glow.
auto Seen(const TurretLook& l) { return std::tuple(l.family, Rgb(l.body), l.pips(), l.barrels, l.glow); }

TurretLook OfLevel(int level) {
    const game::CompoundLevelData* cl = game::UI_Config::GetCompoundLevelData(level);
    return cl ? TurretLook::Of(cl->turretId) : TurretLook{};
}

std::set<uint32_t> MeshColours(const engine::GameObject& model) {
    std::vector<engine::MeshRenderer*> meshes;
    model.GetComponentsInChildren<engine::MeshRenderer>(meshes);
    std::set<uint32_t> out;
    for (const engine::MeshRenderer* m : meshes) out.insert(Rgb(m->color));
    return out;
}

// The picture as the interface draws it, painted by the real software renderer: pixels per colour.
std::map<uint32_t, int> Painted(const engine::Sprite& sprite) {
    constexpr int kSide = 128;
    const engine::Color backdrop = engine::Color::Hex(0xFF00FF);
    auto r = engine::SdlRenderer::CreateOffscreen({kSide, kSide});
    r->BeginFrame(backdrop);
    r->DrawSprite(sprite, engine::Rect{0, 0, kSide, kSide});
    engine::Image img;
    EXPECT_TRUE(r->ReadPixels(img));
    r->EndFrame();
    std::map<uint32_t, int> count;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) ++count[Rgb(img.At(x, y))];
    count.erase(Rgb(backdrop));
    return count;
}

// A share of the picture, so that the body is its main colour and not a stray edge pixel.
bool Covers(const std::map<uint32_t, int>& painted, engine::Color c) {
    auto it = painted.find(Rgb(c));
    return it != painted.end() && it->second >= 128 * 128 / 20;
}

engine::Sprite CardSprite(engine::GameObject* card, int iconChild) {
    return card->GetChild(iconChild)->GetComponent<engine::UiImage>()->sprite;
}

} // namespace

TEST(TurretLook, EveryLevelOfThePackagedChainLooksApartFromItsNeighbours) {
    BoardWorld w;
    const int top = game::UI_Config::compoundLevelConfig.maxLevel;
    ASSERT_GE(top, 30);
    std::set<decltype(Seen(TurretLook{}))> seen;
    for (int level = 1; level <= top; ++level) {
        const TurretLook l = OfLevel(level);
        EXPECT_TRUE(seen.insert(Seen(l)).second) << "level " << level << " looks like a lower level";
        if (level == 1) continue;
        const TurretLook below = OfLevel(level - 1);
        if (l.tier == below.tier) {
            // Within a colour tier each merge is a bigger turret with one more pip.
            EXPECT_GE(l.size, below.size * 1.05f) << "level " << level;
            EXPECT_EQ(l.pips(), below.pips() + 1) << "level " << level;
        } else {
            EXPECT_EQ(l.tier, below.tier + 1) << "level " << level;
            EXPECT_NE(Rgb(l.body), Rgb(below.body)) << "level " << level << " keeps the colour of the tier below";
        }
        EXPECT_GE(l.glow, below.glow) << "level " << level << " glows less than the one below";
    }

    // The packaged chain: eight runs of five levels, one attack type each.
    struct Row {
        int level, family, tier, pips, barrels, glow;
    };
    const Row rows[] = {
        {1, 0, 0, 1, 1, 0},  {2, 0, 0, 2, 2, 0},  {5, 0, 0, 5, 3, 0},  {6, 1, 1, 1, 1, 0},  {9, 1, 1, 4, 3, 0},
        {20, 3, 3, 5, 3, 0}, {21, 4, 4, 1, 1, 1}, {30, 5, 5, 5, 3, 1}, {31, 6, 6, 1, 1, 2}, {40, 7, 7, 5, 3, 2},
    };
    for (const Row& r : rows) {
        const TurretLook l = OfLevel(r.level);
        EXPECT_EQ(std::tuple(l.family, l.tier, l.pips(), l.barrels, l.glow),
                  std::tuple(r.family, r.tier, r.pips, r.barrels, r.glow))
            << "level " << r.level;
    }
    // A level 9 is told from a level 4 by its family and its colour, not only by its label.
    EXPECT_NE(OfLevel(9).family, OfLevel(4).family);
    EXPECT_NE(Rgb(OfLevel(9).body), Rgb(OfLevel(4).body));
    // The festival award turret stands above the chain and looks like none of it.
    const TurretLook award = TurretLook::Of(10000);
    EXPECT_TRUE(award.award);
    EXPECT_EQ(award.glow, 2);
    EXPECT_FALSE(seen.count(Seen(award)));
}

TEST(TurretLook, RunsAreReadFromTheTablesInLevelOrder) {
    // Types 0 0 1 1 1 0 along levels 1-6, the records out of order, a long run and a level past the top.
    game::TurretConfig turrets;
    const int types[] = {0, 0, 1, 1, 1, 0, 1};
    for (int id = 1; id <= 7; ++id) {
        game::TurretData t;
        t.id = id * 10;
        t.type = types[id - 1];
        t.bulletList = id % 2 ? "1" : "1/1";
        turrets.turrets.push_back(t);
    }
    game::CompoundLevelConfig chain;
    chain.maxLevel = 6;
    for (int level : {4, 1, 6, 2, 7, 5, 3}) {
        game::CompoundLevelData c;
        c.level = level;
        c.turretId = level * 10;
        chain.compoundLevels.push_back(c);
    }
    struct Row {
        int id, tier, pips, barrels, glow;
    };
    const Row rows[] = {{10, 0, 1, 1, 0}, {20, 0, 2, 2, 0}, {30, 1, 1, 1, 0},
                        {40, 1, 2, 2, 1}, {50, 1, 3, 1, 1}, {60, 2, 1, 2, 2}};
    for (const Row& r : rows) {
        const TurretLook l = TurretLook::Of(r.id, turrets, chain);
        EXPECT_FALSE(l.award) << r.id;
        EXPECT_EQ(std::tuple(l.tier, l.pips(), l.barrels, l.glow), std::tuple(r.tier, r.pips, r.barrels, r.glow))
            << "turret " << r.id;
    }
    // The third run starts the colour ramp's third colour, not the first one again.
    EXPECT_NE(Rgb(TurretLook::Of(60, turrets, chain).body), Rgb(TurretLook::Of(10, turrets, chain).body));
    // A chain longer than the colour ramp goes round again a shade deeper: the ninth run is no twin of the first.
    EXPECT_NE(Rgb(TurretLook::Make(0, 8, 0, 1, 40, 45).body), Rgb(TurretLook::Make(0, 0, 0, 1, 0, 45).body));
    // Past the top of the chain, or in no record at all: the award look.
    EXPECT_TRUE(TurretLook::Of(70, turrets, chain).award);
    EXPECT_TRUE(TurretLook::Of(99, turrets, chain).award);
}

TEST(TurretLook, BoardModelUnlockModelAndCardsShowTheSameLook) {
    BoardWorld w;
    content::PanelIcons::Register();
    content::Looks::SetEnabled(true);
    w.Start();
    const int level = 9, below = 8;
    const TurretLook look = OfLevel(level), lookBelow = OfLevel(below);
    ASSERT_NE(Rgb(look.body), Rgb(OfLevel(4).body));

    w.Put({{0, level}, {6, 4}});
    engine::GameObject* onBoard = w.slot(0).GetTurretObj();
    ASSERT_NE(onBoard, nullptr);
    const std::set<uint32_t> boardColours = MeshColours(*onBoard);
    EXPECT_TRUE(boardColours.count(Rgb(look.body))) << "the board model wears its level's colour tier";
    EXPECT_FALSE(MeshColours(*w.slot(6).GetTurretObj()).count(Rgb(look.body))) << "a level 4 wears another";

    game::UIManager::OpenUI(game::UIID::UI_UnLockAward, game::UIID::UI_None);
    game::UI_UnlockAward& u = w.unlock();
    u.Init(level);
    w.Step(0.2f);
    engine::GameObject* list = u.m_Turret_List_Obj;
    // The two old cards show the level merged from.
    const auto oldCard = Painted(CardSprite(list->GetChild(0), 0));
    EXPECT_TRUE(Covers(oldCard, lookBelow.body));
    ASSERT_NE(u.GetTurretModel(), nullptr);
    w.Step(0.6f);
    ASSERT_TRUE(list->GetChild(2)->activeSelf());
    const auto newCard = Painted(CardSprite(list->GetChild(2), 1));
    EXPECT_TRUE(Covers(newCard, look.body)) << "the new card shows the board model's body colour";
    EXPECT_FALSE(Covers(newCard, OfLevel(4).body));
    ASSERT_NE(u.GetTurretModel(), nullptr);
    EXPECT_EQ(MeshColours(*u.GetTurretModel()), boardColours) << "the model on the panel is the board's model";
    // Card pictures of neighbours differ: one pip more is painted on the higher one.
    EXPECT_NE(oldCard, newCard);
    content::Looks::SetEnabled(false);
}
