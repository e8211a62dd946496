// Who gets a press: the topmost visible control that can take it; clicks need press and release on it.
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

class PointerRouting : public UiFixture {
public:
    // "Under" and "Over" overlap around the canvas centre; "Over" is the later sibling, so on top.
    PointerRouting() {
        under = &MakeButton("Under", {400, 200}, {0, 0});
        over = &MakeButton("Over", {200, 200}, {100, 0});
    }
    Button* under = nullptr;
    Button* over = nullptr;
};

TEST_F(PointerRouting, TopmostTakerWinsAndHiddenOrLockedControlsAreSkipped) {
    struct Case {
        const char* what;
        std::function<void(PointerRouting&)> setup;
        const char* expected; // "" = no click
        bool overUi;
    };
    const Case cases[] = {
        {"later sibling on top", [](PointerRouting&) {}, "Over", true},
        {"hidden top element", [](PointerRouting& t) { t.over->gameObject().SetActive(false); }, "Under", true},
        {"locked top button lets the press fall through", [](PointerRouting& t) { t.over->SetInteractable(false); },
         "Under", true},
        {"disabled button component", [](PointerRouting& t) { t.over->SetEnabled(false); }, "", true},
        {"group not interactable",
         [](PointerRouting& t) { t.over->gameObject().AddComponent<CanvasGroup>().interactable = false; }, "Under",
         true},
        {"group not blocking raycasts",
         [](PointerRouting& t) { t.over->gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }, "Under",
         true},
        {"sibling order changed", [](PointerRouting& t) { t.under->transform().SetAsLastSibling(); }, "Under", true},
        {"a plain panel on top absorbs the press",
         [](PointerRouting& t) {
             t.Element("Panel", nullptr, {1080, 1920}).gameObject().AddComponent<UiImage>();
         },
         "", true},
        {"a label on top does not block (texts are no raycast targets)",
         [](PointerRouting& t) {
             t.Element("Label", nullptr, {1080, 1920}).gameObject().AddComponent<Text>().SetText("hello");
         },
         "Over", true},
        {"everything hidden",
         [](PointerRouting& t) {
             t.over->gameObject().SetActive(false);
             t.under->gameObject().SetActive(false);
         },
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh buttons for each case.
        for (GameObject* k : std::vector<GameObject*>(canvasObj->children())) scene.Destroy(k);
        Frame();
        under = &MakeButton("Under", {400, 200}, {0, 0});
        over = &MakeButton("Over", {200, 200}, {100, 0});
        clicks.clear();
        c.setup(*this);
        glm::vec2 p = AtCentre({150, 0}); // inside both
        EXPECT_EQ(events().IsPointerOverUI(p), c.overUi);
        Tap(p);
        std::vector<std::string> want;
        if (*c.expected) want.push_back(c.expected);
        EXPECT_EQ(clicks, want);
    }
}

TEST_F(PointerRouting, ClickNeedsPressAndReleaseOnTheSameButton) {
    // Press on one, release on the other: nobody clicks.
    Press(AtCentre({-150, 0}));
    EXPECT_TRUE(under->isPressed());
    Release(AtCentre({150, 0}));
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(under->isPressed());

    // Slide off and come back before releasing: it still counts, and the pressed look follows the finger.
    Press(AtCentre({150, 0}));
    MoveTo(AtCentre({150, 300}));
    EXPECT_FALSE(over->isPressed());
    MoveTo(AtCentre({155, 0}));
    EXPECT_TRUE(over->isPressed());
    Release(AtCentre({155, 0}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});

    // Press and release in the same frame (a fast tap between two frames) is a click too.
    clicks.clear();
    Input::SimulatePress(AtCentre({150, 0}));
    Input::SimulateRelease(AtCentre({150, 0}));
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});

    // A button hidden while held (its panel closed) does not click on release.
    clicks.clear();
    Press(AtCentre({150, 0}));
    over->gameObject().SetActive(false);
    Release(AtCentre({150, 0}));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerRouting, ListenersMayRemoveThemselvesAndTheSoundHookRunsFirst) {
    std::vector<std::string> order;
    Button::SetClickSoundHook([&](Button& b) { order.push_back("sound " + b.gameObject().name()); });
    int id = 0;
    id = over->onClick.AddListener([&] {
        order.push_back("once");
        over->onClick.RemoveListener(id);
    });
    Tap(AtCentre({150, 0}));
    Tap(AtCentre({150, 0}));
    Button::SetClickSoundHook({});
    EXPECT_EQ(order, (std::vector<std::string>{"sound Over", "once", "sound Over"}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Over", "Over"}));
}

TEST_F(PointerRouting, PointerOverUiIsLiveAndCoversOnlyVisibleTargets) {
    EXPECT_FALSE(events().IsPointerOverUI(Screen({50, 50})));
    EXPECT_TRUE(events().IsPointerOverUI(AtCentre()));
    MoveTo(AtCentre());
    EXPECT_TRUE(EventSystem::PointerOverUI());
    canvasObj->SetActive(false);
    EXPECT_FALSE(EventSystem::PointerOverUI());
}

} // namespace
} // namespace uitest
