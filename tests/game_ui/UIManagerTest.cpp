/*
 * Exercises the UI manager's bookkeeping: which panel id is current, how panels stack under the
 * canvas, and what happens for ids that have no panel. The fixture builds a new scene for each
 * case and registers one hidden, call-counting panel per id it uses. The cases then drive the
 * manager through its static calls and read the result back from the current id, the active flags,
 * the sibling indices and the counters. Panels must be registered before a case opens them, which
 * SetUp takes care of.
 */
#include "engine/core/Scene.h"
#include "game/ui/UIManager.h"

#include <gtest/gtest.h>
#include <vector>

using namespace game;
using engine::GameObject;

namespace {
// Counts each call and then forwards it to UIParent, so the panel keeps its normal behaviour while
// a case can tell a reopen from a plain open.
struct RecordingPanel : UIParent {
    int opened = 0, closed = 0;
    void OpenPanel() override {
        ++opened;
        UIParent::OpenPanel();
    }
    void ClosePanel() override {
        ++closed;
        UIParent::ClosePanel();
    }
};

// A canvas with the manager and panels for the ids the cases use, all hidden.
struct PanelWorld : ::testing::Test {
    engine::Scene scene;
    GameObject* canvas = nullptr;
    UIManager* manager = nullptr;

    void SetUp() override {
        // Lives until SetUp returns, so it spans the creation and registration of every object
        // here.
        engine::Scene::Batch batch(scene);
        manager = &scene.CreateObject("UIManager").AddComponent<UIManager>();
        canvas = &scene.CreateObject("Canvas");
        for (UIID id : {UIID::UI_Main, UIID::UI_Top, UIID::UI_Bottom, UIID::UI_Upgrade, UIID::UI_Shop, UIID::UI_Gain,
                        UIID::UI_Prompt, UIID::UI_Tunetable}) {
            // All panels share the canvas as parent, which is what makes their sibling indices
            // comparable as drawing order.
            GameObject& p = scene.CreateObject("panel" + std::to_string(static_cast<int>(id)), canvas);
            p.AddComponent<RecordingPanel>();
            // Starting hidden makes the first OpenUI of a panel a plain open, with no close
            // counted before it.
            p.SetActive(false);
            manager->Register(id, p);
        }
    }
    // The lookup is dereferenced unchecked, so pass only ids that SetUp registers.
    RecordingPanel& Panel(UIID id) { return *UIManager::GetUi(id)->GetComponent<RecordingPanel>(); }
};
} // namespace

TEST_F(PanelWorld, CurrentIdFollowsOpenAndCloseWithOverlaysAndFromIds) {
    // UI_Main is current before anything is opened, even though its panel is still hidden.
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Main);
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Shop);
    UIManager::CloseUIByID(UIID::UI_Shop);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Main);

    // An overlay opened over the upgrades panel leaves it current, and so does closing the overlay: the
    // upgrades panel is still the one on top.
    UIManager::OpenUI(UIID::UI_Upgrade, UIID::UI_None);
    UIManager::OpenUI(UIID::UI_Prompt, UIID::UI_None);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Upgrade);
    UIManager::CloseUIByID(UIID::UI_Prompt);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Upgrade);
    EXPECT_TRUE(UIManager::GetUi(UIID::UI_Upgrade)->activeSelf()) << "closing never hides another panel";

    // A panel that opens the gain panel and then closes itself "from UI_None" leaves the gain panel current.
    UIManager::OpenUI(UIID::UI_Gain, UIID::UI_None);
    UIManager::CloseUIByID(UIID::UI_Upgrade);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Gain);
    UIManager::CloseUIByID(UIID::UI_Gain);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Main) << "nothing shown: the from id decides";

    // The wheel opens the gain panel from itself: closing the gain panel makes the wheel current again.
    UIManager::OpenUI(UIID::UI_Tunetable, UIID::UI_None);
    UIManager::OpenUI(UIID::UI_Gain, UIID::UI_Tunetable);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Gain);
    UIManager::CloseUIByID(UIID::UI_Gain);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Tunetable);
}

TEST_F(PanelWorld, ReopeningAVisiblePanelClosesItFirstAndDrawsItOnTop) {
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    UIManager::OpenUI(UIID::UI_Upgrade, UIID::UI_None);
    EXPECT_GT(UIManager::GetUi(UIID::UI_Upgrade)->GetSiblingIndex(), UIManager::GetUi(UIID::UI_Shop)->GetSiblingIndex());
    UIManager::OpenUI(UIID::UI_Shop, UIID::UI_None);
    // The first open gives opened 1; the second finds the panel visible, so it closes it (closed
    // 1) and opens it again (opened 2).
    EXPECT_EQ(Panel(UIID::UI_Shop).opened, 2);
    EXPECT_EQ(Panel(UIID::UI_Shop).closed, 1);
    // The last child is drawn on top: with the fixture's eight panels that is index 7.
    EXPECT_EQ(UIManager::GetUi(UIID::UI_Shop)->GetSiblingIndex(), canvas->transform().childCount() - 1);
}

TEST_F(PanelWorld, IdsOutsideTheArrayOrWithoutAPanelChangeNothing) {
    // Makes the current id differ from the UI_Main default, so a wrongly reset id would show up
    // below.
    UIManager::OpenUI(UIID::UI_Upgrade, UIID::UI_None);
    // The two numbers fall outside the array; UI_AwardBox is a named id that SetUp gives no panel.
    for (int id : {-1, 31, static_cast<int>(UIID::UI_AwardBox)})
        EXPECT_EQ(UIManager::OpenUI(static_cast<UIID>(id), UIID::UI_None), nullptr) << id;
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Upgrade);
    UIManager::CloseUIByID(UIID::UI_AwardBox); // nothing registered: nothing happens
    // A child of the canvas that was never registered and carries no panel component.
    GameObject& stray = scene.CreateObject("NotAPanel", canvas);
    UIManager::CloseUI(&stray);
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Upgrade);
}

TEST_F(PanelWorld, MainScreenBringsItsBarsAboveIt) {
    GameObject* main = UIManager::GetUi(UIID::UI_Main);
    GameObject* top = UIManager::GetUi(UIID::UI_Top);
    GameObject* bottom = UIManager::GetUi(UIID::UI_Bottom);
    // The bars are linked before the open, since opening the main panel is what has to show them;
    // SetUp left both hidden.
    Panel(UIID::UI_Main).UI_Top_Obj = top;
    Panel(UIID::UI_Main).UI_Bottom_Obj = bottom;
    UIManager::OpenUI(UIID::UI_Main, UIID::UI_None);
    EXPECT_TRUE(top->activeSelf());
    EXPECT_TRUE(bottom->activeSelf());
    EXPECT_EQ(Panel(UIID::UI_Top).opened, 1);
    EXPECT_GT(top->GetSiblingIndex(), main->GetSiblingIndex());
    EXPECT_GT(bottom->GetSiblingIndex(), main->GetSiblingIndex());
    EXPECT_EQ(Panel(UIID::UI_Top).siruiid, UIID::UI_None) << "bars are not opened through OpenUI";
    EXPECT_EQ(UIManager::CurUIID(), UIID::UI_Main);
}
