// The win gift box on the real scene: it lands in the middle of the picture, says "tap", and its own
// clock runs only while nothing covers the field.
#include "PlayWorld.h"

#include "engine/render/CameraView.h"
#include "engine/render/TextLabel3D.h"
#include "game/battle/GameTra.h"
#include "game/rewards/GameBox_Anim_2.h"
#include "game/screens/UI_Bottom.h"

#include <gtest/gtest.h>

using game::UIID;
using play_test::PlayWorld;

namespace {

// Projects through the main camera at the pointer's own screen size, so the result compares
// directly with fractions of that size and can be passed to Input as a press position.
glm::vec3 ScreenOf(glm::vec3 world) {
    return engine::CameraView::main()->camera().WorldToScreen(world, game::Game::GetPointerScreenSize());
}

// Sets the Result state and isOpenGift before the box exists, then spawns the success gift and
// calls Init with the win position. The box goes away once it opens, so a test that outlives that
// moment must hold it weakly.
engine::GameObject& DropWinBox(PlayWorld& w) {
    w.game().gameState = game::GameState::Result;
    w.game().isOpenGift = true;
    engine::GameObject& box = w.scene->Instantiate(*w.game().m_SuccessGift, game::GameTra::instance->m_Other_Tra);
    box.GetComponent<game::GameBox_Anim_2>()->Init(w.game().successGiftPos);
    return box;
}

} // namespace

TEST(WinGiftBox, LandsInTheMiddleOfThePictureWithATapLabelAndOpensOnATapOnItsTop) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    engine::GameObject& box = DropWinBox(w);
    w.Step(0.6f);
    const glm::vec2 screen = game::Game::GetPointerScreenSize();
    const glm::vec3 at = ScreenOf(box.transform().position());
    EXPECT_GT(at.x, screen.x * 0.3f);
    EXPECT_LT(at.x, screen.x * 0.7f);
    EXPECT_GT(at.y, screen.y * 0.35f) << "on the near half of the path, not at its far end";
    EXPECT_LT(at.y, screen.y * 0.55f) << "in front of the wall, above the board";
    auto* label = box.GetComponentInChildren<engine::TextLabel3D>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, game::UI_Config::GetTxt("txt_giftbox_tap"));
    // The check above would also pass if the lookup merely handed back its key, so this one rules
    // out a missing text.
    EXPECT_NE(label->text, "txt_giftbox_tap");

    // The lid of the large box, well above the point it stands on, is still the box.
    const glm::vec3 lid = ScreenOf(box.transform().position() + glm::vec3(0.0f, 1.2f, 0.0f));
    // Press and release fall in separate frames, so the game sees a held pointer before it goes
    // up.
    engine::Input::SimulatePress({lid.x, lid.y});
    w.Frame();
    engine::Input::SimulateRelease({lid.x, lid.y});
    w.Frame();
    EXPECT_TRUE(w.Shown(UIID::UI_SuccessGift));
}

TEST(WinGiftBox, WaitsWhileAPanelCoversTheFieldAndThenOpensItselfOnlyAfterItsTimeInView) {
    PlayWorld w;
    w.Build();
    ASSERT_TRUE(w.UntilPlaying());
    w.Tap(*game::UI_Bottom::instance->m_Upgrade_Btn_Obj);
    ASSERT_EQ(game::UIManager::CurUIID(), UIID::UI_Upgrade);
    engine::Weak<engine::GameObject> box(&DropWinBox(w));
    auto* gift = box->GetComponent<game::GameBox_Anim_2>();
    // Five seconds past the limit: a clock that ran behind the panel would have opened the box by
    // now.
    w.Step(gift->autoOpenTime + 5.0f);
    EXPECT_TRUE(box) << "nobody could see it behind the panel";
    game::UIManager::CloseUI(game::UIManager::GetUi(UIID::UI_Upgrade));
    w.Step(gift->autoOpenTime - 1.0f);
    EXPECT_TRUE(box) << "the player gets its whole time in view to tap it";
    // With the step above, the box must open between one second before and one second after
    // autoOpenTime in view.
    EXPECT_TRUE(w.StepUntil([&] { return !box; }, 2.0f));
    EXPECT_TRUE(w.Shown(UIID::UI_SuccessGift));
}
