/*
 * Checks that a scroll view turns whole pages: it follows the finger during a drag and then glides
 * to the chosen page. SetUp builds the view with its pages and adds the paging component; the
 * tests then press, move and release a simulated pointer and advance the scene by hand. Pointer
 * changes take effect only when a frame runs, so each step is followed by one. The input state is
 * shared by the whole program and is reset before and after each test.
 */
#include "engine/core/Scene.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiImage.h"
#include "game/ui/ScrollPageTool.h"

#include <gtest/gtest.h>

using namespace game;
using engine::GameObject;
using engine::Input;

namespace {
// A 600-wide scroll view in the middle of the screen with four 600-wide pages; the pointer is driven
// through the real input and event system.
struct PagedView : ::testing::Test {
    engine::Scene scene;
    ScrollPageTool* tool = nullptr;
    engine::ScrollRect* view = nullptr;
    const glm::vec2 centre{540, 960};

    void SetUp() override {
        Input::Reset();
        engine::Scene::Batch batch(scene);
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        GameObject& v = scene.CreateObject("View", &canvas);
        v.AddComponent<engine::RectTransform>().SetSizeDelta({600, 400});
        v.AddComponent<engine::UiImage>();
        view = &v.AddComponent<engine::ScrollRect>();
        view->vertical = false;
        GameObject& content = scene.CreateObject("Content", &v);
        auto& crt = content.AddComponent<engine::RectTransform>();
        // Content and pages are anchored and pivoted at their left edge, so page i simply starts
        // at 600 times i.
        crt.SetAnchors({0, 0.5f}, {0, 0.5f});
        crt.SetPivot({0, 0.5f});
        // Four pages of 600 make 2400. Less the 600 that the view shows, 1800 remain to scroll,
        // which is the base of all normalized positions below.
        crt.SetSizeDelta({2400, 400});
        view->content = &crt;
        for (int i = 0; i < 4; ++i) {
            GameObject& page = scene.CreateObject("Page" + std::to_string(i), &content);
            auto& prt = page.AddComponent<engine::RectTransform>();
            prt.SetAnchors({0, 0.5f}, {0, 0.5f});
            prt.SetPivot({0, 0.5f});
            prt.SetSizeDelta({600, 400});
            prt.SetAnchoredPosition({600.0f * i, 0});
        }
        // Added last, when the view already has its content and its pages, so the component finds
        // a complete view whenever it first looks.
        tool = &v.AddComponent<ScrollPageTool>();
    }
    void TearDown() override { Input::Reset(); }

    // The swipe is measured from where the drag begins (past the drag threshold) to the release.
    void Swipe(float dx) {
        Input::SimulatePress(centre);
        scene.Frame(1.0f / 60);
        // These first 20 pixels only start the drag and do not count. Swipe(-70) therefore moves
        // the finger 90 pixels in all but is measured as 70.
        glm::vec2 begin = centre + glm::vec2(dx < 0 ? -20 : 20, 0);
        Input::SimulateMove(begin);
        scene.Frame(1.0f / 60);
        // Five equal steps, one per frame, like a real finger: 14 pixels each for a swipe of 70.
        for (int i = 1; i <= 5; ++i) {
            Input::SimulateMove(begin + glm::vec2(dx * i / 5, 0));
            scene.Frame(1.0f / 60);
        }
        Input::SimulateRelease(begin + glm::vec2(dx, 0));
        scene.Frame(1.0f / 60);
    }
    // Three seconds of frames, enough for the glide to come within the tolerance of 0.001 that the
    // tests allow.
    void Settle() { scene.RunFor(3.0f); }
};
} // namespace

TEST_F(PagedView, PagesArePlacedEvenlyAndTheViewGlidesToTheChosenOne) {
    scene.Frame(1.0f / 60);
    ASSERT_EQ(tool->GetTotalPages(), 4);
    // Positions are a page's offset over the scroll range: 600/1800, 1200/1800 and 1800/1800.
    EXPECT_FLOAT_EQ(tool->pageArray[1], 1.0f / 3);
    EXPECT_FLOAT_EQ(tool->pageArray[2], 2.0f / 3);
    EXPECT_FLOAT_EQ(tool->pageArray[3], 1.0f);
    tool->SetCurrentPageIndex(2);
    // One frame must move the view part of the way: still at 0 means that the glide did not start,
    // and 2/3 would be a jump.
    scene.Frame(1.0f / 60);
    float first = view->horizontalNormalizedPosition();
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 2.0f / 3) << "eases by a share per frame, never jumps";
    Settle();
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 2.0f / 3, 1e-3);
}

// The limit is strict, so 70 stays and 71 turns. The sign gives the direction: a finger moving
// left brings the next page. At both ends the index stays put and does not wrap round.
TEST_F(PagedView, SwipesLongerThanSeventyPixelsTurnThePage) {
    scene.Frame(1.0f / 60);
    Swipe(-70);
    EXPECT_EQ(tool->GetCurrentPageIndex(), 0) << "exactly 70 pixels is not a swipe";
    Settle();
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 0, 1e-3) << "glides back to the page";
    Swipe(-71);
    EXPECT_EQ(tool->GetCurrentPageIndex(), 1);
    // No settling in between: the page changes from the current index, even while the view is
    // still gliding.
    Swipe(200); // to the right: previous page
    EXPECT_EQ(tool->GetCurrentPageIndex(), 0);
    Swipe(200); // already on the first page
    EXPECT_EQ(tool->GetCurrentPageIndex(), 0);
    tool->SetCurrentPageIndex(3);
    Swipe(-200); // already on the last page
    EXPECT_EQ(tool->GetCurrentPageIndex(), 3);
    Settle();
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 1, 1e-3);
}

TEST_F(PagedView, TheFingerMovesTheViewFreelyDuringADrag) {
    scene.Frame(1.0f / 60);
    Input::SimulatePress(centre);
    scene.Frame(1.0f / 60);
    Input::SimulateMove(centre + glm::vec2(-150, 0));
    scene.Frame(1.0f / 60);
    // Half a second of frames with the finger down. If the glide were not paused during a drag, it
    // would pull the view back to page 0 in that time.
    scene.RunFor(0.5f); // held still: no easing back while dragging
    EXPECT_TRUE(tool->isDrag);
    // 150 of 1800 pixels is about 0.083. The tolerance of 0.02 equals 36 pixels and leaves room
    // for the stretch used up by the drag threshold.
    EXPECT_NEAR(view->horizontalNormalizedPosition(), 150.0f / 1800, 0.02);
    Input::SimulateRelease();
    scene.Frame(1.0f / 60);
    EXPECT_FALSE(tool->isDrag);
}
