// Every panel that `bulwark play --open NAME` knows opens on the real play scene, drawn on top.
#include "PlayWorld.h"

#include "content/PanelOpeners.h"

#include <gtest/gtest.h>

using content::PanelOpener;
using content::PanelOpeners;
using play_test::PlayWorld;

TEST(PanelOpeners, EveryKnownNameOpensItsPanelOnTopOfTheMainScreen) {
    ASSERT_FALSE(PanelOpeners::All().empty());
    for (const PanelOpener& o : PanelOpeners::All()) {
        const std::string name = game::UIIDName(o.id);
        SCOPED_TRACE(name);
        EXPECT_EQ(PanelOpeners::Find(name), &o);
        PlayWorld w;
        w.signedInToday = false;
        w.Build();
        ASSERT_TRUE(w.ThroughLoading());
        w.Step(float(PanelOpeners::kMainSettleSeconds));
        // A fresh save greets with the daily sign-in: the asked panel must not stand over it.
        ASSERT_TRUE(w.Shown(game::UIID::UI_SignIn));
        PanelOpeners::OpenAlone(o);
        w.Step(0.6f); // some panels open after a short animation (the unlock card)
        ASSERT_TRUE(w.Shown(o.id));
        if (o.id != game::UIID::UI_SignIn) {
            EXPECT_FALSE(w.Shown(game::UIID::UI_SignIn));
        }
        if (!game::IsOverlayId(o.id)) {
            EXPECT_EQ(game::UIManager::CurUIID(), o.id);
        }
        engine::GameObject* panel = game::UIManager::GetUi(o.id);
        // Drawn above the rest; only the bars that come with the panel stand above it.
        auto* parentPanel = panel->GetComponent<game::UIParent>();
        const auto& siblings = panel->parent()->children();
        for (size_t i = static_cast<size_t>(panel->GetSiblingIndex()) + 1; i < siblings.size(); ++i)
            EXPECT_TRUE(siblings[i] == parentPanel->UI_Top_Obj.Get() || siblings[i] == parentPanel->UI_Bottom_Obj.Get())
                << siblings[i]->name() << " is drawn above it";
        EXPECT_TRUE(w.errors.empty()) << w.errors.front();
    }
    EXPECT_EQ(PanelOpeners::Find("UI_Nothing"), nullptr);
    EXPECT_NE(PanelOpeners::Names().find("UI_Gain"), std::string::npos);
}
